// Grid meshes: vertex and tile numbering, indices, texture coordinates, reuse, flipping, the
// 16-bit limits and the capture drawn back deformed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "EffectsTest.h"
#include "effects/CCGrid3D.h"
#include "effects/CCSplitRows.h"
#include "effects/CCTiledGrid3D.h"
#include "renderer/CCTexture2D.h"
#include "scene/CCLayerColor.h"

using namespace tarra;
using namespace effects_test;

namespace {

class GridTest : public EffectsTest {
protected:
    // A 1024 x 1024 texture whose picture is 960 x 640, like a 960 x 640 window's capture.
    CCTexture2D* captureTexture() {
        // 1024 * 1024 RGBA pixels at 4 bytes each, all zero.
        std::vector<unsigned char> pixels(1024 * 1024 * 4, 0);
        auto* texture = new CCTexture2D();
        EXPECT_TRUE(texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 1024, 1024,
                                          CCSize(960, 640)));
        // Autoreleased like the objects from create, so the test keeps no reference to release.
        texture->autorelease();
        return texture;
    }
};

TEST_F(GridTest, Grid3DNumbersVerticesByColumnAndIndexesCellsByRow) {
    CCGrid3D* grid = CCGrid3D::create(CCSize(1, 1));
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isActive());
    // Vertices are numbered by column: (x, y) becomes x * (rows + 1) + y. Here (0, 0) is 0, (0, 1)
    // is 1, (1, 0) is 2 and (1, 1) is 3, giving two triangles per cell.
    EXPECT_EQ(grid->getMesh().indices, (std::vector<uint16_t>{0, 2, 1, 2, 3, 1}));
    // The step is the picture size divided by the grid size, so a 1 x 1 grid gives the whole
    // window.
    const CCPoint step = grid->getStep();
    EXPECT_FLOAT_EQ(step.x, kWinW);
    EXPECT_FLOAT_EQ(step.y, kWinH);
    // Vertex (1, 0) is number 2.
    EXPECT_TRUE(near(grid->getMesh().vertices[2], ccVertex3F{kWinW, 0, 0}));
    EXPECT_TRUE(near(grid->vertex(CCPoint(0, 1)), ccVertex3F{0, kWinH, 0}));

    CCGrid3D* wide = CCGrid3D::create(CCSize(2, 1));
    // Cell (1, 0): a = (1,0) -> 2, b = (2,0) -> 4, c = (2,1) -> 5, d = (1,1) -> 3.
    const std::vector<uint16_t>& idx = wide->getMesh().indices;
    // The first six indices belong to cell (0, 0), so cell (1, 0) starts at offset 6.
    EXPECT_EQ(std::vector<uint16_t>(idx.begin() + 6, idx.end()), (std::vector<uint16_t>{2, 4, 3, 4, 5, 3}));
}

TEST_F(GridTest, TiledGridKeepsOneQuadPerTile) {
    CCTiledGrid3D* grid = CCTiledGrid3D::create(CCSize(2, 1));
    ASSERT_NE(grid, nullptr);
    const std::vector<uint16_t>& idx = grid->getMesh().indices;
    // Two tiles with six indices each.
    ASSERT_EQ(idx.size(), 12u);
    // Each tile has its own four vertices, 4k to 4k + 3, so tile 1 uses 4 to 7 and shares none
    // with tile 0.
    EXPECT_EQ(std::vector<uint16_t>(idx.begin() + 6, idx.end()), (std::vector<uint16_t>{4, 5, 6, 5, 6, 7}));
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(1, 0)), restQuad(1, 0, kWinW / 2, kWinH)));
    // Vertex 4 is tile 1's bottom-left corner, at x = 1136 / 2 = 568.
    EXPECT_TRUE(near(grid->getMesh().vertices[4], ccVertex3F{kWinW / 2, 0, 0}));

    ccTileQuad moved = restQuad(1, 0, kWinW / 2, kWinH);
    moved.tr.z = 7;
    // setTile changes only the live quad; originalTile still reads the rest quad.
    grid->setTile(CCPoint(1, 0), moved);
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(1, 0)), moved));
    EXPECT_TRUE(quadNear(grid->originalTile(CCPoint(1, 0)), restQuad(1, 0, kWinW / 2, kWinH)));
}

TEST_F(GridTest, WindowSizedCaptureUsesPowerOfTwoTexture) {
    CCGrid3D* grid = CCGrid3D::create(CCSize(4, 2));
    ASSERT_NE(grid, nullptr);
    // With no texture given, the capture is the window rounded up to powers of two: 1136 becomes
    // 2048 and 640 becomes 1024.
    EXPECT_EQ(grid->getTexture()->getPixelsWide(), 2048u);
    EXPECT_EQ(grid->getTexture()->getPixelsHigh(), 1024u);
    // The top-right vertex (4, 2) is number 14 and sees the picture's top-right corner.
    const std::vector<float>& uv = grid->getMesh().texCoordinates;
    EXPECT_FLOAT_EQ(uv[28], kWinW / 2048);
    EXPECT_FLOAT_EQ(uv[29], kWinH / 1024);
}

TEST_F(GridTest, TextureCoordinatesCoverThePictureAndFollowTheFlip) {
    // A 960 x 640 picture over 15 x 10 cells gives steps of 64 both ways.
    CCGrid3D* grid = CCGrid3D::create(CCSize(15, 10), captureTexture(), false);
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->getStep().x, 64);
    EXPECT_FLOAT_EQ(grid->getStep().y, 64);
    // Vertex (15, 10) is 15 * 11 + 10 = 175.
    const size_t topRight = 15 * 11 + 10;
    // u = 960 / 1024 = 0.9375 and v = 640 / 1024 = 0.625, covering the picture but not the
    // padding.
    EXPECT_FLOAT_EQ(grid->getMesh().texCoordinates[2 * topRight], 0.9375f);
    EXPECT_FLOAT_EQ(grid->getMesh().texCoordinates[2 * topRight + 1], 0.625f);

    CCTiledGrid3D* flipped = CCTiledGrid3D::create(CCSize(15, 10), captureTexture(), true);
    ASSERT_NE(flipped, nullptr);
    // Tile (0, 0): bottom corners at picture row 0 read v = 640 / 1024, top corners 576 / 1024.
    EXPECT_FLOAT_EQ(flipped->getMesh().texCoordinates[1], 0.625f);
    EXPECT_FLOAT_EQ(flipped->getMesh().texCoordinates[5], 0.5625f);
}

TEST_F(GridTest, ReuseMakesTheDeformationTheRestStateWhileCountsRemain) {
    CCGrid3D* grid = CCGrid3D::create(CCSize(2, 2));
    ASSERT_NE(grid, nullptr);
    // The centre of a 2 x 2 grid, which rests at (568, 320, 0).
    const CCPoint p(1, 1);
    grid->setVertex(p, ccVertex3F{1, 2, 3});

    grid->reuse();  // count 0: nothing
    EXPECT_TRUE(near(grid->originalVertex(p), ccVertex3F{kWinW / 2, kWinH / 2, 0}));

    // Each reuse with a positive count copies the live vertices into the rest state and counts
    // down, here from 2 to 1.
    grid->setReuseGrid(2);
    grid->reuse();
    EXPECT_TRUE(near(grid->originalVertex(p), ccVertex3F{1, 2, 3}));
    EXPECT_EQ(grid->getReuseGrid(), 1);
}

TEST_F(GridTest, FlippingRebuildsOnlyOnAChange) {
    CCTiledGrid3D* grid = CCTiledGrid3D::create(CCSize(2, 2));
    ASSERT_NE(grid, nullptr);
    ccTileQuad moved = grid->tile(CCPoint(0, 0));
    moved.bl.x = -50;
    grid->setTile(CCPoint(0, 0), moved);

    // This matches the current flip, so the deformed tile is left alone.
    grid->setTextureFlipped(false);
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(0, 0)), moved));
    // A real change rebuilds the mesh, and the deformation drops back to the rest quad.
    grid->setTextureFlipped(true);
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(0, 0)), restQuad(0, 0, kWinW / 2, kWinH / 2)));
}

TEST_F(GridTest, SizesOutsideTheSixteenBitIndicesOrNotWholeAreRefused) {
    struct Case {
        bool tiled;
        CCSize size;
        bool made;
    };
    // A mesh grid needs (w + 1)(h + 1) vertices and a tiled grid needs 4 per tile. 256 * 256 = 4 *
    // 128 * 128 = 65536 is accepted, and anything more is refused.
    const Case cases[] = {
        {false, CCSize(255, 255), true},   // 65536 vertices
        {false, CCSize(256, 255), false},  // 65793
        {true, CCSize(128, 128), true},    // 65536
        {true, CCSize(129, 128), false},   // 66048
        {false, CCSize(0, 3), false},     {true, CCSize(2.5f, 2), false}, {true, CCSize(-1, 2), false},
    };
    for (const Case& c : cases) {
        CCGridBase* grid = c.tiled ? static_cast<CCGridBase*>(CCTiledGrid3D::create(c.size))
                                   : static_cast<CCGridBase*>(CCGrid3D::create(c.size));
        EXPECT_EQ(grid != nullptr, c.made)
            << (c.tiled ? "tiled " : "mesh ") << c.size.width << " x " << c.size.height;
    }
    // A null texture is refused too.
    EXPECT_EQ(CCGrid3D::create(CCSize(2, 2), nullptr, false), nullptr);
}

TEST_F(GridTest, ActiveGridDrawsTheNodeBackThroughItsMeshAndStopsWhenSwitchedOff) {
    // An opaque red layer over the whole window.
    CCLayerColor* layer = CCLayerColor::create(ccColor4B{255, 0, 0, 255});
    ASSERT_NE(layer, nullptr);
    // Two rows of one tile each, half-way out: row 0 to the left, row 1 to the right.
    CCSplitRows* split = CCSplitRows::create(1, 2);
    split->start(layer);
    // At half-way each row has moved 568: row 0 now spans x -568 to 568 and row 1 spans 568 to
    // 1704, leaving the opposite halves empty.
    split->update(0.5f);
    layer->visit();

    using namespace tarra_test::colors;
    EXPECT_TRUE(pixelNear(100, 100, kRed));
    EXPECT_TRUE(pixelNear(1000, 100, kNone));
    EXPECT_TRUE(pixelNear(100, 500, kNone));
    EXPECT_TRUE(pixelNear(1000, 500, kRed));

    // With the grid off, visit draws the layer directly, so the vacated halves are red again.
    layer->getGrid()->setActive(false);
    // Cleared first, so the checks cannot pass on pixels left from the earlier draw.
    glClear(GL_COLOR_BUFFER_BIT);
    layer->visit();
    EXPECT_TRUE(pixelNear(1000, 100, kRed));
    EXPECT_TRUE(pixelNear(100, 500, kRed));
}

}  // namespace
