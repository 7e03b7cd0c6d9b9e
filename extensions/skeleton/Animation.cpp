/*
 * Keyframe animation for a skeleton, built from C-style timeline records. Each timeline holds
 * function-pointer apply and dispose hooks plus a flat float array of frames. Each frame is a time
 * followed by its values: one for rotation, two for translate and scale, four for colour, and none
 * for attachments, whose names sit in a parallel array. Applying finds the frames around the time
 * with a binary search, eases the fraction through the gap's curve, and writes or blends the
 * result into a bone or slot. An Animation owns a fixed-capacity array of timelines; callers
 * create it, add timelines, fill frames in ascending time, and dispose it.
 */
#include "skeleton/Animation.h"

#include <cmath>

#include "skeleton/RuntimeHooks.h"
#include "skeleton/Skeleton.h"

namespace tarra {
namespace extension {

namespace {
// Each Bezier gap is sampled as 10 segments and stored as 6 forward-difference floats.
constexpr int kBezierSegments = 10;
constexpr int kBezierSize = 6;

// Brings an angle into -180..180. Huge values are reduced first so the loops stay short.
float wrapAngle(float amount) {
    // For example, 370 becomes 10 and -190 becomes 170.
    if (std::fabs(amount) > 3600.0f) amount = std::fmod(amount, 360.0f);
    while (amount > 180) amount -= 360;
    while (amount < -180) amount += 360;
    return amount;
}

// Limits to 0..1; NaN (frames out of time order) becomes 0.
float clampPercent(float percent) { return percent >= 0 ? (percent <= 1 ? percent : 1) : 0; }

// Index (in floats) of the first frame whose time is greater than the target; the target lies between
// the first and the last frame time.
int binarySearch(const float* values, int valuesLength, float target, int step) {
    // Take times 0,1,2,3 with step 2 (8 floats): high starts at 2, and for target 1.5 the loop
    // settles on low = high = 1 and returns 4, the index of time 2. With only two frames high is
    // 0, and the second frame is returned at once.
    int low = 0;
    int high = valuesLength / step - 2;
    if (high == 0) return step;
    int current = high >> 1;
    for (;;) {
        if (values[(current + 1) * step] <= target) {
            low = current + 1;
        } else {
            high = current;
        }
        if (low == high) return (low + 1) * step;
        current = (low + high) >> 1;
    }
}

void disposeBaseTimeline(Timeline* timeline) {
    BaseTimeline* self = reinterpret_cast<BaseTimeline*>(timeline);
    // Frees the curves, frames and record; also used to undo a half-built timeline.
    Memory_free(self->super.curves);
    Memory_free(self->frames);
    Memory_free(self);
}

// The percent between the frame before frameIndex and the one at it, eased by the gap's curve.
float framePercent(const BaseTimeline* self, int frameIndex, int frameSize, float time) {
    const float* frames = self->frames;
    const float frameTime = frames[frameIndex];
    // This is the fraction of the way from the earlier frame to this one. With earlier time 1,
    // this time 2 and time 1.25, it is 1 - (-0.75)/(-1) = 0.25. The gap index is
    // frameIndex/frameSize - 1, for example 4/2 - 1 = 1.
    const float percent = clampPercent(1 - (time - frameTime) / (frames[frameIndex - frameSize] - frameTime));
    return CurveTimeline_getCurvePercent(&self->super, frameIndex / frameSize - 1, percent);
}

void rotateApply(const Timeline* timeline, Skeleton* skeleton, float time, float alpha) {
    const BaseTimeline* self = reinterpret_cast<const BaseTimeline*>(timeline);
    const float* frames = self->frames;
    const int length = self->framesLength;
    if (!(time >= frames[0])) return;  // also when a time is NaN: no frame applies
    Bone* bone = skeleton->bones[self->boneIndex];
    // Past the last frame, the bone turns toward its setup rotation plus the last key.
    if (time >= frames[length - 2]) {
        const float amount = wrapAngle(bone->data->rotation + frames[length - 1] - bone->rotation);
        bone->rotation += amount * alpha;
        return;
    }
    const int frameIndex = binarySearch(frames, length, time, 2);
    const float lastFrameValue = frames[frameIndex - 1];
    const float percent = framePercent(self, frameIndex, 2, time);
    // Wrapping the step makes the key go the short way: 170 to -170 is a step of 20, so halfway
    // gives 180, not 0.
    const float step = wrapAngle(frames[frameIndex + 1] - lastFrameValue);
    // The remaining difference from the current rotation is wrapped too, then scaled by alpha for
    // blending.
    const float amount = wrapAngle(bone->data->rotation + (lastFrameValue + step * percent) - bone->rotation);
    bone->rotation += amount * alpha;
}

// The translate or scale key value at the time, in *x and *y; false before the first frame.
bool pairValueAt(const BaseTimeline* self, float time, float* x, float* y) {
    const float* frames = self->frames;
    const int length = self->framesLength;
    if (!(time >= frames[0])) return false;  // also when a time is NaN
    // frames[length-3] is the last frame's time.
    if (time >= frames[length - 3]) {
        *x = frames[length - 2];
        *y = frames[length - 1];
        return true;
    }
    const int frameIndex = binarySearch(frames, length, time, 3);
    const float lastX = frames[frameIndex - 2];
    const float lastY = frames[frameIndex - 1];
    const float percent = framePercent(self, frameIndex, 3, time);
    *x = lastX + (frames[frameIndex + 1] - lastX) * percent;
    *y = lastY + (frames[frameIndex + 2] - lastY) * percent;
    return true;
}

void translateApply(const Timeline* timeline, Skeleton* skeleton, float time, float alpha) {
    const BaseTimeline* self = reinterpret_cast<const BaseTimeline*>(timeline);
    float x, y;
    if (!pairValueAt(self, time, &x, &y)) return;
    Bone* bone = skeleton->bones[self->boneIndex];
    // Keys are offsets from the setup pose; alpha 1 sets the bone exactly, while 0.5 moves it
    // halfway.
    bone->x += (bone->data->x + x - bone->x) * alpha;
    bone->y += (bone->data->y + y - bone->y) * alpha;
}

void scaleApply(const Timeline* timeline, Skeleton* skeleton, float time, float alpha) {
    const BaseTimeline* self = reinterpret_cast<const BaseTimeline*>(timeline);
    float x, y;
    if (!pairValueAt(self, time, &x, &y)) return;
    Bone* bone = skeleton->bones[self->boneIndex];
    // Scale keys are relative to 1: setup 2 with key 1 stays 2, and key 1.5 targets 2.5.
    bone->scaleX += (bone->data->scaleX - 1 + x - bone->scaleX) * alpha;
    bone->scaleY += (bone->data->scaleY - 1 + y - bone->scaleY) * alpha;
}

void colorApply(const Timeline* timeline, Skeleton* skeleton, float time, float alpha) {
    const BaseTimeline* self = reinterpret_cast<const BaseTimeline*>(timeline);
    const float* frames = self->frames;
    const int length = self->framesLength;
    if (!(time >= frames[0])) return;  // also when a time is NaN: no frame applies
    Slot* slot = skeleton->slots[self->slotIndex];
    // Past the last frame, the colour is written outright, whatever alpha is.
    if (time >= frames[length - 5]) {
        slot->r = frames[length - 4];
        slot->g = frames[length - 3];
        slot->b = frames[length - 2];
        slot->a = frames[length - 1];
        return;
    }
    const int frameIndex = binarySearch(frames, length, time, 5);
    const float percent = framePercent(self, frameIndex, 5, time);
    float value[4];
    for (int i = 0; i < 4; ++i) {
        const float last = frames[frameIndex - 4 + i];
        value[i] = last + (frames[frameIndex + 1 + i] - last) * percent;
    }
    float* channels[4] = {&slot->r, &slot->g, &slot->b, &slot->a};
    for (int i = 0; i < 4; ++i) {
        // An alpha below 1 blends each channel toward the key; otherwise the key replaces it.
        if (alpha < 1) {
            *channels[i] += (value[i] - *channels[i]) * alpha;
        } else {
            *channels[i] = value[i];
        }
    }
}

BaseTimeline* createBaseTimeline(int frameCount, int frameSize,
                                 void (*apply)(const Timeline*, Skeleton*, float, float)) {
    // Fewer than one frame yields no timeline.
    if (frameCount < 1) return nullptr;
    BaseTimeline* self = Memory_newRecord<BaseTimeline>();
    if (!self) return nullptr;
    self->super.super.apply = apply;
    self->super.super.dispose = disposeBaseTimeline;
    self->super.gapCount = frameCount - 1;
    // Six floats per gap plus one, so a one-frame timeline with no gaps still requests a nonzero
    // block. Zeroed memory marks every gap linear.
    self->super.curves = static_cast<float*>(
        Memory_calloc(static_cast<size_t>(frameCount - 1) * kBezierSize + 1, sizeof(float)));
    self->framesLength = frameCount * frameSize;
    self->frames = static_cast<float*>(Memory_calloc(static_cast<size_t>(self->framesLength), sizeof(float)));
    if (!self->super.curves || !self->frames) {
        disposeBaseTimeline(&self->super.super);
        return nullptr;
    }
    return self;
}

void attachmentApply(const Timeline* timeline, Skeleton* skeleton, float time, float /*alpha*/) {
    const AttachmentTimeline* self = reinterpret_cast<const AttachmentTimeline*>(timeline);
    const float* frames = self->frames;
    if (!(time >= frames[0])) return;  // also when a time is NaN: no frame applies
    // Attachment frames are one float each, so the search result minus one is the frame in effect:
    // times 0,1,2 and time 1.5 give index 1.
    const int frameIndex = time >= frames[self->framesLength - 1]
                               ? self->framesLength - 1
                               : binarySearch(frames, self->framesLength, time, 1) - 1;
    const char* name = self->attachmentNames[frameIndex];
    // A null name clears the slot's attachment; alpha is ignored because attachments switch
    // outright.
    Slot_setAttachment(skeleton->slots[self->slotIndex],
                       name ? Skeleton_getAttachmentForSlotIndex(skeleton, self->slotIndex, name) : nullptr);
}

void disposeAttachmentTimeline(Timeline* timeline) {
    AttachmentTimeline* self = reinterpret_cast<AttachmentTimeline*>(timeline);
    // Names are freed only when the name array itself was allocated.
    if (self->attachmentNames) {
        for (int i = 0; i < self->framesLength; ++i) Memory_free(const_cast<char*>(self->attachmentNames[i]));
    }
    Memory_free(self->attachmentNames);
    Memory_free(self->frames);
    Memory_free(self);
}
}  // namespace

void Timeline_apply(const Timeline* self, Skeleton* skeleton, float time, float alpha) {
    self->apply(self, skeleton, time, alpha);
}

void Timeline_dispose(Timeline* self) {
    // A null timeline is accepted and ignored.
    if (self) self->dispose(self);
}

Animation* Animation_create(const char* name, int timelineCapacity) {
    Animation* self = Memory_newRecord<Animation>();
    if (!self) return nullptr;
    // A negative capacity is treated as zero; if the array cannot be allocated, the capacity stays
    // 0 and every add is refused.
    if (timelineCapacity < 0) timelineCapacity = 0;
    self->name = Memory_strdup(name);
    self->timelines =
        static_cast<Timeline**>(Memory_calloc(static_cast<size_t>(timelineCapacity), sizeof(Timeline*)));
    self->timelineCapacity = self->timelines ? timelineCapacity : 0;
    return self;
}

void Animation_dispose(Animation* self) {
    if (!self) return;
    for (int i = 0; i < self->timelineCount; ++i) Timeline_dispose(self->timelines[i]);
    Memory_free(self->timelines);
    Memory_free(const_cast<char*>(self->name));
    Memory_free(self);
}

bool Animation_addTimeline(Animation* self, Timeline* timeline) {
    // The animation takes ownership either way: a timeline that doesn't fit is disposed and false
    // is returned.
    if (self->timelineCount >= self->timelineCapacity) {
        Timeline_dispose(timeline);
        return false;
    }
    self->timelines[self->timelineCount++] = timeline;
    return true;
}

void Animation_apply(const Animation* self, Skeleton* skeleton, float time, int loop) {
    Animation_mix(self, skeleton, time, loop, 1);
}

void Animation_mix(const Animation* self, Skeleton* skeleton, float time, int loop, float alpha) {
    // Looping wraps the time: duration 2 and time 5.5 give 1.5. A zero duration skips fmod, which
    // would give NaN.
    if (loop && self->duration) time = std::fmod(time, self->duration);
    for (int i = 0; i < self->timelineCount; ++i) Timeline_apply(self->timelines[i], skeleton, time, alpha);
}

void CurveTimeline_setLinear(CurveTimeline* self, int frameIndex) {
    // A 0 in a gap's first slot marks it linear; indices outside 0..gapCount-1 are ignored.
    if (frameIndex >= 0 && frameIndex < self->gapCount) self->curves[frameIndex * kBezierSize] = 0;
}

void CurveTimeline_setStepped(CurveTimeline* self, int frameIndex) {
    // A -1 in the first slot marks a stepped gap.
    if (frameIndex >= 0 && frameIndex < self->gapCount) self->curves[frameIndex * kBezierSize] = -1;
}

void CurveTimeline_setCurve(CurveTimeline* self, int frameIndex, float cx1, float cy1, float cx2, float cy2) {
    if (frameIndex < 0 || frameIndex >= self->gapCount) return;
    // Forward differencing of the cubic Bezier from (0,0) to (1,1) with control points (cx1,cy1)
    // and (cx2,cy2), stepped by 1/10. Slots 0 and 1 hold the first difference, 2 and 3 the second,
    // and 4 and 5 the third.
    const float subdivStep = 1.0f / kBezierSegments;
    const float subdivStep2 = subdivStep * subdivStep;
    const float subdivStep3 = subdivStep2 * subdivStep;
    const float pre1 = 3 * subdivStep;
    const float pre2 = 3 * subdivStep2;
    const float pre4 = 6 * subdivStep2;
    const float pre5 = 6 * subdivStep3;
    const float tmp1x = -cx1 * 2 + cx2;
    const float tmp1y = -cy1 * 2 + cy2;
    const float tmp2x = (cx1 - cx2) * 3 + 1;
    const float tmp2y = (cy1 - cy2) * 3 + 1;
    float* curve = self->curves + frameIndex * kBezierSize;
    curve[0] = cx1 * pre1 + tmp1x * pre2 + tmp2x * subdivStep3;
    curve[1] = cy1 * pre1 + tmp1y * pre2 + tmp2y * subdivStep3;
    curve[2] = tmp1x * pre4 + tmp2x * pre5;
    curve[3] = tmp1y * pre4 + tmp2y * pre5;
    curve[4] = tmp2x * pre5;
    curve[5] = tmp2y * pre5;
}

float CurveTimeline_getCurvePercent(const CurveTimeline* self, int frameIndex, float percent) {
    if (frameIndex < 0 || frameIndex >= self->gapCount) return percent;
    const float* curve = self->curves + frameIndex * kBezierSize;
    float dfx = curve[0];
    // A stepped gap returns 0, holding the earlier frame's value until the next frame.
    if (dfx == 0) return percent;
    if (dfx == -1) return 0;
    float dfy = curve[1];
    float ddfx = curve[2];
    float ddfy = curve[3];
    const float dddfx = curve[4];
    const float dddfy = curve[5];
    float x = dfx;
    float y = dfy;
    // Walks the nine interior samples; at the first whose x reaches percent, y is interpolated
    // linearly from the previous sample.
    for (int i = kBezierSegments - 2;; --i) {
        if (x >= percent) {
            const float lastX = x - dfx;
            const float lastY = y - dfy;
            return lastY + (y - lastY) * (percent - lastX) / (x - lastX);
        }
        if (i == 0) break;
        dfx += ddfx;
        dfy += ddfy;
        ddfx += dddfx;
        ddfy += dddfy;
        x += dfx;
        y += dfy;
    }
    // Past the last sample, interpolate between it and the end point (1,1).
    return y + (1 - y) * (percent - x) / (1 - x);
}

RotateTimeline* RotateTimeline_create(int frameCount) {
    return createBaseTimeline(frameCount, 2, rotateApply);
}

void RotateTimeline_setFrame(RotateTimeline* self, int frameIndex, float time, float angle) {
    // frameIndex is not checked, so it must be below the frame count, and frames must be set in
    // ascending time for the search to work.
    float* frame = self->frames + frameIndex * 2;
    frame[0] = time;
    frame[1] = angle;
}

TranslateTimeline* TranslateTimeline_create(int frameCount) {
    return createBaseTimeline(frameCount, 3, translateApply);
}

void TranslateTimeline_setFrame(TranslateTimeline* self, int frameIndex, float time, float x, float y) {
    float* frame = self->frames + frameIndex * 3;
    frame[0] = time;
    frame[1] = x;
    frame[2] = y;
}

ScaleTimeline* ScaleTimeline_create(int frameCount) { return createBaseTimeline(frameCount, 3, scaleApply); }

void ScaleTimeline_setFrame(ScaleTimeline* self, int frameIndex, float time, float x, float y) {
    // Scale frames share translate's three-float layout.
    TranslateTimeline_setFrame(self, frameIndex, time, x, y);
}

ColorTimeline* ColorTimeline_create(int frameCount) { return createBaseTimeline(frameCount, 5, colorApply); }

void ColorTimeline_setFrame(ColorTimeline* self, int frameIndex, float time, float r, float g, float b,
                            float a) {
    float* frame = self->frames + frameIndex * 5;
    frame[0] = time;
    frame[1] = r;
    frame[2] = g;
    frame[3] = b;
    frame[4] = a;
}

AttachmentTimeline* AttachmentTimeline_create(int frameCount) {
    if (frameCount < 1) return nullptr;
    AttachmentTimeline* self = Memory_newRecord<AttachmentTimeline>();
    if (!self) return nullptr;
    self->super.apply = attachmentApply;
    self->super.dispose = disposeAttachmentTimeline;
    self->framesLength = frameCount;
    self->frames = static_cast<float*>(Memory_calloc(static_cast<size_t>(frameCount), sizeof(float)));
    self->attachmentNames =
        static_cast<const char**>(Memory_calloc(static_cast<size_t>(frameCount), sizeof(const char*)));
    if (!self->frames || !self->attachmentNames) {
        disposeAttachmentTimeline(&self->super);
        return nullptr;
    }
    return self;
}

void AttachmentTimeline_setFrame(AttachmentTimeline* self, int frameIndex, float time,
                                 const char* attachmentName) {
    self->frames[frameIndex] = time;
    // Replaces any name already set for the frame with a copy of the new one.
    Memory_free(const_cast<char*>(self->attachmentNames[frameIndex]));
    self->attachmentNames[frameIndex] = Memory_strdup(attachmentName);
}

}  // namespace extension
}  // namespace tarra
