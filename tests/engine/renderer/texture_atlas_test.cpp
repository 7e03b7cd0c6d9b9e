/*
 * Exercises the texture atlas, a fixed-capacity array of quads with a matching index buffer that
 * is uploaded and drawn in one call. Quads carry a letter tag in the first vertex's x, so the
 * result of each edit can be read back as a string. The tests check the index layout, every
 * editing operation, when the dirty flag is set, and that draws upload enough quads and start at
 * the requested index. A one-pixel white texture made in SetUp means drawn quads show only their
 * vertex colour.
 */
#include <cstring>
#include <string>

#include "RendererTest.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"

using namespace tarra;
using tarra_test::RendererTest;
using tarra_test::Rgba;

namespace {

// A quad whose first vertex carries a tag in x, for the editing tests.
ccV3F_C4B_T2F_Quad tagged(float tag) {
    // Zeroing the whole quad leaves the tag as the only difference, and it also means an empty
    // quad reads back as 'A', which is why gaps show as A in the expected strings.
    ccV3F_C4B_T2F_Quad q;
    std::memset(&q, 0, sizeof(q));
    q.tl.vertices.x = tag;
    return q;
}

// A 10 x 10 screen square at (x, y) in the given colour, sampling a white texture.
ccV3F_C4B_T2F_Quad square(float x, float y, ccColor4B c) {
    ccV3F_C4B_T2F_Quad q;
    // Top vertices sit at y + 10 and bottom ones at y. With a 1 x 1 white texture any texture
    // coordinate samples white, so the drawn colour is the vertex colour.
    q.tl = {{x, y + 10, 0}, c, {0, 0}};
    q.bl = {{x, y, 0}, c, {0, 1}};
    q.tr = {{x + 10, y + 10, 0}, c, {1, 0}};
    q.br = {{x + 10, y, 0}, c, {1, 1}};
    return q;
}

std::string tags(CCTextureAtlas* atlas) {
    std::string s;
    ccV3F_C4B_T2F_Quad* quads = atlas->getQuads();
    // Only the first getTotalQuads quads are read, so unused capacity never appears; a tag of 2
    // becomes 'C'.
    for (unsigned i = 0; i < atlas->getTotalQuads(); ++i) s += char('A' + int(quads[i].tl.vertices.x));
    return s;
}

}  // namespace

class TextureAtlasTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        const unsigned char white[4] = {255, 255, 255, 255};
        texture = new CCTexture2D();
        // A 1 x 1 RGBA8888 texture made with new, so TearDown's release balances it.
        ASSERT_TRUE(texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1)));
    }
    void TearDown() override {
        texture->release();
        RendererTest::TearDown();
    }
    // Tags letter 'A' as 0, 'B' as 1 and so on, and updates indices 0, 1, 2 in turn, so the total
    // ends equal to the number of letters; capacity 8 unless given.
    CCTextureAtlas* atlasWith(const char* letters, unsigned capacity = 8) {
        CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, capacity);
        for (unsigned i = 0; letters[i]; ++i) {
            ccV3F_C4B_T2F_Quad q = tagged(float(letters[i] - 'A'));
            atlas->updateQuad(&q, i);
        }
        return atlas;
    }
    // Binds the position-texture-colour program with its built-in uniforms and sets replace
    // blending, the GL state the draw tests read pixels under.
    void prepareDraw() {
        CCGLProgram* p = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
        p->use();
        p->setUniformsForBuiltins();
        ccGLBlendFunc(GL_ONE, GL_ZERO);
    }
    CCTexture2D* texture = nullptr;
};

TEST_F(TextureAtlasTest, IndicesFormTwoTrianglesPerQuad) {
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, 3);
    ASSERT_NE(atlas, nullptr);
    // Quad i uses vertices 4i to 4i+3 as triangles (4i, 4i+1, 4i+2) and (4i+3, 4i+2, 4i+1);
    // capacity 3 gives 18 indices.
    const GLushort expected[] = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9};
    EXPECT_EQ(std::memcmp(atlas->getIndices(), expected, sizeof(expected)), 0);
    EXPECT_EQ(atlas->getTotalQuads(), 0u);
    EXPECT_EQ(atlas->getTexture(), texture);
    EXPECT_STREQ(atlas->description(), "<CCTextureAtlas | totalQuads = 0>");
    // A capacity of zero still yields an atlas object.
    EXPECT_NE(CCTextureAtlas::createWithTexture(texture, 0), nullptr);
}

TEST_F(TextureAtlasTest, EditingOperationsMoveWholeQuads) {
    struct Case {
        const char* name;
        const char* start;
        void (*edit)(CCTextureAtlas*);
        const char* result;
    };
    // Worked cases: updating index 5 of "AB" grows the total to 6 and leaves zeroed quads at 2 to
    // 4, read as A. moveQuadsFromIndex(0, 2, 2) lifts A and B and puts them after C and D. The
    // two-argument form in "shift tail" copies the quads from index 2 onward down to 1 without
    // changing the total, so D appears twice.
    const Case cases[] = {
        {"update past the end", "AB",
         [](CCTextureAtlas* a) {
             auto q = tagged(2);
             a->updateQuad(&q, 5);
         },
         "ABAAAC"},
        {"update inside", "AB",
         [](CCTextureAtlas* a) {
             auto q = tagged(2);
             a->updateQuad(&q, 0);
         },
         "CB"},
        {"insert two", "ABC",
         [](CCTextureAtlas* a) {
             ccV3F_C4B_T2F_Quad qs[2] = {tagged(23), tagged(24)};
             // Inserts the two quads at index 1 and shifts B and C up by two.
             a->insertQuads(qs, 1, 2);
         },
         "AXYBC"},
        {"insert at end", "ABC",
         [](CCTextureAtlas* a) {
             auto q = tagged(3);
             a->insertQuad(&q, 3);
         },
         "ABCD"},
        {"remove middle", "ABC", [](CCTextureAtlas* a) { a->removeQuadAtIndex(1); }, "AC"},
        {"remove last", "ABC", [](CCTextureAtlas* a) { a->removeQuadAtIndex(2); }, "AB"},
        {"remove two", "ABCDE", [](CCTextureAtlas* a) { a->removeQuadsAtIndex(1, 2); }, "ADE"},
        {"move block back", "ABCDE", [](CCTextureAtlas* a) { a->moveQuadsFromIndex(3, 1, 1); }, "ADBCE"},
        {"move block forward", "ABCDE", [](CCTextureAtlas* a) { a->moveQuadsFromIndex(1, 1, 3); }, "ACDBE"},
        {"move two forward", "ABCDE", [](CCTextureAtlas* a) { a->moveQuadsFromIndex(0, 2, 2); }, "CDABE"},
        {"insert from back", "ABCDE", [](CCTextureAtlas* a) { a->insertQuadFromIndex(3, 1); }, "ADBCE"},
        {"insert from front", "ABCDE", [](CCTextureAtlas* a) { a->insertQuadFromIndex(1, 3); }, "ACDBE"},
        {"shift tail", "ABCD", [](CCTextureAtlas* a) { a->moveQuadsFromIndex(2, 1); }, "ACDD"},
        {"fill empty", "BCD", [](CCTextureAtlas* a) { a->fillWithEmptyQuadsFromIndex(1, 2); }, "BAA"},
        {"resize smaller", "ABCDE", [](CCTextureAtlas* a) { EXPECT_TRUE(a->resizeCapacity(2)); }, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCTextureAtlas* atlas = atlasWith(c.start);
        // A fresh atlas per case, so no edit carries over into the next one.
        c.edit(atlas);
        EXPECT_EQ(tags(atlas), c.result);
    }
}

TEST_F(TextureAtlasTest, DirtyFlagAndCapacityRules) {
    CCTextureAtlas* atlas = atlasWith("AB", 4);
    atlas->setDirty(false);
    // Clearing the quads and then raising the count with increaseTotalQuadsWith change only the
    // total, so the flag stays false.
    atlas->removeAllQuads();
    EXPECT_FALSE(atlas->isDirty());
    atlas->increaseTotalQuadsWith(2);
    EXPECT_FALSE(atlas->isDirty());
    EXPECT_EQ(atlas->getTotalQuads(), 2u);
    EXPECT_TRUE(atlas->resizeCapacity(4));  // same capacity: nothing happens
    EXPECT_FALSE(atlas->isDirty());
    // Growing reallocates the arrays and rebuilds the indices, so the atlas is marked for upload.
    EXPECT_TRUE(atlas->resizeCapacity(10));
    EXPECT_TRUE(atlas->isDirty());
    EXPECT_EQ(atlas->getCapacity(), 10u);
    // Quad 9 starts at index 9 * 6 = 54 and uses vertices 36 to 39.
    const GLushort lastQuad[] = {36, 37, 38, 39, 38, 37};
    EXPECT_EQ(std::memcmp(atlas->getIndices() + 54, lastQuad, sizeof(lastQuad)), 0);
    atlas->setDirty(false);
    // getQuads hands out a writable pointer, so the atlas marks itself dirty because the caller
    // may change quads through it.
    atlas->getQuads();
    EXPECT_TRUE(atlas->isDirty());
}

TEST_F(TextureAtlasTest, ManyQuadsDrawInOneCall) {
    const unsigned n = 50;
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, n);
    for (unsigned i = 0; i < n; ++i) {
        // Squares start every 20 pixels from x = 10 and are 10 wide, so centres fall at 15 + 20i
        // and gaps at 25 + 20i. Red is 5i, reaching 245 at i = 49, still within a byte.
        ccV3F_C4B_T2F_Quad q = square(float(10 + 20 * i), 100, ccColor4B{GLubyte(5 * i), 100, 200, 255});
        atlas->updateQuad(&q, i);
    }
    prepareDraw();
    // g_uNumberOfDraws counts draw calls, so the difference shows all 50 quads went out in a
    // single call.
    const unsigned before = g_uNumberOfDraws;
    atlas->drawQuads();
    EXPECT_EQ(g_uNumberOfDraws - before, 1u);
    // Drawing uploaded the quads and cleared the flag.
    EXPECT_FALSE(atlas->isDirty());
    for (unsigned i : {0u, 17u, 49u}) {
        EXPECT_TRUE(pixelNear(int(15 + 20 * i), 105, Rgba{GLubyte(5 * i), 100, 200, 255})) << i;
    }
    EXPECT_TRUE(pixelNear(25, 105, Rgba{0, 0, 0, 0}));  // the gap between squares

    const unsigned again = g_uNumberOfDraws;
    // Asking for zero quads issues no draw call at all.
    atlas->drawNumberOfQuads(0);
    EXPECT_EQ(g_uNumberOfDraws, again);
}

// A clean atlas that last uploaded fewer quads than a later draw needs uploads again, and a draw
// from a start index sees the quads at that index.
TEST_F(TextureAtlasTest, DrawsNeverReadPastTheUploadedQuads) {
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, 4);
    for (unsigned i = 0; i < 4; ++i) {
        ccV3F_C4B_T2F_Quad q = square(float(10 + 20 * i), 300, ccColor4B{255, GLubyte(60 * i), 0, 255});
        atlas->updateQuad(&q, i);
    }
    prepareDraw();
    // Draws only quad 0 (x 10 to 20); quad 3 at x 70 to 80 must still be clear.
    atlas->drawNumberOfQuads(1);
    EXPECT_TRUE(pixelNear(15, 305, Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(75, 305, Rgba{0, 0, 0, 0}));
    atlas->drawNumberOfQuads(2, 2);  // clean, but quads 2 and 3 were never uploaded
    // Quads 2 and 3 have green 60 * 2 = 120 and 60 * 3 = 180. Quad 1 at x 30 to 40 was never
    // drawn, so 35 stays clear.
    EXPECT_TRUE(pixelNear(55, 305, Rgba{255, 120, 0, 255}));
    EXPECT_TRUE(pixelNear(75, 305, Rgba{255, 180, 0, 255}));
    EXPECT_TRUE(pixelNear(35, 305, Rgba{0, 0, 0, 0}));
}
