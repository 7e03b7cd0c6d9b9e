/*
 * Keeps mix durations in a two-level list, keyed first by the animation played before and then by
 * the one after, and runs a player that reads them. AnimationState_update advances the clocks.
 * Once the current animation's time reaches the delay of the head queue entry, it starts that
 * entry. On any switch, the outgoing animation is kept as previous when the pair has a mix above
 * 0. AnimationState_apply poses the skeleton with that previous animation at its own time, then
 * blends the current one over it by the fraction of the mix that has elapsed. Update therefore
 * moves the times that apply reads.
 */
#include "skeleton/AnimationState.h"

#include "skeleton/Animation.h"
#include "skeleton/RuntimeHooks.h"
#include "skeleton/SkeletonData.h"

namespace tarra {
namespace extension {

namespace {
// Frees only the queue entries; the animations they point at are left alone. Runs before a new
// animation replaces the queue, and on dispose.
void clearQueue(AnimationState* self) {
    for (QueueEntry* entry = self->queue; entry;) {
        QueueEntry* next = entry->next;
        Memory_free(entry);
        entry = next;
    }
    self->queue = nullptr;
}

// Makes the animation current from time 0. The outgoing animation becomes previous, keeping its
// own time and loop flag for the cross-fade, only when both animations and the mix data exist and
// the pair's mix is above 0; otherwise the change is immediate. Example: with a mix of 0.25 from
// walk to run, walk keeps playing at its time while run starts at 0. A null animation ends
// playback with no fade.
void switchTo(AnimationState* self, Animation* animation, int loop) {
    self->previous = nullptr;
    if (animation && self->animation && self->data) {
        self->mixDuration = AnimationStateData_getMix(self->data, self->animation, animation);
        if (self->mixDuration > 0) {
            self->mixTime = 0;
            self->previous = self->animation;
            self->previousTime = self->time;
            self->previousLoop = self->loop;
        }
    }
    self->animation = animation;
    self->loop = loop;
    self->time = 0;
}

// Null when the name, the mix data or its skeleton data is missing, or when no animation has the
// name. Callers pass that null on, so an unknown name clears the current animation or queues an
// empty entry.
Animation* findAnimation(const AnimationState* self, const char* name) {
    if (!name || !self->data || !self->data->skeletonData) return nullptr;
    return SkeletonData_findAnimation(self->data->skeletonData, name);
}
}  // namespace

AnimationStateData* AnimationStateData_create(SkeletonData* skeletonData) {
    AnimationStateData* self = Memory_newRecord<AnimationStateData>();
    if (self) self->skeletonData = skeletonData;
    return self;
}

// Frees both list levels; the skeleton data and the animations are not owned and stay.
void AnimationStateData_dispose(AnimationStateData* self) {
    if (!self) return;
    for (MixFromEntry* from = self->entries; from;) {
        MixFromEntry* nextFrom = from->next;
        for (MixToEntry* to = from->toEntries; to;) {
            MixToEntry* nextTo = to->next;
            Memory_free(to);
            to = nextTo;
        }
        Memory_free(from);
        from = nextFrom;
    }
    Memory_free(self);
}

void AnimationStateData_setMixByName(AnimationStateData* self, const char* fromName, const char* toName,
                                     float duration) {
    // Does nothing unless both names resolve in the skeleton data.
    if (!fromName || !toName || !self->skeletonData) return;
    Animation* from = SkeletonData_findAnimation(self->skeletonData, fromName);
    Animation* to = SkeletonData_findAnimation(self->skeletonData, toName);
    if (from && to) AnimationStateData_setMix(self, from, to, duration);
}

// Finds or prepends the entry for from, then finds or prepends its entry for to, so each pair
// appears once and a later call for the same pair only replaces the duration. A failed allocation
// returns early; a from entry already added stays, with no target.
void AnimationStateData_setMix(AnimationStateData* self, Animation* from, Animation* to, float duration) {
    MixFromEntry* fromEntry = self->entries;
    while (fromEntry && fromEntry->animation != from) fromEntry = fromEntry->next;
    if (!fromEntry) {
        fromEntry = Memory_newRecord<MixFromEntry>();
        if (!fromEntry) return;
        fromEntry->animation = from;
        fromEntry->next = self->entries;
        self->entries = fromEntry;
    }
    MixToEntry* toEntry = fromEntry->toEntries;
    while (toEntry && toEntry->animation != to) toEntry = toEntry->next;
    if (!toEntry) {
        toEntry = Memory_newRecord<MixToEntry>();
        if (!toEntry) return;
        toEntry->animation = to;
        toEntry->next = fromEntry->toEntries;
        fromEntry->toEntries = toEntry;
    }
    toEntry->duration = duration;
}

float AnimationStateData_getMix(const AnimationStateData* self, const Animation* from, const Animation* to) {
    for (const MixFromEntry* fromEntry = self->entries; fromEntry; fromEntry = fromEntry->next) {
        if (fromEntry->animation != from) continue;
        for (const MixToEntry* toEntry = fromEntry->toEntries; toEntry; toEntry = toEntry->next) {
            if (toEntry->animation == to) return toEntry->duration;
        }
        // setMix keeps one entry per from animation, so the first match decides: a target missing
        // there means no mix.
        return 0;
    }
    return 0;
}

AnimationState* AnimationState_create(AnimationStateData* data) {
    AnimationState* self = Memory_newRecord<AnimationState>();
    if (self) self->data = data;
    return self;
}

void AnimationState_dispose(AnimationState* self) {
    if (!self) return;
    clearQueue(self);
    Memory_free(self);
}

// All three clocks advance together, even when nothing is mixing; switchTo resets the ones it
// uses. At most one queued entry starts per call. Its delay is compared with the current
// animation's time, which switchTo resets to 0, so each delay counts from the start of the
// animation before it. Example: an entry with delay 1.7 starts on the first update that takes time
// to 1.7 or more.
void AnimationState_update(AnimationState* self, float delta) {
    self->time += delta;
    self->previousTime += delta;
    self->mixTime += delta;
    QueueEntry* entry = self->queue;
    if (entry && self->time >= entry->delay) {
        self->queue = entry->next;
        switchTo(self, entry->animation, entry->loop);
        Memory_free(entry);
    }
}

void AnimationState_apply(AnimationState* self, Skeleton* skeleton) {
    if (!self->animation) return;
    if (!self->previous) {
        Animation_apply(self->animation, skeleton, self->time, self->loop);
        return;
    }
    // The previous animation poses the skeleton first at its own time, and the current one is then
    // blended over it.
    Animation_apply(self->previous, skeleton, self->previousTime, self->previousLoop);
    // switchTo sets previous only with mixDuration above 0, so the division is defined. Example:
    // mixTime 0.1 of 0.4 gives alpha 0.25.
    float alpha = self->mixTime / self->mixDuration;
    // When the fade is complete the previous animation is dropped; this frame still blends at full
    // weight, and later frames take the plain apply path.
    if (alpha >= 1) {
        alpha = 1;
        self->previous = nullptr;
    }
    Animation_mix(self->animation, skeleton, self->time, self->loop, alpha);
}

void AnimationState_setAnimationByName(AnimationState* self, const char* animationName, int loop) {
    AnimationState_setAnimation(self, findAnimation(self, animationName), loop);
}

void AnimationState_setAnimation(AnimationState* self, Animation* animation, int loop) {
    // Discards the queue so that no queued entry replaces the animation set here.
    clearQueue(self);
    switchTo(self, animation, loop);
}

void AnimationState_addAnimationByName(AnimationState* self, const char* animationName, int loop,
                                       float delay) {
    AnimationState_addAnimation(self, findAnimation(self, animationName), loop, delay);
}

void AnimationState_addAnimation(AnimationState* self, Animation* animation, int loop, float delay) {
    QueueEntry* entry = Memory_newRecord<QueueEntry>();
    if (!entry) return;
    entry->animation = animation;
    entry->loop = loop;

    // The new entry follows the last queued entry, or the current animation when the queue is
    // empty. The duration and mix of the animation it follows set its default start.
    Animation* followed = self->animation;
    if (self->queue) {
        QueueEntry* last = self->queue;
        while (last->next) last = last->next;
        followed = last->animation;
        last->next = entry;
    } else {
        self->queue = entry;
    }
    // Example: after a 2-second animation with a mix of 0.3, a delay of 0 gives 1.7 and a delay of
    // -0.5 gives 1.2. With nothing to follow, the entry starts on the next update.
    if (delay <= 0) {
        if (followed) {
            const float mix = self->data ? AnimationStateData_getMix(self->data, followed, animation) : 0;
            delay = followed->duration - mix + delay;
        } else {
            delay = 0;
        }
    }
    entry->delay = delay;
}

void AnimationState_clearAnimation(AnimationState* self) {
    self->previous = nullptr;
    self->animation = nullptr;
    clearQueue(self);
}

int AnimationState_isComplete(const AnimationState* self) {
    // True when there is no animation. A looping animation also reports complete once its time
    // passes the duration, because time is never wrapped.
    return !self->animation || self->time >= self->animation->duration;
}

}  // namespace extension
}  // namespace tarra
