/*
 * Tests the skeleton animation runtime against one skeleton read from JSON text over the
 * three-region atlas, with page textures faked by FakePageTextures. Single animations are applied
 * directly to the skeleton's root bone and slot, always after resetting to the setup pose, because
 * a timeline leaves untouched whatever it does not key at that time. Curve timelines are also
 * built and queried by hand. AnimationState and AnimationStateData are then driven through mix
 * durations, crossfades, queued entries with delays, and clearing, reading the state's fields
 * between updates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SkeletonTestSupport.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

namespace skeleton_test {
namespace {

// Each animation exercises one behaviour on the single bone or slot; the root bone's setup
// rotation is 0 and slot s starts with the red attachment.
const char* const kAnimations = R"({
 "bones":[{"name":"root","rotation":0}],
 "slots":[{"name":"s","bone":"root","attachment":"red"}],
 "skins":{"default":{"s":{"red":{},"green":{}}}},
 "animations":{
  "walk":{"bones":{"root":{"translate":[{"time":0,"x":0},{"time":1,"x":10}]}}},
  "run":{"bones":{"root":{"translate":[{"time":0,"x":100},{"time":1,"x":100}]}}},
  "loop2":{"bones":{"root":{"translate":[{"time":0,"x":0},{"time":2,"x":20}]}}},
  "instant":{"bones":{"root":{"translate":[{"time":0,"x":7}]}}},
  "spin":{"bones":{"root":{"rotate":[{"time":0,"angle":170},{"time":1,"angle":-170}]}}},
  "grow":{"bones":{"root":{"scale":[{"time":0,"x":1,"y":1},{"time":1,"x":2,"y":2},{"time":2,"x":0,"y":0}]}}},
  "step":{"bones":{"root":{"translate":[{"time":0,"x":0,"curve":"stepped"},{"time":1,"x":10}]}}},
  "late":{"bones":{"root":{"translate":[{"time":1,"x":5}],"rotate":[{"time":0,"angle":30}]}}},
  "swap":{"slots":{"s":{"attachment":[{"time":0.5,"name":null},{"time":1,"name":"green"}],
                        "color":[{"time":0,"color":"ffffffff"},{"time":1,"color":"00000000"}]}}}}})";

struct SkeletonDeleter {
    void operator()(Skeleton* skeleton) const { Skeleton_dispose(skeleton); }
};

class SkeletonAnimation : public ::testing::Test {
protected:
    // `textures` is declared first, so its hooks are installed before the atlas is read and its
    // page size is applied.
    void SetUp() override {
        atlas = readAtlas(kThreeRegionAtlas);
        ASSERT_NE(atlas, nullptr);
        Reader reader(atlas.get());
        data = reader.read(kAnimations);
        ASSERT_NE(data, nullptr) << reader.error;
        skeleton.reset(Skeleton_create(data.get()));
        stateData = AnimationStateData_create(data.get());
        state = AnimationState_create(stateData);
    }
    // The state is disposed before the state data it was created from. The members declared as
    // smart pointers are destroyed afterwards in reverse order: skeleton, data, atlas, then
    // `textures`, which resets the hooks.
    void TearDown() override {
        AnimationState_dispose(state);
        AnimationStateData_dispose(stateData);
    }

    Animation* animation(const char* name) { return SkeletonData_findAnimation(data.get(), name); }
    Bone* root() { return skeleton->root; }
    // Applies the animation to the setup pose at a time.
    void applyAt(const char* name, float time, bool loop = false) {
        // Resetting first makes each apply start from the setup pose, so no earlier case leaks
        // into the next.
        Skeleton_setToSetupPose(skeleton.get());
        Animation_apply(animation(name), skeleton.get(), time, loop);
    }

    FakePageTextures textures;
    AtlasPtr atlas;
    SkeletonDataPtr data;
    std::unique_ptr<Skeleton, SkeletonDeleter> skeleton;
    AnimationStateData* stateData = nullptr;
    AnimationState* state = nullptr;
};

TEST_F(SkeletonAnimation, KeyFramesInterpolateHoldAndWrap) {
    struct Case {
        const char* animation;
        float time;
        bool loop;
        float x, rotation, scale;
    };
    // Worked values: loop2 looped at 5 wraps to 5 mod 2 = 1, halfway from 0 to 20, giving 10. For
    // spin, 170 to -170 is a change of -340, taken as +20, so 0.5 gives 180 and 0.25 gives 175.
    const Case cases[] = {
        {"walk", 0.25f, false, 2.5f, 0, 1},
        {"walk", 3, false, 10, 0, 1},  // past the end: the last frame
        {"walk", -1, false, 0, 0, 1},  // before the first frame: untouched
        {"loop2", 5, true, 10, 0, 1},  // duration 2: time 1
        {"loop2", 5, false, 20, 0, 1},
        {"instant", 5, true, 7, 0, 1},     // duration 0: the time is used unwrapped
        {"spin", 0.5f, false, 0, 180, 1},  // 170 -> -170 turns through 180
        {"spin", 0.25f, false, 0, 175, 1},
        {"grow", 0, false, 0, 0, 1},      // a key of 1 is the setup scale
        {"grow", 1, false, 0, 0, 2},      // 2 is setup + 1
        {"grow", 2, false, 0, 0, 0},      // 0 is setup - 1
        {"step", 0.99f, false, 0, 0, 1},  // stepped: held until the next frame time
        {"step", 1, false, 10, 0, 1},
        {"late", 0.5f, false, 0, 30, 1},  // translate not yet started, rotate applies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << " at " << c.time);
        applyAt(c.animation, c.time, c.loop);
        EXPECT_NEAR(root()->x, c.x, 1e-4f);
        EXPECT_NEAR(root()->rotation, c.rotation, 1e-4f);
        EXPECT_NEAR(root()->scaleX, c.scale, 1e-4f);
        EXPECT_NEAR(root()->scaleY, c.scale, 1e-4f);
    }
    EXPECT_FLOAT_EQ(animation("loop2")->duration, 2);
    EXPECT_FLOAT_EQ(animation("instant")->duration, 0);
}

TEST_F(SkeletonAnimation, KeyTimesThatAreNotNumbersApplyNoFrame) {
    // jsoncpp reads "0e999990" as NaN. A one-key timeline at such a time once searched forever.
    Reader reader(atlas.get());
    // Every timeline type gets a single key at the non-numeric time, so the frame search of each
    // type is exercised.
    SkeletonDataPtr odd(reader.read(R"({"bones":[{"name":"root","rotation":5}],
     "slots":[{"name":"s","bone":"root","attachment":"red"}],
     "skins":{"default":{"s":{"red":{},"green":{}}}},
     "animations":{"nan":{
      "bones":{"root":{"rotate":[{"time":0e999990,"angle":90}],"translate":[{"time":0e999990,"x":3}],
                       "scale":[{"time":0e999990,"x":2,"y":2}]}},
      "slots":{"s":{"attachment":[{"time":0e999990,"name":"green"}],
                    "color":[{"time":0e999990,"color":"00000000"}]}}}}})"));
    ASSERT_NE(odd, nullptr) << reader.error;
    std::unique_ptr<Skeleton, SkeletonDeleter> posed(Skeleton_create(odd.get()));
    Animation* nan = SkeletonData_findAnimation(odd.get(), "nan");
    ASSERT_NE(nan, nullptr);
    // The times lie before, at and after 0, and every one must leave the setup rotation 5, x 0 and
    // scale 1.
    for (float time : {-1.0f, 0.0f, 1.0f}) {
        Skeleton_setToSetupPose(posed.get());
        Animation_apply(nan, posed.get(), time, false);
        EXPECT_FLOAT_EQ(posed->root->rotation, 5.0f) << time;
        EXPECT_FLOAT_EQ(posed->root->x, 0.0f) << time;
        EXPECT_FLOAT_EQ(posed->root->scaleX, 1.0f) << time;
    }
}

TEST_F(SkeletonAnimation, SlotTimelinesSetAttachmentsAndColours) {
    Slot* slot = skeleton->slots[0];
    Attachment* red = slot->attachment;
    ASSERT_NE(red, nullptr);
    // The colour keys run alpha from 1 to 0 over one second, so alpha is 0.75 at 0.25, while the
    // attachment key at 0.5 is still ahead and red stays.
    applyAt("swap", 0.25f);
    EXPECT_EQ(slot->attachment, red);
    EXPECT_NEAR(slot->a, 0.75f, 1e-5f);
    applyAt("swap", 0.5f);
    EXPECT_EQ(slot->attachment, nullptr);  // a null name empties the slot at its time
    applyAt("swap", 2);
    // Past the last key, the green attachment and the final colour of 0 hold.
    EXPECT_EQ(slot->attachment, Skin_getAttachment(data->defaultSkin, 0, "green"));
    EXPECT_FLOAT_EQ(slot->r, 0);

    Skeleton_setToSetupPose(skeleton.get());
    // At 0.5 the red channel's key value is 0.5 and its setup value is 1, so a mix weight of 0.5
    // gives 1 + (0.5 - 1) * 0.5 = 0.75.
    Animation_mix(animation("swap"), skeleton.get(), 0.5f, false, 0.5f);
    EXPECT_NEAR(slot->r, 0.75f, 1e-5f);  // halfway towards the key value 0.5
}

TEST_F(SkeletonAnimation, BezierCurvesAndTheirTable) {
    // Three frames leave curve entries for frames 0 and 1 only; frame 2 is the last frame.
    RotateTimeline* timeline = RotateTimeline_create(3);
    ASSERT_NE(timeline, nullptr);
    CurveTimeline* curve = &timeline->super;
    // Control points (0, 0) and (1, 1) lie on the diagonal, so the curve percent equals the linear
    // percent.
    CurveTimeline_setCurve(curve, 0, 0, 0, 1, 1);
    CurveTimeline_setCurve(curve, 1, 1, 0, 1, 0);
    for (float p : {0.1f, 0.37f, 0.5f, 0.9f})
        EXPECT_NEAR(CurveTimeline_getCurvePercent(curve, 0, p), p, 1e-5f);
    // Control points (1, 0) and (1, 0) give a slow start, about 0.0093 at the halfway point.
    EXPECT_NEAR(CurveTimeline_getCurvePercent(curve, 1, 0.5f), 0.0093f, 1e-4f);
    CurveTimeline_setStepped(curve, 1);
    EXPECT_EQ(CurveTimeline_getCurvePercent(curve, 1, 0.9f), 0);
    CurveTimeline_setLinear(curve, 1);
    EXPECT_EQ(CurveTimeline_getCurvePercent(curve, 1, 0.9f), 0.9f);
    // The last frame has no gap after it; curve calls for it are ignored rather than written past the table.
    CurveTimeline_setStepped(curve, 2);
    CurveTimeline_setCurve(curve, 2, 1, 0, 1, 0);
    EXPECT_EQ(CurveTimeline_getCurvePercent(curve, 2, 0.4f), 0.4f);
    // The rotate timeline is freed through the Timeline inside its CurveTimeline.
    Timeline_dispose(&curve->super);

    // A timeline needs a last frame.
    EXPECT_EQ(RotateTimeline_create(0), nullptr);
    EXPECT_EQ(TranslateTimeline_create(-1), nullptr);
    EXPECT_EQ(ColorTimeline_create(0), nullptr);
    EXPECT_EQ(AttachmentTimeline_create(0), nullptr);
}

TEST_F(SkeletonAnimation, MixesAndQueues) {
    AnimationStateData_setMixByName(stateData, "walk", "run", 0.1f);
    AnimationStateData_setMixByName(stateData, "walk", "run", 0.2f);   // replaces
    AnimationStateData_setMixByName(stateData, "walk", "nothing", 5);  // ignored
    // Only the later duration for walk to run is kept; the pair involving the unknown name was not
    // recorded.
    EXPECT_FLOAT_EQ(AnimationStateData_getMix(stateData, animation("walk"), animation("run")), 0.2f);
    EXPECT_FLOAT_EQ(AnimationStateData_getMix(stateData, animation("run"), animation("walk")), 0);
    EXPECT_FLOAT_EQ(AnimationStateData_getMix(stateData, animation("walk"), animation("walk")), 0);

    // Switching while walk plays at 0.7: walk goes on from 0.7 at full weight while run fades in.
    AnimationState_setAnimationByName(state, "walk", false);
    AnimationState_update(state, 0.7f);
    // Setting run while walk plays makes walk the previous animation for the crossfade.
    AnimationState_setAnimationByName(state, "run", false);
    EXPECT_EQ(state->previous, animation("walk"));
    AnimationState_update(state, 0.1f);
    Skeleton_setToSetupPose(skeleton.get());
    AnimationState_apply(state, skeleton.get());
    // Walk is at 0.8, so its x is 8; the mix has run 0.1 of 0.2 seconds, a weight of 0.5 on run's
    // 100.
    EXPECT_NEAR(root()->x, 8 + (100 - 8) * 0.5f, 1e-3f);
    AnimationState_update(state, 0.15f);
    Skeleton_setToSetupPose(skeleton.get());
    AnimationState_apply(state, skeleton.get());
    // The mix time of 0.25 has passed the 0.2 duration, so the previous animation is dropped and
    // only run applies.
    EXPECT_NEAR(root()->x, 100, 1e-3f);
    EXPECT_EQ(state->previous, nullptr);
    EXPECT_FALSE(AnimationState_isComplete(state));
    AnimationState_update(state, 1);
    // Run's time reaches 1.25, past its duration of 1, so the state reports completion.
    EXPECT_TRUE(AnimationState_isComplete(state));

    // Queued with delay 0 after walk (duration 1, mix 0.2): run starts when walk reaches 0.8.
    AnimationState_setAnimationByName(state, "walk", false);
    // A delay of 0 after walk becomes walk's duration less the walk-to-run mix, 1 - 0.2 = 0.8.
    AnimationState_addAnimationByName(state, "run", false, 0);
    AnimationState_addAnimationByName(state, "walk", true, 0.5f);
    AnimationState_update(state, 0.79f);
    EXPECT_EQ(state->animation, animation("walk"));
    AnimationState_update(state, 0.02f);
    EXPECT_EQ(state->animation, animation("run"));
    EXPECT_EQ(state->previous, animation("walk"));
    // Run starts at time 0, not at the 0.01 by which the update passed the start point.
    EXPECT_FLOAT_EQ(state->time, 0);
    // Each delay counts from the start of the animation before it; at most one entry starts per update.
    AnimationState_update(state, 5);
    EXPECT_EQ(state->animation, animation("walk"));
    EXPECT_TRUE(state->loop);
    EXPECT_EQ(state->queue, nullptr);

    // Setting an animation empties the queue; clearing stops everything.
    AnimationState_addAnimationByName(state, "run", false, 1);
    AnimationState_setAnimationByName(state, "spin", false);
    EXPECT_EQ(state->queue, nullptr);
    AnimationState_addAnimationByName(state, "run", false, 1);
    AnimationState_clearAnimation(state);
    EXPECT_EQ(state->animation, nullptr);
    EXPECT_EQ(state->queue, nullptr);
    EXPECT_TRUE(AnimationState_isComplete(state));
    AnimationState_apply(state, skeleton.get());  // nothing playing: nothing happens

    // Nothing to follow: a delay of 0 or less becomes 0.
    AnimationState_addAnimationByName(state, "walk", false, -3);
    EXPECT_FLOAT_EQ(state->queue->delay, 0);
    // An unknown name leaves nothing playing rather than keeping spin.
    AnimationState_setAnimationByName(state, "unknown", false);
    EXPECT_EQ(state->animation, nullptr);
}

}  // namespace
}  // namespace skeleton_test
