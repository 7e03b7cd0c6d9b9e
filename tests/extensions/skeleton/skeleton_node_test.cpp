/*
 * Renders skeleton nodes on top of SpriteTest, which provides pixelNear, and checks pixels, draw
 * call counts, quad colours and bounding boxes, then drives animation tracks on
 * CCSkeletonAnimation. The fixture reads the hero atlas before each test; nodeFor reads skeleton
 * JSON against it, keeps the data in the fixture, places a node at 300, 200 and updates its world
 * transform. drawCalls clears the screen and counts the draws one visit makes. Most skeletons come
 * from skeletonWithSlots, whose slots all hang on the root bone; file-based nodes use the hero
 * fixtures.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../engine/sprites/SpriteTest.h"
#include "SkeletonTestSupport.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/ccGLStateCache.h"
#include "skeleton/CCSkeleton.h"
#include "skeleton/CCSkeletonAnimation.h"

namespace skeleton_test {
namespace {

using tarra::CCPoint;
using tarra::CCRect;
using tarra_test::Rgba;

// Fully opaque colours of the three fixture regions, compared with rendered pixels.
const Rgba kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255};

// Slot lists over the fixture atlas (red and green on hero.png, blue on page2.png), every region
// a 16 x 16 square at its slot's bone, x offsets as given.
std::string skeletonWithSlots(const std::vector<std::pair<const char*, int>>& slots) {
    // Slots are named s0, s1 and so on in order, each showing attachment a made from its region.
    std::string slotList, skin;
    int i = 0;
    for (const auto& [region, x] : slots) {
        const std::string name = "s" + std::to_string(i++);
        slotList += (slotList.empty() ? "" : ",") + std::string(R"({"name":")") + name +
                    R"(","bone":"root","attachment":"a"})";
        skin += (skin.empty() ? "" : ",") + std::string("\"") + name + R"(":{"a":{"name":")" + region +
                R"(","width":16,"height":16,"x":)" + std::to_string(x) + "}}";
    }
    // walk moves the root bone from x 0 to 10 over one second; run holds it at x 50.
    return R"({"bones":[{"name":"root"}],"slots":[)" + slotList + R"(],"skins":{"default":{)" + skin +
           R"(}},"animations":{"walk":{"bones":{"root":{"translate":[{"time":0,"x":0},{"time":1,"x":10}]}}},)" +
           R"("run":{"bones":{"root":{"translate":[{"time":0,"x":50}]}}}}})";
}

class SkeletonNodeTest : public tarra_test::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        atlas.reset(Atlas_readAtlasFile(fixture("hero.atlas").c_str()));
        ASSERT_NE(atlas, nullptr);
    }
    void TearDown() override {
        atlas.reset();
        SpriteTest::TearDown();
    }

    // A node over skeleton data read from text; the data lives as long as the test.
    template <typename Node = CCSkeleton>
    Node* nodeFor(const std::string& json) {
        Reader reader(atlas.get());
        data = reader.read(json);
        EXPECT_NE(data, nullptr) << reader.error;
        // Node::createWithData lets one helper build either node class.
        Node* node = Node::createWithData(data.get());
        node->setPosition(CCPoint(300, 200));
        node->updateWorldTransform();
        return node;
    }

    static unsigned drawCalls(CCSkeleton* node) {
        glClear(GL_COLOR_BUFFER_BIT);
        // The global draw counter is sampled around a single visit, so only this node's draws
        // count.
        const unsigned before = tarra::g_uNumberOfDraws;
        node->visit();
        return tarra::g_uNumberOfDraws - before;
    }

    AtlasPtr atlas;
    SkeletonDataPtr data;
};

TEST_F(SkeletonNodeTest, FileNodeDrawsEverySlotAtItsBone) {
    CCSkeleton* node =
        CCSkeleton::createWithFile(fixture("hero.json").c_str(), fixture("hero.atlas").c_str());
    ASSERT_NE(node, nullptr);
    node->setPosition(CCPoint(300, 200));
    node->updateWorldTransform();
    EXPECT_EQ(drawCalls(node), 2u);  // two slots on hero.png, then one on page2.png
    EXPECT_TRUE(pixelNear(300, 200, kRed));
    EXPECT_TRUE(pixelNear(340, 200, kGreen));
    EXPECT_TRUE(pixelNear(400, 200, kBlue));
    // Nothing is drawn between the red and green squares, so the cleared colour shows there.
    EXPECT_TRUE(pixelNear(320, 200, {0, 0, 0, 0}));

    EXPECT_NE(node->findBone("arm"), nullptr);
    EXPECT_EQ(node->rootBone, node->skeleton->bones[0]);
    // Clearing an attachment is expected to report false, setting one the skin holds to report
    // true.
    EXPECT_TRUE(node->setAttachment("arm", nullptr) == false);
    EXPECT_TRUE(node->setAttachment("hat", "blue"));
    EXPECT_FALSE(node->setSkin("missing"));
}

TEST_F(SkeletonNodeTest, PageSizesAreTheTextureSizeInPointsTruncated) {
    const AtlasPage* page = atlas->pages;
    ASSERT_NE(page->rendererObject, nullptr);
    // At the fixture's content scale the page size equals the 32 x 16 pixel texture.
    EXPECT_EQ(page->width, 32);
    EXPECT_EQ(page->height, 16);
    tarra_test::ContentScale::set(3);  // 32 x 16 pixels are 10.67 x 5.33 points
    AtlasPtr scaled(Atlas_readAtlasFile(fixture("hero.atlas").c_str()));
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->pages->width, 10);
    EXPECT_EQ(scaled->pages->height, 5);
    // A page's CCTextureAtlas starts with room for 4 quads.
    EXPECT_EQ(static_cast<tarra::CCTextureAtlas*>(scaled->pages->rendererObject)->getCapacity(), 4u);
}

TEST_F(SkeletonNodeTest, EachPageChangeCostsOneDrawCall) {
    struct Case {
        std::vector<std::pair<const char*, int>> slots;
        unsigned draws;
    };
    // Draws are batched per page: red, blue, green changes page twice for three draws; red, green,
    // blue changes once for two; no slots draws nothing.
    const Case cases[] = {
        {{{"red", 0}, {"blue", 20}, {"green", 40}}, 3u},
        {{{"red", 0}, {"green", 20}, {"blue", 40}}, 2u},
        {{}, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws);
        CCSkeleton* node = nodeFor(skeletonWithSlots(c.slots));
        EXPECT_EQ(drawCalls(node), c.draws);
    }
}

TEST_F(SkeletonNodeTest, FullPageAtlasesDoubleTheirCapacity) {
    // Nine quads on one page overflow the starting capacity of 4; doubling gives 8, then 16.
    std::vector<std::pair<const char*, int>> slots(9, {"red", 0});
    CCSkeleton* node = nodeFor(skeletonWithSlots(slots));
    tarra::CCTextureAtlas* pageAtlas =
        node->getTextureAtlas(reinterpret_cast<RegionAttachment*>(node->skeleton->slots[0]->attachment));
    ASSERT_NE(pageAtlas, nullptr);
    EXPECT_EQ(pageAtlas->getCapacity(), 4u);
    EXPECT_EQ(drawCalls(node), 1u);
    EXPECT_EQ(pageAtlas->getCapacity(), 16u);
    EXPECT_EQ(pageAtlas->getTotalQuads(), 0u);  // emptied after drawing
}

TEST_F(SkeletonNodeTest, OpacityIsPremultipliedOnceInTheDrawAndOnceInTheQuad) {
    CCSkeleton* node = nodeFor(skeletonWithSlots({{"red", 0}}));
    // Opacity 128 scales the colour in the draw and again in the quad: 255 * 128/255 * 128/255 is
    // about 64.
    node->setOpacity(128);
    drawCalls(node);
    EXPECT_TRUE(pixelNear(300, 200, {64, 0, 0, 128}, 3));  // blended over clear black: the quad's bytes

    Slot* slot = node->skeleton->slots[0];
    RegionAttachment* region = reinterpret_cast<RegionAttachment*>(slot->attachment);
    struct Case {
        bool premultiplied;
        float skeletonRgb;  // as the draw leaves it for a white node of opacity 128
        GLubyte rgb, alpha;
    };
    // Premultiplied, rgb 255 times the skeleton's 128/255 and alpha's 128/255 gives 64; otherwise
    // rgb stays 255 and only alpha carries 128.
    const Case cases[] = {{true, 128 / 255.0f, 64, 128}, {false, 1, 255, 128}};
    for (const Case& c : cases) {
        node->skeleton->r = node->skeleton->g = node->skeleton->b = c.skeletonRgb;
        node->skeleton->a = 128 / 255.0f;
        tarra::ccV3F_C4B_T2F_Quad quad = {};
        RegionAttachment_updateQuad(region, slot, &quad, c.premultiplied);
        EXPECT_EQ(quad.tl.colors.r, c.rgb);
        EXPECT_EQ(quad.br.colors.g, c.rgb);
        EXPECT_EQ(quad.bl.colors.a, c.alpha);
        // The 16 x 16 square is centred on the bone, so its corners sit at -8 and 8.
        EXPECT_FLOAT_EQ(quad.bl.vertices.x, -8);
        EXPECT_FLOAT_EQ(quad.tr.vertices.y, 8);
        EXPECT_FLOAT_EQ(quad.tr.texCoords.u, region->uvs[4]);
    }
    // With opacity no longer folded into RGB the pixel keeps full red at alpha 128.
    node->setOpacityModifyRGB(false);
    EXPECT_FALSE(node->isOpacityModifyRGB());
    drawCalls(node);
    EXPECT_TRUE(pixelNear(300, 200, {255, 0, 0, 128}, 3));
}

TEST_F(SkeletonNodeTest, BoundingBoxSpansTheScaledCorners) {
    CCSkeleton* node = nodeFor(skeletonWithSlots({{"red", -30}, {"green", -20}}));
    const CCRect box = node->boundingBox();
    // Red at x -30 spans -38 .. -22 and green at -20 spans -28 .. -12, so the box starts at -38
    // with width 26; both span -8 .. 8 vertically.
    EXPECT_FLOAT_EQ(box.origin.x, 300 - 38);
    EXPECT_FLOAT_EQ(box.origin.y, 200 - 8);
    EXPECT_FLOAT_EQ(box.size.width, 26);  // -38 .. -12: the maxima stay negative
    EXPECT_FLOAT_EQ(box.size.height, 16);
    // Scale 2 doubles the offsets and sizes around the node position.
    node->setScale(2);
    const CCRect scaled = node->boundingBox();
    EXPECT_FLOAT_EQ(scaled.origin.x, 300 - 76);
    EXPECT_FLOAT_EQ(scaled.size.width, 52);
    EXPECT_FLOAT_EQ(scaled.size.height, 32);

    // With no attachments the box is a zero-width rect at the node position.
    CCSkeleton* empty = nodeFor(skeletonWithSlots({}));
    const CCRect none = empty->boundingBox();
    EXPECT_FLOAT_EQ(none.origin.x, 300);
    EXPECT_FLOAT_EQ(none.size.width, 0);
}

TEST_F(SkeletonNodeTest, AnimationNodesStepTheirTracksAtTheTimeScale) {
    CCSkeletonAnimation* node = nodeFor<CCSkeletonAnimation>(skeletonWithSlots({{"red", 0}}));
    ASSERT_EQ(node->getAnimationStateCount(), 1);
    // At timeScale 0.5 an update of 1 second advances the track by 0.5, halfway through walk's
    // move from x 0 to 10.
    node->timeScale = 0.5f;
    node->setAnimation("walk", false);
    node->update(1);
    EXPECT_FLOAT_EQ(node->skeleton->time, 0.5f);
    EXPECT_FLOAT_EQ(node->getAnimationState()->time, 0.5f);
    // worldX is in skeleton space, so the node position of 300 is not added.
    EXPECT_FLOAT_EQ(node->rootBone->x, 5);
    EXPECT_FLOAT_EQ(node->rootBone->worldX, 5);  // world transforms follow every update

    // With a mix from walk to run set, switching to run keeps walk as the previous animation.
    node->setMix("walk", "run", 0.4f);
    node->setAnimation("run", false);
    EXPECT_EQ(node->getAnimationState()->previous, SkeletonData_findAnimation(data.get(), "walk"));
    node->addAnimation("walk", true, 0.25f);
    ASSERT_NE(node->getAnimationState()->queue, nullptr);
    node->clearAnimation();
    EXPECT_EQ(node->getAnimationState()->animation, nullptr);

    // Replacing track 1 of three leaves tracks 0 and 2 in place.
    node->addAnimationState();
    node->addAnimationState();
    AnimationState* first = node->getAnimationState(0);
    AnimationState* last = node->getAnimationState(2);
    // The state data is made outside the node and must outlive it; it is disposed only after the
    // node is freed.
    AnimationStateData* shared = AnimationStateData_create(data.get());
    node->setAnimationStateData(shared, 1);
    EXPECT_EQ(node->getAnimationState(0), first);
    EXPECT_EQ(node->getAnimationState(2), last);
    EXPECT_EQ(node->getAnimationState(1)->data, shared);
    // Tracks that do not exist are ignored.
    EXPECT_EQ(node->getAnimationState(3), nullptr);
    node->setAnimation("walk", true, 7);
    node->setAnimationStateData(shared, -1);
    node->update(0.1f);
    node->removeFromParentAndCleanup(true);
    tarra::CCPoolManager::sharedPoolManager()->pop();  // the node goes before the shared state data
    // A fresh pool is pushed after the pop so autorelease keeps working for the rest of the
    // fixture.
    tarra::CCPoolManager::sharedPoolManager()->push();
    AnimationStateData_dispose(shared);
}

TEST_F(SkeletonNodeTest, UnreadableFilesGiveNoNodeAndALogLine) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(CCSkeleton::createWithFile(fixture("broken.json").c_str(), fixture("hero.atlas").c_str()),
              nullptr);
    EXPECT_EQ(CCSkeleton::createWithFile(fixture("hero.json").c_str(), fixture("absent.atlas").c_str()),
              nullptr);
    EXPECT_EQ(CCSkeletonAnimation::createWithFile(fixture("absent.json").c_str(), atlas.get()), nullptr);
    // createWithData is expected to refuse null data.
    EXPECT_EQ(CCSkeleton::createWithData(nullptr), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("broken.json: Invalid skeleton JSON"), std::string::npos) << log;
    EXPECT_NE(log.find("absent.atlas: the file cannot be read"), std::string::npos) << log;
    EXPECT_NE(log.find("absent.json: Unable to read skeleton file"), std::string::npos) << log;

    CCSkeletonAnimation* node =
        CCSkeletonAnimation::createWithFile(fixture("hero.json").c_str(), atlas.get(), 0.5f);
    ASSERT_NE(node, nullptr);
    // Scale 0.5 halves the arm's file x of 40 to 20.
    EXPECT_FLOAT_EQ(node->findBone("arm")->data->x, 20);
}

TEST_F(SkeletonNodeTest, DebugDrawingShowsBonesOverTheSlots) {
    // Built from the fixture's already read atlas instead of an atlas path.
    CCSkeleton* node = CCSkeleton::createWithFile(fixture("hero.json").c_str(), atlas.get());
    ASSERT_NE(node, nullptr);
    node->setPosition(CCPoint(300, 200));
    node->updateWorldTransform();
    // Both debug flags draw after the slots, so their lines show on top of the squares.
    node->debugBones = true;
    node->debugSlots = true;
    drawCalls(node);
    // The arm bone (length 20 from x 40) is a red line beyond the green square that ends at x 48.
    EXPECT_TRUE(pixelNear(355, 200, kRed, 3) || pixelNear(355, 199, kRed, 3));
    // The slot outline of the blue square (x 92 .. 108) is drawn in blue at its left edge.
    EXPECT_TRUE(pixelNear(392, 203, kBlue, 3) || pixelNear(391, 203, kBlue, 3));
}

}  // namespace
}  // namespace skeleton_test
