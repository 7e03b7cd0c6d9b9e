/*
 * Plays one movement of an armature at a time. play looks the movement up in the animation data
 * and fills unset durations, loop and easing from it. It then starts the base process and lists
 * the tween of each bone that has frames in that movement. Each update steps the base process,
 * then every listed tween, then delivers the frame events queued during that step. updateHandler
 * turns the end of the transition and of each pass into loop state changes and movement events.
 * The armature pointer is stored unretained and used unchecked, so it must stay valid while this
 * object plays.
 */
#include "editor/Armature/CCArmatureAnimation.h"

#include <cmath>

#include "base/CCDictionary.h"
#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCBone.h"
#include "editor/Armature/CCDatas.h"
#include "editor/Armature/CCDisplayManager.h"
#include "editor/Armature/CCTween.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {
namespace extension {

CCArmatureAnimation* CCArmatureAnimation::create(CCArmature* armature) {
    return ccAutoreleaseIfInitialised(new CCArmatureAnimation(),
                                      [armature](CCArmatureAnimation* a) { return a->init(armature); });
}

CCArmatureAnimation::CCArmatureAnimation() = default;

// Releases the three retained members; the armature and movement data are never retained here and
// are left alone.
CCArmatureAnimation::~CCArmatureAnimation() {
    CC_SAFE_RELEASE(m_tweenList);
    CC_SAFE_RELEASE(m_animationData);
    CC_SAFE_RELEASE(m_userObject);
}

bool CCArmatureAnimation::init(CCArmature* armature) {
    m_armature = armature;
    // Releasing first lets a second init replace the list without leaking the first.
    CC_SAFE_RELEASE(m_tweenList);
    m_tweenList = new CCArray();
    m_tweenList->init();
    return true;
}

void CCArmatureAnimation::pause() {
    for (unsigned int i = 0; i < m_tweenList->count(); ++i) {
        static_cast<CCTween*>(m_tweenList->objectAtIndex(i))->pause();
    }
    CCProcessBase::pause();
}

void CCArmatureAnimation::resume() {
    for (unsigned int i = 0; i < m_tweenList->count(); ++i) {
        static_cast<CCTween*>(m_tweenList->objectAtIndex(i))->resume();
    }
    CCProcessBase::resume();
}

// Emptying the list after stopping means later updates step no tween until play fills it again.
void CCArmatureAnimation::stop() {
    for (unsigned int i = 0; i < m_tweenList->count(); ++i) {
        static_cast<CCTween*>(m_tweenList->objectAtIndex(i))->stop();
    }
    m_tweenList->removeAllObjects();
    CCProcessBase::stop();
}

void CCArmatureAnimation::setSpeedScale(float speedScale) {
    // An unchanged value returns early, so the scale is not pushed to the bones again.
    if (speedScale == m_speedScale) return;
    m_speedScale = speedScale;
    // The effective rate is the user speed times the movement's own scale: speed 2 with a movement
    // scale of 0.5 gives 1. With no movement yet, it is the speed alone.
    m_processScale = m_movementData != nullptr ? m_speedScale * m_movementData->scale : m_speedScale;

    CCDictElement* element = nullptr;
    // Every bone's tween gets the scale, including bones idle in this movement. A child armature
    // gets the combined value through setProcessScale, so its own speed scale is not changed.
    CCDICT_FOREACH(m_armature->getBoneMap(), element) {
        auto* bone = static_cast<CCBone*>(element->getObject());
        bone->getTween()->setProcessScale(m_processScale);
        if (bone->getChildArmature() != nullptr) {
            bone->getChildArmature()->getAnimation()->setProcessScale(m_processScale);
        }
    }
}

void CCArmatureAnimation::setAnimationInternal(float interval) {
    if (interval == m_animationInternal) return;
    m_animationInternal = interval;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_armature->getBoneMap(), element) {
        auto* bone = static_cast<CCBone*>(element->getObject());
        bone->getTween()->setAnimationInternal(interval);
        if (bone->getChildArmature() != nullptr) {
            bone->getChildArmature()->getAnimation()->setAnimationInternal(interval);
        }
    }
}

void CCArmatureAnimation::play(const char* movementName, int durationTo, int durationTween, int loop,
                               int tweenEasing) {
    // A null name, missing animation data or unknown movement leaves the current movement
    // untouched.
    if (m_animationData == nullptr || movementName == nullptr) return;
    CCMovementData* movement = m_animationData->getMovement(movementName);
    if (movement == nullptr) return;
    m_movementData = movement;

    m_rawDuration = m_movementData->duration;
    m_movementID = movementName;
    m_processScale = m_speedScale * m_movementData->scale;

    // -1 means take the movement's value. A tween length of 0 then falls back to the whole
    // movement, so durationTween 0 on a 30-frame movement plays over 30 frames.
    durationTo = durationTo == -1 ? m_movementData->durationTo : durationTo;
    durationTween = durationTween == -1 ? m_movementData->durationTween : durationTween;
    durationTween = durationTween == 0 ? m_movementData->duration : durationTween;
    tweenEasing = tweenEasing == TweenEasingUnset ? m_movementData->tweenEasing : tweenEasing;
    // A negative loop takes the movement's loop flag as 1 or 0.
    loop = loop < 0 ? (m_movementData->loop ? 1 : 0) : loop;

    CCProcessBase::play(durationTo, durationTween, loop, tweenEasing);

    // A zero-length movement is a single frame, and m_playDuration is then left as it was.
    if (m_rawDuration == 0) {
        m_loopType = AnimationSingleFrame;
    } else {
        m_loopType = loop != 0 ? AnimationToLoop : AnimationToOnce;
        m_playDuration = durationTween;
    }

    // The list is rebuilt per movement, so only bones with key frames in this movement are
    // stepped.
    m_tweenList->removeAllObjects();

    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_armature->getBoneMap(), element) {
        auto* bone = static_cast<CCBone*>(element->getObject());
        CCMovementBoneData* movementBoneData = m_movementData->getMovementBoneData(bone->getName().c_str());
        CCTween* tween = bone->getTween();
        if (movementBoneData != nullptr && movementBoneData->frameList.count() > 0) {
            m_tweenList->addObject(tween);
            movementBoneData->duration = static_cast<float>(m_movementData->duration);
            tween->play(movementBoneData, durationTo, durationTween, loop, tweenEasing);
            tween->setProcessScale(m_processScale);
            tween->setAnimationInternal(m_animationInternal);
            if (bone->getChildArmature() != nullptr) {
                bone->getChildArmature()->getAnimation()->setProcessScale(m_processScale);
                bone->getChildArmature()->getAnimation()->setAnimationInternal(m_animationInternal);
            }
        } else if (!bone->getIgnoreMovementBoneData()) {
            bone->getDisplayManager()->changeDisplayByIndex(-1, false);
            tween->stop();
        }
    }
    m_armature->update(0);
}

void CCArmatureAnimation::playByIndex(int index, int durationTo, int durationTween, int loop,
                                      int tweenEasing) {
    if (m_animationData == nullptr) return;
    const std::vector<std::string>& names = m_animationData->movementNames;
    // Negative indices and indices past the end of movementNames do nothing.
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return;
    play(names[static_cast<size_t>(index)].c_str(), durationTo, durationTween, loop, tweenEasing);
}

void CCArmatureAnimation::gotoAndPlay(int frameIndex) {
    // Only frames 0 to duration-1 are accepted; anything else, or having no movement yet, is
    // ignored.
    if (m_movementData == nullptr || frameIndex < 0 || frameIndex >= m_movementData->duration) return;

    // The ignore flag is raised for the jump, and the caller's previous value is restored at the
    // end.
    const bool ignoreFrameEvent = m_ignoreFrameEvent;
    m_ignoreFrameEvent = true;

    m_isPlaying = true;
    m_isComplete = false;
    m_isPause = false;

    CCProcessBase::gotoFrame(frameIndex);
    // A one-frame movement has only its start to go to.
    m_currentPercent = m_movementData->duration > 1
                           ? static_cast<float>(m_jumpFrameIndex) / (m_movementData->duration - 1)
                           : 0.0f;
    // With m_jumpFrameIndex 5 in an 11-frame movement, the percent is 5/10 = 0.5, and the frame
    // position is that share of the phase length.
    m_framePosition = m_phaseLength * m_currentPercent;

    for (unsigned int i = 0; i < m_tweenList->count(); ++i) {
        static_cast<CCTween*>(m_tweenList->objectAtIndex(i))->gotoAndPlay(frameIndex);
    }
    m_armature->update(0);
    m_ignoreFrameEvent = ignoreFrameEvent;
}

void CCArmatureAnimation::gotoAndPause(int frameIndex) {
    // pause must come after, because gotoAndPlay clears m_isPause and marks the animation as
    // playing.
    gotoAndPlay(frameIndex);
    pause();
}

int CCArmatureAnimation::getMovementCount() {
    return m_animationData != nullptr ? m_animationData->getMovementCount() : 0;
}

std::string CCArmatureAnimation::getCurrentMovementID() {
    // Returns empty once the movement has completed, even though m_movementID still holds its
    // name.
    return m_isComplete ? std::string() : m_movementID;
}

void CCArmatureAnimation::update(float dt) {
    CCProcessBase::update(dt);
    for (unsigned int i = 0; i < m_tweenList->count(); ++i) {
        static_cast<CCTween*>(m_tweenList->objectAtIndex(i))->update(dt);
    }

    // Delivered after every bone has its pose for the frame; a listener may queue no new ones.
    for (size_t i = 0; i < m_pendingFrameEvents.size(); ++i) {
        const CCFrameEvent event = m_pendingFrameEvents[i];
        m_ignoreFrameEvent = true;
        if (m_frameEventTarget != nullptr && m_frameEventCallFunc != nullptr) {
            (m_frameEventTarget->*m_frameEventCallFunc)(event.bone, event.eventName, event.keyFrameIndex,
                                                        event.playFrameIndex);
        }
        m_ignoreFrameEvent = false;
    }
    // Cleared after delivery, so each queued event reaches the listener once.
    m_pendingFrameEvents.clear();
}

void CCArmatureAnimation::updateHandler() {
    // Nothing happens until the current phase has reached its end, a percent of 1 or more.
    if (m_currentPercent < 1) return;

    switch (m_loopType) {
        case AnimationToOnce:
            // Once the transition is done, the overshoot carries into the play phase. With percent
            // 1.2 and a 10-frame phase, 2 frames remain; over a play duration of 20 that is
            // percent 0.1, the phase becomes 20 and a start event fires. If the overshoot already
            // covers the play duration, percent stays at 1 or more and a later pass completes it.
            m_loopType = AnimationOnce;
            m_framePosition = (m_currentPercent - 1) * m_phaseLength;
            m_currentPercent = m_playDuration > 0 ? m_framePosition / m_playDuration : 1.0f;
            if (m_currentPercent < 1) {
                m_phaseLength = m_playDuration;
                movementEvent(MovementEventStart);
            }
            break;
        case AnimationOnce:
        case AnimationSingleFrame:
            // One-shot and single-frame movements end here: percent is pinned to 1, playing stops
            // and the complete event fires.
            m_currentPercent = 1;
            m_isComplete = true;
            m_isPlaying = false;
            movementEvent(MovementEventComplete);
            break;
        case AnimationToLoop:
            // Entering the loop keeps the fractional overshoot, so percent 1.3 becomes 0.3. The
            // phase length becomes the play duration, at least 1 frame.
            m_loopType = AnimationLoop;
            m_currentPercent = fmodf(m_currentPercent, 1);
            m_framePosition =
                m_phaseLength == 0 ? 0 : fmodf(m_framePosition, static_cast<float>(m_phaseLength));
            m_phaseLength = m_playDuration < 1 ? 1 : m_playDuration;
            movementEvent(MovementEventStart);
            break;
        default:
            // Each later pass wraps the frame position into the phase and reports a loop complete.
            m_framePosition = fmodf(m_framePosition, static_cast<float>(m_phaseLength));
            movementEvent(MovementEventLoopComplete);
            break;
    }
}

void CCArmatureAnimation::movementEvent(MovementEventType type) {
    // Sends the armature, the event type and the current movement ID; with no target or callback
    // it does nothing.
    if (m_movementEventTarget != nullptr && m_movementEventCallFunc != nullptr) {
        (m_movementEventTarget->*m_movementEventCallFunc)(m_armature, type, m_movementID.c_str());
    }
}

void CCArmatureAnimation::setMovementEventCallFunc(CCObject* target, SEL_MovementEventCallFunc callFunc) {
    m_movementEventTarget = target;
    m_movementEventCallFunc = callFunc;
}

void CCArmatureAnimation::setFrameEventCallFunc(CCObject* target, SEL_FrameEventCallFunc callFunc) {
    m_frameEventTarget = target;
    m_frameEventCallFunc = callFunc;
}

void CCArmatureAnimation::frameEvent(CCBone* bone, const char* frameEventName, int originFrameIndex,
                                     int currentFrameIndex) {
    // Events are queued only when a listener is set. The name pointer is stored as is, so it must
    // stay valid until update delivers it.
    if (m_frameEventTarget == nullptr || m_frameEventCallFunc == nullptr) return;
    m_pendingFrameEvents.push_back(CCFrameEvent{bone, frameEventName, originFrameIndex, currentFrameIndex});
}

// ccReplaceRetained swaps the held object, and the destructor releases whatever is held last.
void CCArmatureAnimation::setUserObject(CCObject* userObject) { ccReplaceRetained(m_userObject, userObject); }

void CCArmatureAnimation::setAnimationData(CCAnimationData* data) {
    ccReplaceRetained(m_animationData, data);
}

}  // namespace extension
}  // namespace tarra
