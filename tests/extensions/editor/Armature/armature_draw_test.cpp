/*
 * Tests how armature skins are drawn. Textures are built in memory as solid RGBA, and skins are
 * attached to bones a, b and c, whose zOrder is 0, 1 and 2. Draw calls are counted by zeroing the
 * global g_uNumberOfDraws and visiting the armature once. The tests cover batching by texture and
 * blend type, atlas growth, the content box and its offset, a batch node lending its atlases, and
 * finding a bone under a point.
 */
#include <vector>

#include "ArmatureRuntimeTest.h"
#include "editor/Armature/CCBatchNode.h"
#include "editor/Armature/CCSkin.h"
#include "renderer/ccGLStateCache.h"

namespace armature_test {
namespace {

// The buffer is width × height × 4 bytes, all 255 (an 8×8 texture is 256 bytes). The texture is
// autoreleased, so the pool owns it.
tarra::CCTexture2D* solidTexture(int width, int height) {
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4, 255);
    auto* texture = new tarra::CCTexture2D();
    texture->initWithData(pixels.data(), tarra::kCCTexture2DPixelFormat_RGBA8888, unsigned(width),
                          unsigned(height), tarra::CCSize(float(width), float(height)));
    texture->autorelease();
    return texture;
}

class ArmatureDrawTest : public ArmatureRuntimeTest {
protected:
    void SetUp() override {
        ArmatureRuntimeTest::SetUp();
        CCArmatureData* data = nullptr;
        CCAnimationData* animation = nullptr;
        registerArmature("drawn", &data, &animation);
        // zOrder follows the index, so b draws between a and c.
        for (int i = 0; i < 3; ++i) addBone(data, names[i])->zOrder = i;
        armature = make("drawn");
        texture = solidTexture(8, 8);
    }

    // Shows a skin of `tex` on bone i; the skin takes its placement when it is added.
    CCSkin* dress(int i, tarra::CCTexture2D* tex, CCPoint anchor = CCPoint(0.5f, 0.5f)) {
        CCSkin* skin = CCSkin::create();
        skin->initWithTexture(tex);
        skin->setAnchorPoint(anchor);
        CCBone* bone = armature->getBone(names[i]);
        bone->addDisplay(skin, 0);
        // Forces the switch so the new skin is shown even if index 0 was already current.
        bone->changeDisplayByIndex(0, true);
        return skin;
    }

    unsigned int drawCalls() {
        // A zero delta brings displays and transforms up to date without moving any animation.
        armature->update(0);
        tarra::g_uNumberOfDraws = 0;
        armature->visit();
        return tarra::g_uNumberOfDraws;
    }

    const char* names[3] = {"a", "b", "c"};
    CCArmature* armature = nullptr;
    tarra::CCTexture2D* texture = nullptr;
};

TEST_F(ArmatureDrawTest, SkinsOfOneTextureShareADrawCall) {
    for (int i = 0; i < 3; ++i) dress(i, texture);
    EXPECT_EQ(drawCalls(), 1u);
    // A special blend gets a draw call of its own and breaks the batch.
    armature->getBone("b")->setBlendType(BlendAdd);
    // Three calls because b sits between a and c in draw order, so a and c cannot share one call.
    EXPECT_EQ(drawCalls(), 3u);
    armature->getBone("b")->setBlendType(BlendNormal);
    // A second texture breaks it too.
    dress(1, solidTexture(4, 4));
    EXPECT_EQ(drawCalls(), 3u);
}

TEST_F(ArmatureDrawTest, BonesWithoutDisplaysAreSkipped) {
    dress(0, texture);
    dress(2, texture);
    // Bone b has no display, and a and c still share one call.
    EXPECT_EQ(drawCalls(), 1u);
}

TEST_F(ArmatureDrawTest, AtlasesGrowPastTheirFirstCapacity) {
    CCArmatureData* data = CCArmatureDataManager::shared()->getArmatureData("drawn");
    // Six more bones make nine in all, each dressed below with the same 8×8 texture.
    for (int i = 0; i < 6; ++i) addBone(data, ("extra" + std::to_string(i)).c_str());
    armature = make("drawn");
    tarra::CCDictElement* element = nullptr;
    CCDICT_FOREACH(armature->getBoneMap(), element) {
        auto* bone = static_cast<CCBone*>(element->getObject());
        CCSkin* skin = CCSkin::create();
        skin->initWithTexture(texture);
        bone->addDisplay(skin, 0);
        bone->changeDisplayByIndex(0, true);
    }
    EXPECT_EQ(drawCalls(), 1u);
    // One atlas of the texture must hold at least nine quads.
    EXPECT_GE(armature->getTextureAtlasWithTexture(texture)->getCapacity(), 9u);
}

TEST_F(ArmatureDrawTest, TheOffsetPointMovesTheBoxToTheOrigin) {
    // A 100×100 skin anchored at (0.5, 0.2) spans x −50..50 and y −20..80. The 10×10 centred skin
    // lies inside that box. So the box is 100×100, the offset is (50, 20), and the anchor is
    // offset / size = (0.5, 0.2).
    dress(0, solidTexture(100, 100), CCPoint(0.5f, 0.2f));
    dress(1, solidTexture(10, 10));
    armature->update(0);
    armature->updateOffsetPoint();
    EXPECT_FLOAT_EQ(armature->getContentSize().width, 100.0f);
    EXPECT_FLOAT_EQ(armature->getContentSize().height, 100.0f);
    EXPECT_FLOAT_EQ(armature->getBoxOffset().x, 50.0f);
    EXPECT_FLOAT_EQ(armature->getBoxOffset().y, 20.0f);
    EXPECT_FLOAT_EQ(armature->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(armature->getAnchorPoint().y, 0.2f);
    // The anchor and the offset cancel: the armature's origin stays where it was.
    const tarra::CCAffineTransform t = armature->nodeToParentTransform();
    EXPECT_NEAR(t.tx, 0.0f, 1e-4f);
    EXPECT_NEAR(t.ty, 0.0f, 1e-4f);
}

TEST_F(ArmatureDrawTest, BatchNodeLendsItsAtlasesWhileTheArmatureIsItsChild) {
    CCSkin* skin = dress(0, texture);
    tarra::CCTextureAtlas* own = armature->getTextureAtlasWithTexture(texture);
    EXPECT_EQ(skin->getTextureAtlas(), own);
    CCBatchNode* batch = CCBatchNode::create();
    // While the armature is a child of the batch node, the skin draws into the batch node's atlas
    // for the texture; after removal it returns to the armature's own atlas.
    batch->addChild(armature, 0, 0);
    EXPECT_EQ(armature->getBatchNode(), batch);
    EXPECT_EQ(skin->getTextureAtlas(), batch->getTextureAtlasWithTexture(texture));
    EXPECT_NE(skin->getTextureAtlas(), own);
    batch->removeChild(armature, true);
    EXPECT_EQ(armature->getBatchNode(), nullptr);
    EXPECT_EQ(skin->getTextureAtlas(), own);
}

TEST_F(ArmatureDrawTest, BoneAtPointFindsTheSkinUnderThePoint) {
    // Anchored at (0, 0), the 20×20 skin covers 0..20 on both axes. The corner (0, 0) counts as a
    // hit and (25, 5) is outside.
    dress(2, solidTexture(20, 20), CCPoint(0, 0));
    armature->update(0);
    EXPECT_EQ(armature->getBoneAtPoint(5, 5), armature->getBone("c"));
    EXPECT_EQ(armature->getBoneAtPoint(0, 0), armature->getBone("c"));
    EXPECT_EQ(armature->getBoneAtPoint(25, 5), nullptr);
}

}  // namespace
}  // namespace armature_test
