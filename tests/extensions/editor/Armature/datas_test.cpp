/*
 * Tests the plain data records of the armature format. It covers CCBaseData's pose defaults,
 * colour packing and subtraction used for tweening. It also covers CCFrameData copying, the
 * display data kinds with their copies, and how the containers hold their children by retain. Each
 * test runs inside its own autorelease pool, pushed in SetUp and popped in TearDown, so objects
 * from create() are freed per test.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "base/CCPoolManager.h"
#include "editor/Armature/CCDatas.h"

using namespace tarra;
using namespace tarra::extension;

namespace {

class ArmatureDatasTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(ArmatureDatasTest, DefaultPoseIsOpaqueWhiteUnitScaleAndColourIsCutToBytes) {
    CCBaseData data;
    EXPECT_EQ(data.scaleX, 1.0f);
    EXPECT_EQ(data.scaleY, 1.0f);
    EXPECT_FALSE(data.useColor);
    ccColor4B colour = data.getColor();
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.a, 255);

    // getColor cuts each channel to its low byte: a = 256 becomes 0 and r = -1 becomes 255.
    data.a = 256;
    data.r = -1;
    colour = data.getColor();
    EXPECT_EQ(colour.a, 0);
    EXPECT_EQ(colour.r, 255);

    // setColor writes all four channels back as plain ints.
    data.setColor(ccc4(1, 2, 3, 4));
    EXPECT_EQ(data.r, 1);
    EXPECT_EQ(data.g, 2);
    EXPECT_EQ(data.b, 3);
    EXPECT_EQ(data.a, 4);
}

TEST_F(ArmatureDatasTest, SubtractColourFollowsEitherSide) {
    // subtract stores to minus from per pose field: x becomes 4 - 1 = 3.
    CCBaseData from, to, result;
    from.x = 1;
    to.x = 4;
    to.zOrder = 9;
    // The result's zOrder stays 2 whatever the inputs hold.
    result.zOrder = 2;
    result.useColor = true;
    result.r = 77;
    // Neither side coloured: channels cleared even though the result had a colour.
    result.useColor = false;
    result.subtract(&from, &to, false);
    EXPECT_EQ(result.x, 3.0f);
    EXPECT_EQ(result.zOrder, 2);
    EXPECT_FALSE(result.useColor);
    EXPECT_EQ(result.r, 0);
    EXPECT_EQ(result.a, 0);

    // With only the target coloured, the channels subtract against the source's default 255: r =
    // 10 - 255, a = 0 - 255, and g = 255 - 255 = 0.
    to.useColor = true;
    to.r = 10;
    to.a = 0;
    result.subtract(&from, &to, false);
    EXPECT_TRUE(result.useColor);
    EXPECT_EQ(result.r, 10 - 255);
    EXPECT_EQ(result.a, -255);
    EXPECT_EQ(result.g, 0);
}

TEST_F(ArmatureDatasTest, SubtractLimitsSkewsByOneTurnOnly) {
    const float twoPi = 6.2831855f;
    struct Case {
        float difference;
        bool limit;
        float expected;
    } cases[] = {
        {3.5f, true, 3.5f - twoPi}, {static_cast<float>(M_PI), true, static_cast<float>(M_PI)},
        {7.0f, true, 7.0f - twoPi}, {-3.5f, true, -3.5f + twoPi},
        {3.5f, false, 3.5f},        {1.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        CCBaseData from, to, result;
        to.skewX = c.difference;
        to.skewY = c.difference;
        result.subtract(&from, &to, c.limit);
        EXPECT_FLOAT_EQ(result.skewX, c.expected) << c.difference;
        EXPECT_FLOAT_EQ(result.skewY, c.expected) << c.difference;
    }
}

// The target's tweenRotation is added to skewX and taken from skewY: 0.5 + 1 = 1.5 and 0.25 - 1 =
// -0.75.
TEST_F(ArmatureDatasTest, SubtractAddsTweenRotationOfTheTarget) {
    CCBaseData from, to, result;
    to.skewX = 0.5f;
    to.skewY = 0.25f;
    to.tweenRotation = 1.0f;
    result.subtract(&from, &to, false);
    EXPECT_FLOAT_EQ(result.skewX, 1.5f);
    EXPECT_FLOAT_EQ(result.skewY, -0.75f);
}

TEST_F(ArmatureDatasTest, FrameCopyTakesTimingOnlyFromAFrame) {
    CCFrameData frame;
    frame.duration = 7;
    frame.displayIndex = 2;
    frame.tweenEasing = 3;
    frame.blendType = 4;
    frame.isTween = false;
    frame.frameIndex = 11;
    frame.eventName = "hit";

    // Copying a plain CCBaseData takes the pose and colour and leaves the frame fields at their
    // defaults (duration 1, displayIndex 0, isTween true).
    CCBaseData base;
    base.x = 5;
    base.useColor = true;
    base.a = 12;
    CCFrameData copy;
    copy.copy(&base);
    EXPECT_EQ(copy.x, 5.0f);
    EXPECT_TRUE(copy.useColor);
    EXPECT_EQ(copy.a, 12);
    EXPECT_EQ(copy.duration, 1);
    EXPECT_EQ(copy.displayIndex, 0);
    EXPECT_TRUE(copy.isTween);

    // Copying another frame also takes duration, displayIndex, tweenEasing, blendType and isTween,
    // but not frameIndex or eventName.
    copy.copy(&frame);
    EXPECT_EQ(copy.duration, 7);
    EXPECT_EQ(copy.displayIndex, 2);
    EXPECT_EQ(copy.tweenEasing, 3);
    EXPECT_EQ(copy.blendType, 4);
    EXPECT_FALSE(copy.isTween);
    EXPECT_EQ(copy.frameIndex, 0);
    EXPECT_TRUE(copy.eventName.empty());
}

TEST_F(ArmatureDatasTest, TextureNameDropsTheLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"hero/arm.png", "hero/arm"}, {"arm", "arm"}, {"a.b.png", "a.b"}, {"", ""}, {".png", ""}};
    for (const auto& c : cases) EXPECT_EQ(CCDisplayData::textureNameFromDisplayName(c.first), c.second);
}

TEST_F(ArmatureDatasTest, DisplayKindsAndCopies) {
    // Pins the type code each display kind is created with.
    EXPECT_EQ(CCDisplayData::create()->displayType, 3);
    CCSpriteDisplayData* sprite = CCSpriteDisplayData::create();
    EXPECT_EQ(sprite->displayType, 0);
    sprite->displayName = "a.png";
    sprite->skinData.x = 3;
    sprite->skinData.scaleY = 2;
    CCSpriteDisplayData* spriteCopy = CCSpriteDisplayData::create();
    // A sprite copy brings over its name and the whole skinData pose.
    spriteCopy->copy(sprite);
    EXPECT_EQ(spriteCopy->displayName, "a.png");
    EXPECT_EQ(spriteCopy->skinData.x, 3.0f);
    EXPECT_EQ(spriteCopy->skinData.scaleY, 2.0f);

    CCArmatureDisplayData* armature = CCArmatureDisplayData::create();
    EXPECT_EQ(armature->displayType, 1);
    armature->displayName = "child";
    CCArmatureDisplayData* armatureCopy = CCArmatureDisplayData::create();
    armatureCopy->copy(armature);
    EXPECT_EQ(armatureCopy->displayName, "child");

    CCParticleDisplayData* particle = CCParticleDisplayData::create();
    EXPECT_EQ(particle->displayType, 2);
    particle->plist = "fire.plist";
    CCParticleDisplayData* particleCopy = CCParticleDisplayData::create();
    particleCopy->copy(particle);
    EXPECT_EQ(particleCopy->plist, "fire.plist");
}

TEST_F(ArmatureDatasTest, ContainersOwnTheirRecords) {
    CCArmatureData* armature = CCArmatureData::create();
    CCBoneData* bone = CCBoneData::create();
    bone->name = "arm";
    armature->addBoneData(bone);
    EXPECT_EQ(armature->getBoneData("arm"), bone);
    EXPECT_EQ(armature->getBoneData("leg"), nullptr);
    // The armature retains the bone, so its count is the pool's plus the armature's.
    EXPECT_EQ(bone->retainCount(), 2u);

    CCBoneData* replacement = CCBoneData::create();
    replacement->name = "arm";
    // Adding a bone under the same name replaces it and releases the old one, leaving only the
    // pool's reference.
    armature->addBoneData(replacement);
    EXPECT_EQ(armature->getBoneData("arm"), replacement);
    EXPECT_EQ(bone->retainCount(), 1u);

    CCDisplayData* display = CCSpriteDisplayData::create();
    bone->addDisplayData(display);
    EXPECT_EQ(bone->getDisplayData(0), display);

    CCContourData* contour = CCContourData::create();
    contour->addVertex(CCPoint(1, 2));
    ASSERT_EQ(contour->vertexList.count(), 1u);
    // addVertex wraps the point in a CCContourVertex2 held only by the list.
    CCContourVertex2* vertex = static_cast<CCContourVertex2*>(contour->vertexList.objectAtIndex(0));
    EXPECT_EQ(vertex->x, 1.0f);
    EXPECT_EQ(vertex->y, 2.0f);
    EXPECT_EQ(vertex->retainCount(), 1u);

    CCTextureData* texture = CCTextureData::create();
    // A created texture record pivots at its centre by default.
    EXPECT_EQ(texture->pivotX, 0.5f);
    texture->addContourData(contour);
    EXPECT_EQ(texture->getContourData(0), contour);

    CCMovementBoneData* movementBone = CCMovementBoneData::create();
    CCFrameData* frame = CCFrameData::create();
    movementBone->addFrameData(frame);
    EXPECT_EQ(movementBone->getFrameData(0), frame);
}

TEST_F(ArmatureDatasTest, SameMovementNameTwiceIsStoredOnceAndListedTwice) {
    CCAnimationData* animation = CCAnimationData::create();
    CCMovementData* first = CCMovementData::create();
    first->name = "walk";
    CCMovementData* second = CCMovementData::create();
    second->name = "walk";
    animation->addMovement(first);
    animation->addMovement(second);
    // The map keeps the last movement added under a name, while movementNames appends each time,
    // so the count is 1 but the name is listed twice.
    EXPECT_EQ(animation->getMovement("walk"), second);
    EXPECT_EQ(animation->getMovementCount(), 1);
    EXPECT_EQ(animation->movementNames, (std::vector<std::string>{"walk", "walk"}));
    EXPECT_EQ(animation->getMovement("run"), nullptr);

    CCMovementBoneData* bone = CCMovementBoneData::create();
    bone->name = "arm";
    first->addMovementBoneData(bone);
    EXPECT_EQ(first->getMovementBoneData("arm"), bone);
    EXPECT_EQ(first->getMovementBoneData("leg"), nullptr);
}

}  // namespace
