// Animations of JSON skeletons: key-frame timelines of bone rotation, translation and scale, slot
// colour and attachment, with linear, stepped and Bezier interpolation.
#pragma once

namespace tarra {
namespace extension {

struct Skeleton;

struct Timeline {
    void (*apply)(const Timeline* self, Skeleton* skeleton, float time, float alpha);
    void (*dispose)(Timeline* self);
};

void Timeline_apply(const Timeline* self, Skeleton* skeleton, float time, float alpha);
void Timeline_dispose(Timeline* self);

struct Animation {
    const char* name;
    float duration;
    int timelineCount;
    Timeline** timelines;
    int timelineCapacity;
};

Animation* Animation_create(const char* name, int timelineCapacity);
void Animation_dispose(Animation* self);
// Appends a timeline the animation then owns; false (the timeline disposed) when it is full.
bool Animation_addTimeline(Animation* self, Timeline* timeline);
void Animation_apply(const Animation* self, Skeleton* skeleton, float time, int loop);
void Animation_mix(const Animation* self, Skeleton* skeleton, float time, int loop, float alpha);

struct CurveTimeline {
    Timeline super;
    float* curves;  // 6 floats per gap between frames: linear 0, stepped -1, else Bezier differences
    int gapCount;   // frames - 1; curve calls for the last frame (which has no gap) are ignored
};

void CurveTimeline_setLinear(CurveTimeline* self, int frameIndex);
void CurveTimeline_setStepped(CurveTimeline* self, int frameIndex);
void CurveTimeline_setCurve(CurveTimeline* self, int frameIndex, float cx1, float cy1, float cx2, float cy2);
float CurveTimeline_getCurvePercent(const CurveTimeline* self, int frameIndex, float percent);

// Rotate, translate, scale and colour timelines share one layout: flat frames of a fixed size.
struct BaseTimeline {
    CurveTimeline super;
    int framesLength;  // floats
    float* frames;
    union {
        int boneIndex;
        int slotIndex;  // colour timelines
    };
};

using RotateTimeline = BaseTimeline;
using TranslateTimeline = BaseTimeline;
using ScaleTimeline = BaseTimeline;
using ColorTimeline = BaseTimeline;

// Every timeline creator refuses (null) a frame count below 1: a timeline needs a last frame.
RotateTimeline* RotateTimeline_create(int frameCount);
void RotateTimeline_setFrame(RotateTimeline* self, int frameIndex, float time, float angle);
TranslateTimeline* TranslateTimeline_create(int frameCount);
void TranslateTimeline_setFrame(TranslateTimeline* self, int frameIndex, float time, float x, float y);
ScaleTimeline* ScaleTimeline_create(int frameCount);
void ScaleTimeline_setFrame(ScaleTimeline* self, int frameIndex, float time, float x, float y);
ColorTimeline* ColorTimeline_create(int frameCount);
void ColorTimeline_setFrame(ColorTimeline* self, int frameIndex, float time, float r, float g, float b,
                            float a);

struct AttachmentTimeline {
    Timeline super;
    int framesLength;  // frame count
    float* frames;     // times
    int slotIndex;
    const char** attachmentNames;
};

AttachmentTimeline* AttachmentTimeline_create(int frameCount);
// The name (or null) is copied.
void AttachmentTimeline_setFrame(AttachmentTimeline* self, int frameIndex, float time,
                                 const char* attachmentName);

}  // namespace extension
}  // namespace tarra
