/*
 * Tests bones, display managers and skins directly. It covers how a parent bone's world pose
 * carries to a child, edits to the child list, displayed colour, setup-relative poses for newer
 * data versions, switching, hiding, replacing and removing displays, and how a skin turns skews
 * into rotations. Most tests build bones without an armature; the relative-pose and skin-placement
 * tests register data and use make.
 */
#include "ArmatureRuntimeTest.h"
#include "editor/Armature/CCDecorativeDisplay.h"
#include "editor/Armature/CCSkin.h"

namespace armature_test {
namespace {

using BoneTest = ArmatureRuntimeTest;

TEST_F(BoneTest, AChildFollowsItsRotatedParent) {
    CCBone* parent = CCBone::create("parent");
    CCBone* child = CCBone::create("child");
    parent->addChildBone(child);
    EXPECT_EQ(child->getParentBone(), parent);

    // π/2 as a float.
    const float halfPi = 1.5707964f;
    parent->getTweenData()->x = 100;
    parent->getTweenData()->y = 50;
    parent->getTweenData()->skewX = halfPi;
    // skewY = −skewX makes the parent a pure rotation.
    parent->getTweenData()->skewY = -halfPi;
    child->getTweenData()->x = 10;
    child->getTweenData()->skewX = 0.25f;
    // Only the parent is updated; the child's world info is expected to follow from that call.
    parent->update(0);

    // Armature angles turn clockwise: the offset (10, 0) points down.
    EXPECT_NEAR(child->getWorldInfo()->x, 100.0f, 1e-4f);
    // A clockwise quarter turn moves the offset (10, 0) to (0, −10), so the world position is (100
    // + 0, 50 − 10) = (100, 40).
    EXPECT_NEAR(child->getWorldInfo()->y, 40.0f, 1e-4f);
    // The skews add: 0.25 on the child's skewX, and nothing on skewY because the child's is 0.
    EXPECT_NEAR(child->getWorldInfo()->skewX, halfPi + 0.25f, 1e-6f);
    EXPECT_NEAR(child->getWorldInfo()->skewY, -halfPi, 1e-6f);
    EXPECT_FALSE(child->isTransformDirty());
}

TEST_F(BoneTest, RemovingAChildWithOrWithoutItsSubtree) {
    CCBone* root = CCBone::create("root");
    CCBone* mid = CCBone::create("mid");
    CCBone* leaf = CCBone::create("leaf");
    root->addChildBone(mid);
    mid->addChildBone(leaf);
    // Adding the same child twice leaves one entry.
    mid->addChildBone(leaf);  // already there
    EXPECT_EQ(mid->getChildren()->count(), 1u);

    // false detaches mid but keeps leaf under it; true, below, also empties mid and leaves leaf
    // parentless.
    root->removeChildBone(mid, false);
    EXPECT_EQ(mid->getParentBone(), nullptr);
    EXPECT_EQ(leaf->getParentBone(), mid);
    EXPECT_EQ(root->getChildren()->count(), 0u);

    root->addChildBone(mid);
    root->removeChildBone(mid, true);
    EXPECT_EQ(leaf->getParentBone(), nullptr);
    EXPECT_EQ(mid->getChildren()->count(), 0u);
}

TEST_F(BoneTest, DisplayedColourStartsFromWhite) {
    CCBone* bone = CCBone::create("b");
    bone->setColor(tarra::ccc3(10, 20, 30));
    bone->updateDisplayedColor(tarra::ccc3(255, 128, 0));
    EXPECT_EQ(bone->getColor().r, 255);
    EXPECT_EQ(bone->getDisplayedColor().g, 128);
    EXPECT_EQ(bone->getDisplayedColor().b, 0);
}

// From data version 0.3 the tween pose is relative to the setup pose. Updates that only follow a
// dirty parent must not add the setup pose again and again.
TEST_F(BoneTest, RelativePosesDoNotDriftOnRepeatedUpdates) {
    CCArmatureData* data = nullptr;
    CCAnimationData* animation = nullptr;
    // Version 0.5 is at least 0.3, so tween poses are relative to the setup pose.
    registerArmature("rig", &data, &animation, 0.5f);
    addBone(data, "root", "", 5, 0);
    // Setup x: root 5, hand 10 under it, so hand's world x should stay 5 + 10 = 15.
    addBone(data, "hand", "root", 10, 0);
    CCArmature* armature = make("rig");
    CCBone* root = armature->getBone("root");
    CCBone* hand = armature->getBone("hand");
    for (int i = 0; i < 4; ++i) {
        // Marking root dirty makes hand update only because it follows a dirty parent.
        root->setTransformDirty(true);
        armature->update(kFrame);
        EXPECT_NEAR(hand->getWorldInfo()->x, 15.0f, 1e-4f) << i;
        EXPECT_NEAR(hand->getWorldInfo()->scaleX, 1.0f, 1e-6f) << i;
    }
    // hand's tween x stays 0: the setup pose is never folded into it.
    EXPECT_FLOAT_EQ(hand->getTweenData()->x, 0.0f);
}

TEST_F(BoneTest, RelativePosesBlendFromTheCurrentPose) {
    CCArmatureData* data = nullptr;
    CCAnimationData* animation = nullptr;
    registerArmature("rel", &data, &animation, 0.5f);
    addBone(data, "root", "", 5, 0);
    // rest holds root's tween x at 0, so its world x is the setup 5.
    addTrack(addMovement(animation, "rest", 2, true), "root", {{0, 0}, {1, 0}});
    // reach holds 20, so its world x ends at 5 + 20 = 25.
    addTrack(addMovement(animation, "reach", 2, true), "root", {{0, 20}, {1, 20}});
    CCArmature* armature = make("rel");
    CCBone* root = armature->getBone("root");
    armature->getAnimation()->play("rest", 0, 1, 1);
    step(armature);
    EXPECT_NEAR(root->getWorldInfo()->x, 5.0f, 1e-4f);
    // A 4-frame transition. Right after play, root is still at 5.
    armature->getAnimation()->play("reach", 4, 1, 1);
    EXPECT_NEAR(root->getWorldInfo()->x, 5.0f, 1e-4f);
    step(armature, 2);  // half-way through the transition, eased out: 20 * sin(pi / 4)
    EXPECT_NEAR(root->getWorldInfo()->x, 5.0f + 20.0f * 0.70710678f, 1e-3f);
    // Three more steps pass the end of the 4-frame transition, so the full 20 is applied.
    step(armature, 3);
    EXPECT_NEAR(root->getWorldInfo()->x, 25.0f, 1e-3f);
}

class DisplayManagerTest : public ArmatureRuntimeTest {
protected:
    void SetUp() override {
        ArmatureRuntimeTest::SetUp();
        bone = CCBone::create("b");
        manager = bone->getDisplayManager();
        for (int i = 0; i < 3; ++i) {
            skins[i] = CCSkin::create();
            // Index −1 appends, giving entries 0, 1 and 2.
            manager->addDisplay(skins[i], -1);
        }
    }
    CCBone* bone = nullptr;
    CCDisplayManager* manager = nullptr;
    CCSkin* skins[3] = {};
};

TEST_F(DisplayManagerTest, ChangingDisplays) {
    ASSERT_EQ(manager->getDecorativeDisplayList()->count(), 3u);
    // CS_DISPLAY_MAX is the type while nothing is shown.
    EXPECT_EQ(manager->getDisplayRenderNodeType(), CS_DISPLAY_MAX);

    manager->changeDisplayByIndex(1, false);
    EXPECT_EQ(manager->getDisplayRenderNode(), skins[1]);
    // A skin counts as a sprite display, and showing it sets the skin's bone.
    EXPECT_EQ(manager->getDisplayRenderNodeType(), CS_DISPLAY_SPRITE);
    EXPECT_EQ(skins[1]->getBone(), bone);

    manager->changeDisplayByIndex(1, true);  // same index: only the force flag changes
    EXPECT_TRUE(manager->getForceChangeDisplay());
    EXPECT_EQ(manager->getDisplayRenderNode(), skins[1]);

    // Index −1 hides everything and clears the current display.
    manager->changeDisplayByIndex(-1, false);
    EXPECT_EQ(manager->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(manager->getCurrentDecorativeDisplay(), nullptr);
    EXPECT_EQ(manager->getDisplayRenderNodeType(), CS_DISPLAY_MAX);
    EXPECT_EQ(manager->getCurrentDisplayIndex(), -1);
}

TEST_F(DisplayManagerTest, IndicesPastTheListHideTheDisplay) {
    manager->changeDisplayByIndex(0, false);
    // Index 3 is one past the list; it hides the display rather than keeping index 0.
    manager->changeDisplayByIndex(3, false);
    EXPECT_EQ(manager->getCurrentDisplayIndex(), -1);
    EXPECT_EQ(manager->getDisplayRenderNode(), nullptr);
    manager->changeDisplayByIndex(1000, false);
    EXPECT_EQ(manager->getDecorativeDisplayByIndex(3), nullptr);
    EXPECT_EQ(manager->getDecorativeDisplayByIndex(-2), nullptr);
    // An index past the list removes nothing.
    manager->removeDisplay(7);
    EXPECT_EQ(manager->getDecorativeDisplayList()->count(), 3u);
}

TEST_F(DisplayManagerTest, RemovingAnEarlierEntryKeepsTheIndex) {
    manager->changeDisplayByIndex(2, false);
    manager->removeDisplay(0);
    // The current index stays 2 although two entries are left, and skins[2] is still the render
    // node.
    EXPECT_EQ(manager->getCurrentDisplayIndex(), 2);
    EXPECT_EQ(manager->getDecorativeDisplayList()->count(), 2u);
    manager->removeDisplay(1);  // not the current index (2): the shown skin stays
    EXPECT_EQ(manager->getDisplayRenderNode(), skins[2]);
}

TEST_F(DisplayManagerTest, HidingBeforeAnyDisplayKeepsTheFlag) {
    manager->setVisible(false);
    // With nothing shown, setVisible(false) leaves the flag true, so the next display appears
    // visible.
    EXPECT_TRUE(manager->isVisible());
    manager->changeDisplayByIndex(0, false);
    EXPECT_TRUE(skins[0]->isVisible());
    manager->setVisible(false);
    EXPECT_FALSE(skins[0]->isVisible());
    // Once hidden while a display is shown, the next display shown is hidden too.
    manager->changeDisplayByIndex(1, false);
    EXPECT_FALSE(skins[1]->isVisible());
}

TEST_F(DisplayManagerTest, ReplacingTheShownEntryShowsTheNewNode) {
    manager->changeDisplayByIndex(1, false);
    CCSkin* replacement = CCSkin::create();
    // Adding at the shown index replaces the render node at once.
    manager->addDisplay(replacement, 1);
    EXPECT_EQ(manager->getDisplayRenderNode(), replacement);
    EXPECT_EQ(manager->getCurrentDisplayIndex(), 1);
    // Any other node is a display of type 3.
    tarra::CCNode* plain = tarra::CCNode::create();
    manager->addDisplay(plain, 2);
    manager->changeDisplayByIndex(2, false);
    EXPECT_EQ(manager->getDisplayRenderNodeType(), CS_DISPLAY_MAX);
    EXPECT_EQ(manager->getDisplayRenderNode(), plain);
}

TEST(SkinTest, SkewsBecomeRotationsInDegrees) {
    // A plain TEST has no fixture, so it pushes and pops its own pool for the autoreleased skin.
    tarra::CCPoolManager::sharedPoolManager()->push();
    CCSkin* skin = CCSkin::create();
    CCBaseData data;
    data.skewX = 0.5f;
    data.skewY = 0.5f;
    data.x = 3;
    skin->setSkinData(data);
    // 0.5 rad × 180 / π = 28.648°. skewY gives the same angle negated.
    EXPECT_NEAR(skin->getRotationX(), 28.648f, 1e-3f);
    EXPECT_NEAR(skin->getRotationY(), -28.648f, 1e-3f);
    EXPECT_FLOAT_EQ(skin->getPositionX(), 3.0f);
    tarra::CCPoolManager::sharedPoolManager()->pop();
}

TEST_F(ArmatureRuntimeTest, SkinPlacementFollowsTheDataVersion) {
    // The two versions lie on either side of 0.3.
    for (float version : {0.25f, 0.3f}) {
        SCOPED_TRACE(version);
        CCArmatureData* data = nullptr;
        CCAnimationData* animation = nullptr;
        registerArmature("skinned", &data, &animation, version);
        CCBoneData* boneData = addBone(data, "b", "", 40, 0);
        CCSpriteDisplayData* display = CCSpriteDisplayData::create();
        display->skinData.x = 7;
        boneData->addDisplayData(display);
        CCArmature* armature = make("skinned");
        CCBone* bone = armature->getBone("b");
        bone->changeDisplayByIndex(0, false);
        auto* skin = dynamic_cast<CCSkin*>(bone->getDisplayRenderNode());
        ASSERT_NE(skin, nullptr);
        // Below 0.3 the skin takes the bone's x of 40; from 0.3 it takes the display's own 7.
        EXPECT_FLOAT_EQ(skin->getSkinData().x, version < 0.3f ? 40.0f : 7.0f);
        // Purging inside the loop lets the second pass register "skinned" afresh. The first
        // armature stays in m_made for TearDown.
        CCArmatureDataManager::purge();
    }
}

}  // namespace
}  // namespace armature_test
