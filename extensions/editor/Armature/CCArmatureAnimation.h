/*
 * Declares the movement player together with its event types. Movement events pass the armature,
 * event type and movement ID. Frame events pass the bone, event name and two frame indices.
 * Listeners are member functions of any CCObject, cast to the two callback types by the selector
 * macros. Each kind has one target slot, so setting a new listener replaces the last.
 */
#pragma once

#include <string>
#include <vector>

#include "base/CCArray.h"
#include "editor/Armature/CCProcessBase.h"
#include "editor/Armature/CCTweenEasing.h"

namespace tarra {
namespace extension {

class CCAnimationData;
class CCArmature;
class CCBone;
class CCMovementData;

// Values passed to the movement listener: start of the play or loop phase, completion of a
// non-looping or single-frame movement, and end of each loop pass.
enum MovementEventType { MovementEventStart = 0, MovementEventComplete = 1, MovementEventLoopComplete = 2 };

typedef void (CCObject::*SEL_MovementEventCallFunc)(CCArmature*, MovementEventType, const char*);
typedef void (CCObject::*SEL_FrameEventCallFunc)(CCBone*, const char*, int, int);

#define movementEvent_selector(_SELECTOR) \
    static_cast<::tarra::extension::SEL_MovementEventCallFunc>(&_SELECTOR)
#define frameEvent_selector(_SELECTOR) static_cast<::tarra::extension::SEL_FrameEventCallFunc>(&_SELECTOR)

// A key frame event waiting to be delivered after every tween of the frame has stepped.
struct CCFrameEvent {
    CCBone* bone;
    const char* eventName;
    // Filled from frameEvent's originFrameIndex and currentFrameIndex, in that order.
    int keyFrameIndex;
    int playFrameIndex;
};

// Plays one movement of an armature at a time: starts each bone's tween on its frames, steps the
// tweens each frame and reports movement and frame events.
class CCArmatureAnimation : public CCProcessBase {
public:
    static CCArmatureAnimation* create(CCArmature* armature);
    CCArmatureAnimation();
    ~CCArmatureAnimation() override;

    virtual bool init(CCArmature* armature);

    void update(float dt) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void updateHandler() override;
    void setAnimationInternal(float interval) override;

    // Declaring play here would hide CCProcessBase::play; the using-declaration at the end of the
    // public section keeps those overloads callable.
    void play(const char* movementName, int durationTo = -1, int durationTween = -1, int loop = -1,
              int tweenEasing = TweenEasingUnset);
    // Plays the name at that position in the animation data's movementNames.
    void playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                     int tweenEasing = TweenEasingUnset);
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    // Alias for setSpeedScale; both names change the same value.
    virtual void setAnimationScale(float scale) { setSpeedScale(scale); }
    virtual float getAnimationScale() { return getSpeedScale(); }
    virtual void setSpeedScale(float speedScale);
    virtual float getSpeedScale() { return m_speedScale; }

    int getMovementCount();
    std::string getCurrentMovementID();

    void setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc);
    void setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc);
    void frameEvent(CCBone* bone, const char* frameEventName, int originFrameIndex, int currentFrameIndex);
    bool isIgnoreFrameEvent() { return m_ignoreFrameEvent; }

    virtual CCObject* getUserObject() { return m_userObject; }
    virtual void setUserObject(CCObject* userObject);
    virtual CCAnimationData* getAnimationData() { return m_animationData; }
    virtual void setAnimationData(CCAnimationData* data);

    CCMovementData* getMovementData() { return m_movementData; }
    CCArray* getTweenList() { return m_tweenList; }

    using CCProcessBase::play;

private:
    void movementEvent(MovementEventType type);

    CCAnimationData* m_animationData = nullptr;
    float m_speedScale = 1.0f;
    // Taken from the animation data by play and never retained.
    CCMovementData* m_movementData = nullptr;
    // Stored by init without a retain.
    CCArmature* m_armature = nullptr;
    std::string m_movementID;
    CCArray* m_tweenList = nullptr;
    bool m_ignoreFrameEvent = false;
    // Filled by frameEvent, then drained and cleared at the end of update.
    std::vector<CCFrameEvent> m_pendingFrameEvents;
    CCObject* m_userObject = nullptr;
    CCObject* m_movementEventTarget = nullptr;
    SEL_MovementEventCallFunc m_movementEventCallFunc = nullptr;
    CCObject* m_frameEventTarget = nullptr;
    SEL_FrameEventCallFunc m_frameEventCallFunc = nullptr;
};

}  // namespace extension
}  // namespace tarra
