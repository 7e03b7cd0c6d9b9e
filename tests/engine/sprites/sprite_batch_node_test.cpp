/*
 * Tests the sprite batch node, which keeps one quad per descendant sprite in a texture atlas and
 * draws the whole batch in one call. Each test gets an opaque white 16 x 16 texture made from raw
 * bytes and a batch node on it; square makes positioned, tinted sprites on that texture.
 * expectConsistentAtlas checks the invariant the batch keeps: descendants are in atlas order,
 * descendant i sits at atlas index i, and the quad count equals the descendant count. Draws are
 * counted through the global draw counter around one visit, and results are read back as pixels
 * from the headless context with the fixture's one-unit-per-pixel projection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteTest.h"
#include "base/CCArray.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteBatchNode.h"

using namespace tarra;
using tarra_test::Rgba;

namespace {

class SpriteBatchNodeTest : public tarra_test::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // 16 x 16 pixels x 4 bytes, all 255: opaque white, so a sprite's tint shows as exactly
        // that colour.
        std::vector<unsigned char> pixels(size_t(16) * 16 * 4, 255);
        // Created with new, so the fixture holds one reference of its own, released in TearDown.
        white = new CCTexture2D();
        ASSERT_TRUE(
            white->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 16, 16, CCSize(16, 16)));
        // No capacity is given, so the atlas starts at the default capacity of 29 that
        // TheAtlasGrowsByAThird expects.
        batch = CCSpriteBatchNode::createWithTexture(white);
        ASSERT_NE(batch, nullptr);
    }
    void TearDown() override {
        white->release();
        SpriteTest::TearDown();
    }

    // A 16 x 16 sprite with its lower-left corner at (x, y), in a colour.
    CCSprite* square(float x, float y, ccColor3B colour = ccWHITE) {
        CCSprite* sprite = CCSprite::createWithTexture(white);
        // With a zero anchor the position is the lower-left corner, so a square at (x, y) covers x
        // to x + 16 and y to y + 16.
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(CCPoint(x, y));
        sprite->setColor(colour);
        return sprite;
    }

    CCSprite* descendant(unsigned int i) {
        // Descendants are kept in atlas order, so index i here is the i-th quad drawn.
        return static_cast<CCSprite*>(batch->getDescendants()->objectAtIndex(i));
    }

    // Every descendant stands at its own atlas index, and the quad there is its quad.
    void expectConsistentAtlas() {
        CCArray* descendants = batch->getDescendants();
        // An assertion rather than an expectation, so the loop below only indexes descendants when
        // the counts agree.
        ASSERT_EQ(descendants->count(), batch->getTextureAtlas()->getTotalQuads());
        for (unsigned int i = 0; i < descendants->count(); ++i) {
            EXPECT_EQ(descendant(i)->getAtlasIndex(), i);
            EXPECT_EQ(descendant(i)->getBatchNode(), batch);
        }
    }

    // Draw calls made by one visit of the batch node.
    unsigned int drawCallsOfVisit() {
        // g_uNumberOfDraws is a running total, so the difference isolates the calls made by this
        // visit.
        const unsigned int before = g_uNumberOfDraws;
        batch->visit();
        return g_uNumberOfDraws - before;
    }

    CCTexture2D* white = nullptr;
    CCSpriteBatchNode* batch = nullptr;
};

TEST_F(SpriteBatchNodeTest, ManySpritesDrawInOneCall) {
    constexpr int kSprites = 60;  // past two growth steps of the default capacity
    for (int i = 0; i < kSprites; ++i) {
        // 30 squares per row, 20 units apart, so 4-pixel gaps lie between them; rows sit at y =
        // 100 and y = 140. Sprite 59 lands at (580, 140).
        batch->addChild(square(float(20 * (i % 30)), float(100 + 40 * (i / 30)), ccc3(0, 255, 0)));
    }
    EXPECT_EQ(drawCallsOfVisit(), 1u);
    expectConsistentAtlas();
    EXPECT_TRUE(pixelNear(8, 108, Rgba{0, 255, 0, 255}));
    // Sprite 29 is the last of the first row placed at y = 140 from index 30 on? No: index 59 is
    // at x = 29 x 20 = 580, y = 140, whose centre is (588, 148).
    EXPECT_TRUE(pixelNear(29 * 20 + 8, 148, Rgba{0, 255, 0, 255}));
    // x = 18 falls between the first square (0 to 16) and the second (20 to 36).
    EXPECT_TRUE(pixelNear(18, 108, Rgba{0, 0, 0, 0}));  // the gap between two sprites

    // Moving one sprite rewrites its quad only; still one call.
    descendant(0)->setPosition(CCPoint(900, 500));
    // visit does not clear the framebuffer, so the old square would remain without this.
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(drawCallsOfVisit(), 1u);
    // The moved square now covers 900 to 916 by 500 to 516, and its old place at (8, 108) is
    // empty.
    EXPECT_TRUE(pixelNear(908, 508, Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(8, 108, Rgba{0, 0, 0, 0}));
}

TEST_F(SpriteBatchNodeTest, AnEmptyOrInvisibleBatchDrawsNothing) {
    // With no children nothing is drawn; an invisible batch is skipped even with a child.
    EXPECT_EQ(drawCallsOfVisit(), 0u);
    batch->addChild(square(0, 0));
    batch->setVisible(false);
    EXPECT_EQ(drawCallsOfVisit(), 0u);
    EXPECT_TRUE(pixelNear(8, 8, Rgba{0, 0, 0, 0}));
}

TEST_F(SpriteBatchNodeTest, TheAtlasGrowsByAThird) {
    // The expected capacities fit needed count x 4 / 3, truncated: the 30th sprite gives 30 x 4 /
    // 3 = 40, the 41st gives 41 x 4 / 3 = 54.67, so 54.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
    struct Step {
        int sprites;
        unsigned int capacity;
    };
    int added = 0;
    for (const Step& step : {Step{29, 29}, Step{30, 40}, Step{40, 40}, Step{41, 54}}) {
        // added carries over between steps, so each step adds only the sprites beyond the previous
        // total.
        for (; added < step.sprites; ++added) batch->addChild(square(0, 0));
        EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), step.capacity) << step.sprites << " sprites";
    }
    // A requested capacity of 0 is replaced by the default of 29.
    CCSpriteBatchNode* zero = CCSpriteBatchNode::createWithTexture(white, 0);
    EXPECT_EQ(zero->getTextureAtlas()->getCapacity(), 29u);
}

TEST_F(SpriteBatchNodeTest, ZOrderDecidesAtlasOrderAndWhatIsOnTop) {
    CCSprite* a = square(100, 100, ccc3(255, 0, 0));
    CCSprite* b = square(108, 100, ccc3(0, 0, 255));
    // a (red, z 0) and b (blue, z -1) overlap from x = 108 to 116.
    batch->addChild(a, 0);
    batch->addChild(b, -1);
    batch->visit();
    // b has the lower z, so it takes the first atlas slot and is drawn first.
    EXPECT_EQ(b->getAtlasIndex(), 0u);
    EXPECT_EQ(a->getAtlasIndex(), 1u);
    expectConsistentAtlas();
    // x = 112 lies in the overlap, where the quad drawn later wins.
    EXPECT_TRUE(pixelNear(112, 108, Rgba{255, 0, 0, 255}));  // a, drawn later, covers the overlap

    // a moves to z -2, below b, so the two swap atlas slots and blue now covers the overlap.
    batch->reorderChild(a, -2);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->visit();
    EXPECT_EQ(a->getAtlasIndex(), 0u);
    EXPECT_EQ(b->getAtlasIndex(), 1u);
    expectConsistentAtlas();
    EXPECT_TRUE(pixelNear(112, 108, Rgba{0, 0, 255, 255}));

    // Equal z keeps the order of arrival, and a later arrival sorts behind the sorted ones.
    CCSprite* c = square(0, 0);
    // c ties with a at z -2; arriving later, it sorts after a but still before b at z -1.
    batch->addChild(c, -2);
    batch->visit();
    EXPECT_EQ(descendant(0), a);
    EXPECT_EQ(descendant(1), c);
    EXPECT_EQ(descendant(2), b);
    expectConsistentAtlas();
}

TEST_F(SpriteBatchNodeTest, ChildrenBelowZeroComeBeforeTheirParent) {
    CCSprite* first = square(0, 0);
    CCSprite* s = square(0, 0);
    CCSprite* c1 = square(0, 0);
    CCSprite* c2 = square(0, 0);
    CCSprite* last = square(0, 0);
    // The tree is first (z -5), s (z 0) with children c1 (z -1) and c2 (z 1), then last (z 3); a
    // child with negative z takes the atlas slot before its parent.
    batch->addChild(first, -5);
    batch->addChild(s, 0);
    s->addChild(c1, -1);
    s->addChild(c2, 1);
    batch->addChild(last, 3);
    batch->visit();
    const std::vector<CCSprite*> order = {first, c1, s, c2, last};
    for (unsigned int i = 0; i < order.size(); ++i) EXPECT_EQ(descendant(i), order[i]) << i;
    expectConsistentAtlas();
    // s's subtree occupies indices 1 to 3: c1 at 1, s at 2, c2 at 3.
    EXPECT_EQ(batch->highestAtlasIndexInChild(s), 3u);
    EXPECT_EQ(batch->lowestAtlasIndexInChild(s), 1u);
    // Renumbering from the batch at 0 assigns 0 to 4 and returns 5, the next free index, leaving
    // the indices as they were.
    EXPECT_EQ(batch->rebuildIndexInOrder(batch, 0), 5u);
    expectConsistentAtlas();

    // Removing s takes its subtree's three quads; the sprite after them moves down by three.
    batch->removeChild(s, true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2u);
    // last moves from index 4 to 1 once the three quads of s's subtree go.
    EXPECT_EQ(last->getAtlasIndex(), 1u);
    expectConsistentAtlas();
    for (CCSprite* gone : {s, c1, c2}) {
        // Every sprite of the removed subtree leaves the batch, c1 and c2 included, not just s.
        EXPECT_EQ(gone->getBatchNode(), nullptr);
        EXPECT_EQ(gone->getAtlasIndex(), kCCSpriteIndexNotInitialized);
    }
}

TEST_F(SpriteBatchNodeTest, RemovalLeavesEveryOtherQuadInPlace) {
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < 4; ++i) {
        // Four green squares at x = 0, 40, 80 and 120, each in its own atlas slot.
        sprites.push_back(square(float(40 * i), 0, ccc3(0, 255, 0)));
        batch->addChild(sprites.back());
    }
    batch->visit();

    // Strangers and null are ignored: no quad of the batch may go.
    CCSprite* stranger = square(0, 0);
    // The stranger sits on a second batch node with atlas index 0, the same index a real sprite of
    // this batch holds, so removal going by index alone would take the wrong quad.
    CCSpriteBatchNode* other = CCSpriteBatchNode::createWithTexture(white);
    other->addChild(stranger);
    batch->removeChild(stranger, true);
    batch->removeChild(nullptr, true);
    // An index beyond the four children is ignored.
    batch->removeChildAtIndex(99, true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 4u);
    EXPECT_EQ(stranger->getBatchNode(), other);
    // Nor may the atlas upkeep take a quad for a sprite of another batch node, or a loose one.
    CCSprite* strangersChild = square(4, 4);
    // The child joins the other batch node too and takes index 1 there, as checked below.
    stranger->addChild(strangersChild);
    CCSprite* loose = square(0, 0);
    batch->removeSpriteFromAtlas(stranger);
    batch->removeSpriteFromAtlas(loose);
    expectConsistentAtlas();
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 4u);
    EXPECT_EQ(stranger->getBatchNode(), other);
    EXPECT_EQ(stranger->getAtlasIndex(), 0u);
    EXPECT_EQ(strangersChild->getBatchNode(), other);
    EXPECT_EQ(strangersChild->getAtlasIndex(), 1u);
    EXPECT_EQ(other->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_EQ(other->getDescendants()->count(), 2u);

    // Removes the square at x = 40; the other three keep their quads and their pixels, and x = 48
    // is left empty.
    batch->removeChildAtIndex(1, true);
    expectConsistentAtlas();
    glClear(GL_COLOR_BUFFER_BIT);
    batch->visit();
    for (int i : {0, 2, 3}) EXPECT_TRUE(pixelNear(40 * i + 8, 8, Rgba{0, 255, 0, 255})) << i;
    EXPECT_TRUE(pixelNear(48, 8, Rgba{0, 0, 0, 0}));

    // All of them: each former descendant renders itself again.
    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(batch->getDescendants()->count(), 0u);
    for (CCSprite* s : sprites) {
        EXPECT_EQ(s->getBatchNode(), nullptr);
        EXPECT_EQ(s->getAtlasIndex(), kCCSpriteIndexNotInitialized);
    }
}

TEST_F(SpriteBatchNodeTest, QuadsPlacedWithoutChildren) {
    // Tile layers keep quads of their own and add sprites for some of them.
    CCSprite* quadOnly = square(10, 10);
    // Writes the sprite's quad into slot 0 without adding the sprite as a child.
    batch->insertQuadFromSprite(quadOnly, 0);
    // Index 40 is past the default capacity of 29, so the atlas must grow, and slots 1 to 39 count
    // as quads in between, giving 41 in total.
    batch->updateQuadFromSprite(square(20, 20), 40);  // beyond the capacity: the atlas grows
    EXPECT_GE(batch->getTextureAtlas()->getCapacity(), 41u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 41u);
    // With a zero anchor the bottom-left vertex x equals the sprite's x position.
    EXPECT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[0].bl.vertices.x, 10.0f);
    EXPECT_FLOAT_EQ(batch->getTextureAtlas()->getQuads()[40].bl.vertices.x, 20.0f);
    EXPECT_EQ(batch->getChildrenCount(), 0u);

    // Each sprite is given atlas index z and no quad, so the quad total stays 41, and descendants
    // come out sorted by index (2, 5, 9) whatever the call order.
    for (unsigned int z : {5u, 2u, 9u}) batch->addSpriteWithoutQuad(square(0, 0), z, int(z));
    ASSERT_EQ(batch->getDescendants()->count(), 3u);
    EXPECT_EQ(descendant(0)->getAtlasIndex(), 2u);
    EXPECT_EQ(descendant(1)->getAtlasIndex(), 5u);
    EXPECT_EQ(descendant(2)->getAtlasIndex(), 9u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 41u);
}

TEST_F(SpriteBatchNodeTest, BlendingFollowsTheTexture) {
    // Straight alpha (raw data) switches to source-alpha blending.
    EXPECT_EQ(batch->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    // A texture loaded from the image file is expected to have premultiplied alpha, unlike the raw
    // white texture.
    CCTexture2D* premultiplied =
        CCTextureCache::sharedTextureCache()->addImage(tarra_test::spriteFixture("sheet.png").c_str());
    ASSERT_NE(premultiplied, nullptr);
    ASSERT_TRUE(premultiplied->hasPremultipliedAlpha());
    CCSpriteBatchNode* fromPremultiplied = CCSpriteBatchNode::createWithTexture(premultiplied);
    // Premultiplied alpha gives a source factor of GL_ONE.
    EXPECT_EQ(fromPremultiplied->getBlendFunc().src, GLenum(GL_ONE));
    fromPremultiplied->setTexture(white);
    EXPECT_EQ(fromPremultiplied->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    // Setting the premultiplied texture again keeps GL_SRC_ALPHA: the test expects only the switch
    // to a straight-alpha texture to change the blend function.
    fromPremultiplied->setTexture(premultiplied);
    EXPECT_EQ(fromPremultiplied->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(fromPremultiplied->getTexture(), premultiplied);
}

TEST_F(SpriteBatchNodeTest, CreatorsFailWithoutATexture) {
    const std::string log = tarra_test::capturedLog([&] {
        // A missing image and a null texture both make the creators return null, and the missing
        // file's name appears in the log.
        EXPECT_EQ(CCSpriteBatchNode::create("no-such-image.png"), nullptr);
        EXPECT_EQ(CCSpriteBatchNode::createWithTexture(nullptr), nullptr);
    });
    EXPECT_NE(log.find("no-such-image.png"), std::string::npos) << log;
    // A bare file name is found through the fixture search path and gets the default capacity of
    // 29.
    CCSpriteBatchNode* fromFile = CCSpriteBatchNode::create("sheet.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getTextureAtlas()->getCapacity(), 29u);
    // Plain init succeeds without an image; the batch still has a texture object, with GL name 0.
    // Created with new, so it is released here.
    auto* empty = new CCSpriteBatchNode();
    EXPECT_TRUE(empty->init());
    EXPECT_EQ(empty->getTexture()->getName(), 0u);
    empty->release();
}

}  // namespace
