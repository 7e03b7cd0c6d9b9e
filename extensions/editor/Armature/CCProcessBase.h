/*
 * Declares the play-head base: its loop types and the state that a movement player advances each
 * frame. Fields count frames, except m_animationInternal (seconds per frame), m_currentPercent
 * (progress through the phase) and m_processScale (speed factor). A new head starts paused,
 * complete and idle with a raw duration of 0, so update does nothing until play clears the flags
 * and a raw duration of at least 1 is set.
 */
#pragma once

#include "base/CCObject.h"

namespace tarra {
namespace extension {

// Loop type of a play head. The negative values are the transition into a movement.
enum AnimationType {
    // gotoFrame turns AnimationToOnce and AnimationToLoop into AnimationOnce and AnimationLoop;
    // AnimationSingleFrame is left as it is.
    AnimationSingleFrame = -4,
    AnimationToOnce = -3,
    AnimationToLoop = -2,
    AnimationLoop = 0,
    AnimationIdle = 1,
    AnimationOnce = 2
};

// A play head counted in frames: turns elapsed seconds into a frame position and the progress of
// the current phase, and hands over to the subclass after every advance.
class CCProcessBase : public CCObject {
public:
    CCProcessBase();
    ~CCProcessBase() override;

    // Does nothing while complete or paused, while the raw duration is below 1, or when dt exceeds
    // one second.
    void update(float dt) override;

    virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    virtual void stop();
    virtual void updateFrameIndexFromPercent();
    virtual void gotoFrame(int frameIndex);
    // Called after every advance in update; the base version does nothing.
    virtual void updateHandler() {}

    virtual float getProcessScale() { return m_processScale; }
    virtual void setProcessScale(float scale) { m_processScale = scale; }
    virtual bool getIsPause() { return m_isPause; }
    virtual void setIsPause(bool pause) { m_isPause = pause; }
    virtual bool getIsComplete() { return m_isComplete; }
    virtual void setIsComplete(bool complete) { m_isComplete = complete; }
    virtual bool getIsPlaying() { return m_isPlaying; }
    virtual void setIsPlaying(bool playing) { m_isPlaying = playing; }
    virtual float getCurrentPercent() { return m_currentPercent; }
    virtual void setCurrentPercent(float percent) { m_currentPercent = percent; }
    virtual int getRawDuration() { return m_rawDuration; }
    virtual void setRawDuration(int duration) { m_rawDuration = duration; }
    virtual int getLoopType() { return m_loopType; }
    virtual void setLoopType(int loopType) { m_loopType = loopType; }
    virtual int getTweenEasing() { return m_tweenEasing; }
    virtual void setTweenEasing(int easing) { m_tweenEasing = easing; }
    virtual float getAnimationInternal() { return m_animationInternal; }
    virtual void setAnimationInternal(float interval) { m_animationInternal = interval; }

    int getPlayDuration() const { return m_playDuration; }
    float getFramePosition() const { return m_framePosition; }
    int getJumpFrameIndex() const { return m_jumpFrameIndex; }
    int getPhaseLength() const { return m_phaseLength; }

protected:
    // Multiplies the frames gained per update, so 2 plays twice as fast.
    float m_processScale = 1.0f;
    bool m_isPause = true;
    bool m_isComplete = true;
    bool m_isPlaying = false;
    // Position divided by phase length before wrapping, so on the step that ends a phase it can
    // exceed 1.
    float m_currentPercent = 0.0f;
    // Frames in the movement; updateFrameIndexFromPercent maps the percent onto 0 to rawDuration -
    // 1.
    int m_rawDuration = 0;
    int m_loopType = AnimationIdle;
    int m_tweenEasing = 0;
    // Seconds per frame, read from the director at construction.
    float m_animationInternal;
    // The phase length that gotoFrame installs.
    int m_playDuration = 0;
    // Frames into the current phase, wrapped by the phase length after each update.
    float m_framePosition = 0.0f;
    // Set by gotoFrame and updateFrameIndexFromPercent.
    int m_jumpFrameIndex = 0;
    // Frames in the current phase: durationTo after play, the play duration after gotoFrame.
    int m_phaseLength = 0;
};

}  // namespace extension
}  // namespace tarra
