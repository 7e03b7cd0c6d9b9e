/*
 * Tests playback on a registered armature "hero" with bones body, arm (child of body) and tail. It
 * has two movements: "walk", an 11-frame loop in which arm carries the events "step" and "lift",
 * and "once", a 5-frame movement that does not loop. The fixture points the movement and frame
 * callbacks at an EventLog. Each test drives the armature with step and compares the log's strings
 * and the bones' tween x. Other tests cover how the bone tree is built, out-of-range requests,
 * speed scale, stop, and an armature whose registry records are removed.
 */
#include "ArmatureRuntimeTest.h"

namespace armature_test {
namespace {

class ArmatureAnimationTest : public ArmatureRuntimeTest {
protected:
    void SetUp() override {
        ArmatureRuntimeTest::SetUp();
        registerArmature("hero", &data, &animation);
        addBone(data, "body");
        addBone(data, "arm", "body");
        addBone(data, "tail");
        // Keys run over frames 0..10, which is 11 frames; body goes from 0 to 100.
        walk = addMovement(animation, "walk", 11, true);
        addTrack(walk, "body", {{0, 0}, {10, 100}});
        // arm fires "step" at frame 0 and "lift" at frame 5, going 0, 50, 0.
        addTrack(walk, "arm", {{0, 0, 0, 0, 0, "step"}, {5, 50, 0, 0, 0, "lift"}, {10, 0}});
        // The last key is at frame 4 with x 40, which is the pose the one-shot test expects at the
        // end.
        once = addMovement(animation, "once", 5, false);
        addTrack(once, "body", {{0, 0}, {4, 40}});
        armature = make("hero");
        armature->getAnimation()->setMovementEventCallFunc(&log,
                                                           movementEvent_selector(EventLog::onMovement));
        armature->getAnimation()->setFrameEventCallFunc(&log, frameEvent_selector(EventLog::onFrame));
    }

    // Reads the tween's pose (tween x), not the bone's world position.
    float bodyX() { return armature->getBone("body")->getTweenData()->x; }

    CCArmatureData* data = nullptr;
    CCAnimationData* animation = nullptr;
    CCMovementData* walk = nullptr;
    CCMovementData* once = nullptr;
    CCArmature* armature = nullptr;
    EventLog log;
};

TEST_F(ArmatureAnimationTest, BuildsTheBoneTreeFromTheData) {
    CCBone* body = armature->getBone("body");
    CCBone* arm = armature->getBone("arm");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getParentBone(), body);
    EXPECT_EQ(body->getParentBone(), nullptr);
    // Three bones: tail has no parent but is still a child of the armature.
    EXPECT_EQ(armature->getBoneMap()->count(), 3u);
    EXPECT_EQ(armature->getChildrenCount(), 3u);
    // The first movement has no frames for the tail: its display stays hidden.
    EXPECT_EQ(armature->getBone("tail")->getDisplayManager()->getCurrentDisplayIndex(), -1);
    EXPECT_EQ(armature->getBone("missing"), nullptr);
    // A name that is not in the armature data gives no bone.
    EXPECT_EQ(armature->createBone("missing"), nullptr);
}

// The parents form the cycle a → c → b → a, and "self" names itself. The test only requires all
// four bones to exist and one update to return.
TEST_F(ArmatureRuntimeTest, BonesThatAreTheirOwnAncestorsStillBuild) {
    CCArmatureData* data = nullptr;
    CCAnimationData* animation = nullptr;
    registerArmature("loop", &data, &animation);
    addBone(data, "a", "c");
    addBone(data, "b", "a");
    addBone(data, "c", "b");
    addBone(data, "self", "self");
    CCArmature* armature = make("loop");
    EXPECT_EQ(armature->getBoneMap()->count(), 4u);
    EXPECT_EQ(armature->getChildrenCount(), 4u);
    for (const char* name : {"a", "b", "c", "self"}) EXPECT_NE(armature->getBone(name), nullptr) << name;
    armature->update(kFrame);
}

TEST_F(ArmatureAnimationTest, AnUnnamedArmatureRegistersEmptyData) {
    CCArmature* unnamed = make();
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->getName(), "new_armature");
    CCArmatureDataManager* manager = CCArmatureDataManager::shared();
    ASSERT_NE(manager->getArmatureData("new_armature"), nullptr);
    EXPECT_EQ(manager->getArmatureData("new_armature")->boneDataByName.count(), 0u);
    EXPECT_EQ(unnamed->getArmatureData(), manager->getArmatureData("new_armature"));
    EXPECT_EQ(unnamed->getAnimation()->getAnimationData(), manager->getAnimationData("new_armature"));
    // A second unnamed armature replaces the registered records; the first keeps its own.
    CCArmatureData* first = unnamed->getArmatureData();
    make();
    EXPECT_NE(manager->getArmatureData("new_armature"), first);
    EXPECT_EQ(unnamed->getArmatureData()->name, "new_armature");
}

TEST_F(ArmatureAnimationTest, TransitionThenLoopWithEvents) {
    CCArmatureAnimation* anim = armature->getAnimation();
    // Starts a 4-frame transition into the looping walk. The loop type stays AnimationToLoop until
    // the transition ends.
    anim->play("walk", 4, -1, -1, TweenEasingUnset);
    EXPECT_EQ(anim->getLoopType(), AnimationToLoop);
    EXPECT_EQ(anim->getCurrentMovementID(), "walk");
    step(armature, 3);
    EXPECT_TRUE(log.movements.empty());
    step(armature);  // the 4-frame transition ends
    // Movement event type 0 comes when the transition hands over to the loop.
    EXPECT_EQ(log.movements, (std::vector<std::string>{"0:walk"}));
    EXPECT_EQ(anim->getLoopType(), AnimationLoop);
    step(armature, 11);  // one loop of the movement's 11 frames
    // Type 2 comes once per completed pass of the loop.
    EXPECT_EQ(log.movements, (std::vector<std::string>{"0:walk", "2:walk"}));
    step(armature, 11);
    EXPECT_EQ(log.movements.size(), 3u);
    EXPECT_EQ(log.movements.back(), "2:walk");
}

// With no transition the play itself hands over to the loop, so step n shows frame n.
TEST_F(ArmatureAnimationTest, KeyFramesInterpolateLinearly) {
    // No transition, a tween duration of 10 and loop 1: body moves 10 per step.
    armature->getAnimation()->play("walk", 0, 10, 1, TweenEasingUnset);
    EXPECT_FLOAT_EQ(bodyX(), 0.0f);
    step(armature, 3);  // frame 3 of 10: 30
    EXPECT_NEAR(bodyX(), 30.0f, 1e-3f);
    step(armature, 2);
    EXPECT_NEAR(bodyX(), 50.0f, 1e-3f);
    CCBone* arm = armature->getBone("arm");
    EXPECT_NEAR(arm->getTweenData()->x, 50.0f, 1e-3f);
    step(armature, 2);  // frame 7: arm goes from 50 back to 0 over frames 5..10
    // 50 + (0 − 50) × (7 − 5) / 5 = 30.
    EXPECT_NEAR(arm->getTweenData()->x, 30.0f, 1e-3f);
}

TEST_F(ArmatureAnimationTest, FrameEventsArriveOncePerPassAfterAllTweens) {
    armature->getAnimation()->play("walk", 0, 10, 1, TweenEasingUnset);
    // play itself delivers the frame-0 event at once, before any step.
    EXPECT_EQ(log.frames, (std::vector<std::string>{"arm:step@0/0"}));
    log.frames.clear();
    // Frames 1 to 4 carry no events.
    step(armature, 4);
    EXPECT_TRUE(log.frames.empty());
    step(armature);
    EXPECT_EQ(log.frames, (std::vector<std::string>{"arm:lift@5/5"}));
    // Delivered after the tweens stepped: the arm already shows frame 5.
    EXPECT_NEAR(log.poses[1], 50.0f, 1e-3f);
    step(armature, 6);  // past the end and round to frame 1: the first key frame is reached again
    EXPECT_EQ(log.frames, (std::vector<std::string>{"arm:lift@5/5", "arm:step@0/1"}));
    // Without a listener nothing is queued.
    armature->getAnimation()->setFrameEventCallFunc(nullptr, nullptr);
    // After the listener is cleared, a whole loop adds nothing.
    step(armature, 11);
    EXPECT_EQ(log.frames.size(), 2u);
}

TEST_F(ArmatureAnimationTest, PlayOnceCompletesAndKeepsTheLastPose) {
    CCArmatureAnimation* anim = armature->getAnimation();
    anim->play("once", 0, -1, -1, TweenEasingUnset);
    // Ten steps go well past the 5 frames, so completion has happened.
    step(armature, 10);
    EXPECT_TRUE(anim->getIsComplete());
    EXPECT_EQ(anim->getCurrentMovementID(), "");
    // Type 1 marks completion; the current movement ID is cleared as well.
    EXPECT_EQ(log.movements.back(), "1:once");
    EXPECT_NEAR(bodyX(), 40.0f, 1e-3f);
    const size_t events = log.movements.size();
    step(armature, 3);
    // A completed movement emits nothing more.
    EXPECT_EQ(log.movements.size(), events);
}

TEST_F(ArmatureAnimationTest, StalledFramesAreSkipped) {
    armature->getAnimation()->play("walk", 0, 10, 1, TweenEasingUnset);
    step(armature, 2);
    log.movements.clear();
    const float before = bodyX();
    // One update of 1.5 s is three frames at once. The test expects no change of pose and no
    // movement event.
    armature->update(1.5f);
    EXPECT_FLOAT_EQ(bodyX(), before);
    EXPECT_TRUE(log.movements.empty());
}

TEST_F(ArmatureAnimationTest, IgnoredArgumentsAndOutOfRangeRequests) {
    CCArmatureAnimation* anim = armature->getAnimation();
    anim->play("nothing");
    EXPECT_EQ(anim->getMovementData(), nullptr);
    // Only indices 0 and 1 exist; 2 and −1 leave no movement selected.
    anim->playByIndex(2);  // two movements
    EXPECT_EQ(anim->getMovementData(), nullptr);
    anim->playByIndex(-1);
    EXPECT_EQ(anim->getMovementData(), nullptr);
    anim->playByIndex(1);
    EXPECT_EQ(anim->getMovementData(), once);
    EXPECT_EQ(anim->getMovementCount(), 2);

    anim->play("walk", 0, 10, 1);
    step(armature, 2);
    log.frames.clear();
    const float before = bodyX();
    // A frame equal to walk's data duration of 11 is refused, so the pose is unchanged.
    anim->gotoAndPlay(11);  // equal to the duration
    EXPECT_FLOAT_EQ(bodyX(), before);
    // gotoAndPause poses frame 5 at once and pauses, so the steps after it leave x at 50.
    anim->gotoAndPause(5);
    EXPECT_NEAR(bodyX(), 50.0f, 1e-3f);
    EXPECT_TRUE(anim->getIsPause());
    step(armature, 3);
    EXPECT_NEAR(bodyX(), 50.0f, 1e-3f);
    // No frame events while jumping.
    EXPECT_TRUE(log.frames.empty());
}

TEST_F(ArmatureAnimationTest, SpeedScaleMultipliesTheMovementScale) {
    walk->scale = 0.5f;
    CCArmatureAnimation* anim = armature->getAnimation();
    anim->play("walk", 0, -1, 1);
    anim->setSpeedScale(2.0f);
    // Movement scale 0.5 × speed scale 2 = 1.0, and the bone's tween gets the same product.
    EXPECT_FLOAT_EQ(anim->getProcessScale(), 1.0f);
    EXPECT_FLOAT_EQ(armature->getBone("body")->getTween()->getProcessScale(), 1.0f);
}

TEST_F(ArmatureAnimationTest, AZeroDurationMovementPosesOnceAndStays) {
    CCMovementData* pose = addMovement(animation, "pose", 0, false);
    // A single key at frame 0 with x 77.
    addTrack(pose, "body", {{0, 77}});
    CCArmatureAnimation* anim = armature->getAnimation();
    anim->play("pose", 0, -1, -1);
    // Duration 0 selects AnimationSingleFrame. The pose is applied by play, and the animation
    // keeps playing without emitting movement events.
    EXPECT_EQ(anim->getLoopType(), AnimationSingleFrame);
    EXPECT_NEAR(bodyX(), 77.0f, 1e-3f);
    step(armature, 5);
    EXPECT_TRUE(anim->getIsPlaying());
    EXPECT_TRUE(log.movements.empty());
}

TEST_F(ArmatureAnimationTest, StopCompletesTheTweens) {
    CCArmatureAnimation* anim = armature->getAnimation();
    anim->play("walk", 0, -1, 1);
    // Two tweens because walk has tracks for body and arm only; tail has none.
    EXPECT_EQ(anim->getTweenList()->count(), 2u);
    anim->stop();
    EXPECT_EQ(anim->getTweenList()->count(), 0u);
    EXPECT_TRUE(armature->getBone("body")->getTween()->getIsComplete());
    EXPECT_EQ(anim->getCurrentMovementID(), "");
}

TEST_F(ArmatureAnimationTest, TheArmatureKeepsItsDataWhenTheRegistryDropsIt) {
    // The registry records are removed before play, yet the armature still plays walk from the
    // data it already holds.
    CCArmatureDataManager::shared()->removeArmatureData("hero");
    CCArmatureDataManager::shared()->removeAnimationData("hero");
    armature->getAnimation()->play("walk", 0, 10, 1);
    step(armature, 3);
    EXPECT_NEAR(bodyX(), 30.0f, 1e-3f);
    EXPECT_EQ(armature->getArmatureData()->name, "hero");
}

}  // namespace
}  // namespace armature_test
