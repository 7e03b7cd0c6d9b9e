/*
 * Drives bone tweens through the armature runtime fixture. SetUp registers armature "tw" with a
 * single bone "body", and play() then adds a looping 11-frame movement "m" with the given body
 * keys, builds the armature and starts it. step() advances the clock and x() reads the bone's
 * tween output. Each test checks one rule about how key frames become poses: delays, keys with
 * tweening off, hidden neighbours, unset easing, per-key easing, a late first key, colour blending
 * into the shown display, and the frame interval.
 */
#include "ArmatureRuntimeTest.h"
#include "editor/Armature/CCSkin.h"

namespace armature_test {
namespace {

// data and animation are filled by registerArmature in SetUp, while armature is built separately
// by each test, once its movement has been added.
class TweenTest : public ArmatureRuntimeTest {
protected:
    void SetUp() override {
        ArmatureRuntimeTest::SetUp();
        registerArmature("tw", &data, &animation);
        addBone(data, "body");
    }

    // Plays a looping 11-frame movement of the body over 10 frames, `durationTo` frames after the
    // current pose.
    void play(const std::vector<Key>& keys, int durationTo = 0, float delay = 0) {
        // The movement and its body track go into the animation data before make() builds the
        // armature from it.
        CCMovementData* movement = addMovement(animation, "m", 11, true);
        addTrack(movement, "body", keys, delay);
        armature = make("tw");
        armature->getAnimation()->play("m", durationTo, 10, 1);
    }

    // Reads the bone's tween data, which the tween rewrites on each step.
    float x() { return armature->getBone("body")->getTweenData()->x; }

    CCArmatureData* data = nullptr;
    CCAnimationData* animation = nullptr;
    CCArmature* armature = nullptr;
};

TEST_F(TweenTest, ADelayedLoopStartsPartWayThrough) {
    play({{0, 0}, {10, 100}}, 4, 0.25f);
    step(armature, 4);  // the transition ends at the pose of progress 0.75
    // After the 4-frame transition, a delay of 0.25 means the pose stands at 0.75 of 0 → 100,
    // which is 75. One more frame adds 100 / 10 = 10, giving 85.
    EXPECT_NEAR(x(), 75.0f, 1e-3f);
    EXPECT_NEAR(armature->getBone("body")->getTween()->getCurrentPercent(), 0.75f, 1e-6f);
    step(armature);
    EXPECT_NEAR(x(), 85.0f, 1e-3f);
}

TEST_F(TweenTest, AKeyFrameWithoutTweenHoldsItsPose) {
    Key held{0, 10};
    held.isTween = false;
    play({held, {10, 100}});
    step(armature, 5);
    // Had the first key tweened, frame 5 would give 55, halfway from 10 to 100; instead the held
    // 10 remains.
    EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(TweenTest, AHiddenNeighbourHoldsTheVisibleFrame) {
    // The second key's last field is -1, which the test treats as hidden. So at frame 5 the body
    // stays at the first key's 10 rather than the 55 halfway value.
    play({{0, 10, 0, 0, 0}, {10, 100, 0, 0, -1}});
    step(armature, 5);
    EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(TweenTest, UnsetEasingLeavesThePoseAlone) {
    Key frozen{0, 10};
    frozen.easing = TweenEasingUnset;
    play({frozen, {10, 100}});
    // This value is written straight into the tween data; with the easing unset, three steps leave
    // it in place.
    armature->getBone("body")->getTweenData()->x = 999;
    step(armature, 3);
    EXPECT_FLOAT_EQ(x(), 999.0f);
}

TEST_F(TweenTest, KeyFrameEasingShapesTheSegment) {
    Key eased{0, 0};
    eased.easing = TweenQuadIn;
    play({eased, {10, 100}});
    step(armature, 5);
    // With quad-in, halfway gives 0.5² × 100 = 25, where linear easing would give 50.
    EXPECT_NEAR(x(), 25.0f, 1e-3f);
}

TEST_F(TweenTest, BeforeTheFirstKeyFrameTheFirstPoseHolds) {
    play({{4, 40}, {10, 100}});
    step(armature, 2);
    // Before the first key at frame 4, the pose holds at that key's 40.
    EXPECT_FLOAT_EQ(x(), 40.0f);
    step(armature, 4);  // frame 6: a third of the way from 40 to 100
    EXPECT_NEAR(x(), 60.0f, 1e-3f);
}

TEST_F(TweenTest, ColoursBlendIntoTheShownDisplay) {
    CCMovementData* movement = addMovement(animation, "m", 11, true);
    CCMovementBoneData* track = addTrack(movement, "body", {{0, 0}, {10, 0}});
    // The second key (frame 10) gets a colour after addTrack but before make(), so the armature
    // sees the changed frame.
    auto* last = static_cast<CCFrameData*>(track->frameList.objectAtIndex(1));
    last->useColor = true;
    last->a = 55;
    last->r = 0;
    armature = make("tw");
    CCBone* bone = armature->getBone("body");
    CCSkin* skin = CCSkin::create();
    bone->addDisplay(skin, 0);
    armature->getAnimation()->play("m", 0, 10, 1);
    step(armature, 5);
    // Halfway, a = 155 and r = 127 fit a blend from 255: (255 + 55) / 2 = 155 and (255 + 0) / 2 =
    // 127.5, truncated to 127. g was never changed and stays 255. The skin receives these values
    // because it is the display added at index 0.
    EXPECT_EQ(bone->getTweenData()->a, 155);
    EXPECT_EQ(skin->getOpacity(), 155);
    EXPECT_EQ(skin->getColor().r, 127);
    EXPECT_EQ(skin->getColor().g, 255);
}

TEST_F(TweenTest, TheFrameIntervalReachesEveryTween) {
    play({{0, 0}, {10, 100}});
    // Setting the interval on the animation must also reach each bone's tween.
    armature->getAnimation()->setAnimationInternal(kFrame / 2);
    EXPECT_FLOAT_EQ(armature->getBone("body")->getTween()->getAnimationInternal(), kFrame / 2);
    step(armature, 2);  // four frames at the shorter interval
    // Two steps of kFrame at half the interval advance four frames, so x is 4/10 × 100 = 40.
    EXPECT_NEAR(x(), 40.0f, 1e-3f);
}

}  // namespace
}  // namespace armature_test
