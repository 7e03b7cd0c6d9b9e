// Playing skeleton animations: mix durations between pairs of animations, and a state that plays one
// animation, cross-fades on a switch and starts queued animations after their delays.
#pragma once

namespace tarra {
namespace extension {

struct Animation;
struct Skeleton;
struct SkeletonData;

struct MixToEntry {
    Animation* animation;
    float duration;
    MixToEntry* next;
};

struct MixFromEntry {
    Animation* animation;
    MixToEntry* toEntries;
    MixFromEntry* next;
};

struct AnimationStateData {
    SkeletonData* skeletonData;  // not owned
    MixFromEntry* entries;
};

AnimationStateData* AnimationStateData_create(SkeletonData* skeletonData);
void AnimationStateData_dispose(AnimationStateData* self);
void AnimationStateData_setMixByName(AnimationStateData* self, const char* fromName, const char* toName,
                                     float duration);
void AnimationStateData_setMix(AnimationStateData* self, Animation* from, Animation* to, float duration);
// 0 for a pair without a mix.
float AnimationStateData_getMix(const AnimationStateData* self, const Animation* from, const Animation* to);

struct QueueEntry {
    Animation* animation;
    int loop;
    float delay;
    QueueEntry* next;
};

struct AnimationState {
    AnimationStateData* data;  // not owned
    Animation* animation;
    float time;
    int loop;
    Animation* previous;
    float previousTime;
    int previousLoop;
    float mixTime;
    float mixDuration;
    QueueEntry* queue;
};

AnimationState* AnimationState_create(AnimationStateData* data);
void AnimationState_dispose(AnimationState* self);
void AnimationState_update(AnimationState* self, float delta);
void AnimationState_apply(AnimationState* self, Skeleton* skeleton);
void AnimationState_setAnimationByName(AnimationState* self, const char* animationName, int loop);
void AnimationState_setAnimation(AnimationState* self, Animation* animation, int loop);
// A delay of 0 or less counts back from the end of the animation it follows, less their mix.
void AnimationState_addAnimationByName(AnimationState* self, const char* animationName, int loop,
                                       float delay);
void AnimationState_addAnimation(AnimationState* self, Animation* animation, int loop, float delay);
void AnimationState_clearAnimation(AnimationState* self);
int AnimationState_isComplete(const AnimationState* self);

}  // namespace extension
}  // namespace tarra
