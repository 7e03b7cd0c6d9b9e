/*
 * Declares the per-bone tween, which walks the bone's key frames in a movement and interpolates
 * pose and colour into the bone's tween data.
 */
#pragma once

#include "editor/Armature/CCProcessBase.h"
#include "editor/Armature/CCTweenEasing.h"

namespace tarra {
namespace extension {

class CCBone;
class CCArmatureAnimation;
class CCFrameData;
class CCMovementBoneData;

// The play head of one bone: walks the bone's key frames of the current movement and writes the
// interpolated pose into the bone's tween data.
class CCTween : public CCProcessBase {
public:
    static CCTween* create(CCBone* bone);
    CCTween();
    ~CCTween() override;

    virtual bool init(CCBone* bone);
    virtual void play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                      int tweenEasing);
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    virtual void setMovementBoneData(CCMovementBoneData* data) { m_movementBoneData = data; }
    virtual CCMovementBoneData* getMovementBoneData() { return m_movementBoneData; }
    void setAnimation(CCArmatureAnimation* animation) { m_animation = animation; }
    CCArmatureAnimation* getAnimation() { return m_animation; }

    using CCProcessBase::play;

    void updateHandler() override;
    // Maps the movement percent to eased progress inside the current key-frame segment.
    virtual float updateFrameData(float currentPercent);
    // limit is passed unchanged to the delta subtraction; key-frame segments pass false.
    virtual void setBetween(CCFrameData* from, CCFrameData* to, bool limit = true);
    // Writes from + percent x delta into node (the bone's tween data when node is null) and
    // returns it.
    virtual CCFrameData* tweenNodeTo(float percent, CCFrameData* node = nullptr);
    virtual void tweenColorTo(float percent, CCFrameData* node);
    virtual void arriveKeyFrame(CCFrameData* keyFrame);

    CCFrameData* getFromData() { return m_fromData; }
    CCFrameData* getDeltaData() { return m_deltaData; }
    int getKeyFrameEasing() const { return m_keyFrameEasing; }

protected:
    CCMovementBoneData* m_movementBoneData = nullptr;
    // Belongs to the bone; the tween writes into it but never frees it.
    CCFrameData* m_tweenData = nullptr;
    // Owned by the tween, replaced in init and freed in the destructor.
    CCFrameData* m_fromData = nullptr;
    CCFrameData* m_deltaData = nullptr;
    CCBone* m_bone = nullptr;
    int m_keyFrameEasing = TweenLinear;
    // Cached key-frame span in frames; a played time inside it skips the segment search.
    int m_segmentLength = 0;
    int m_segmentStart = 0;
    int m_startIndex = 0;
    // Index that the next segment search starts from; play and gotoAndPlay reset it to 0.
    int m_endIndex = 0;
    CCArmatureAnimation* m_animation = nullptr;
    // Set once the play head has reached the last key frame.
    bool m_pastLastFrame = false;
};

}  // namespace extension
}  // namespace tarra
