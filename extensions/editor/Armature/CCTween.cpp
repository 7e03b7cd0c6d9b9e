/*
 * Drives one bone through a movement. play sets up a transition from the bone's tween pose to the
 * movement's start, and updateHandler moves through the transition and then the once or loop
 * phase. updateFrameData finds the key-frame segment holding the play head and returns progress
 * within it. setBetween stores a segment's start and difference in the owned from and delta
 * records, and tweenNodeTo writes from + percent x delta into the bone's tween data. Reaching a
 * key frame switches the bone's display, z order, blend and child movement.
 */
#include "editor/Armature/CCTween.h"

#include <cmath>

#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCArmatureAnimation.h"
#include "editor/Armature/CCBone.h"
#include "editor/Armature/CCDatas.h"
#include "editor/Armature/CCDisplayManager.h"
#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

namespace {

// Callers keep the index below frameList.count(); play returns early on an empty list, so index 0
// exists after it.
CCFrameData* keyFrameAt(CCMovementBoneData* data, int index) {
    return static_cast<CCFrameData*>(data->frameList.objectAtIndex(static_cast<unsigned int>(index)));
}

}  // namespace

CCTween* CCTween::create(CCBone* bone) {
    return ccAutoreleaseIfInitialised(new CCTween(), [bone](CCTween* tween) { return tween->init(bone); });
}

CCTween::CCTween() = default;

CCTween::~CCTween() {
    CC_SAFE_DELETE(m_fromData);
    CC_SAFE_DELETE(m_deltaData);
}

bool CCTween::init(CCBone* bone) {
    CC_SAFE_DELETE(m_fromData);
    CC_SAFE_DELETE(m_deltaData);
    m_fromData = new CCFrameData();
    m_deltaData = new CCFrameData();

    m_bone = bone;
    m_tweenData = m_bone->getTweenData();
    m_tweenData->displayIndex = -1;
    m_animation = m_bone->getArmature() != nullptr ? m_bone->getArmature()->getAnimation() : nullptr;
    return true;
}

void CCTween::play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                   int tweenEasing) {
    // A bone without key frames has nothing to play.
    if (movementBoneData == nullptr || movementBoneData->frameList.count() == 0) return;
    CCProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    // The first phase is the transition into the movement; updateHandler later switches it to
    // AnimationLoop or AnimationOnce.
    m_loopType = loop != 0 ? AnimationToLoop : AnimationToOnce;

    // Clearing the segment cache makes the next updateFrameData search from key frame 0.
    m_segmentStart = 0;
    m_segmentLength = 0;
    m_startIndex = 0;
    m_endIndex = 0;

    const bool sameData = m_movementBoneData == movementBoneData;
    setMovementBoneData(movementBoneData);
    m_rawDuration = static_cast<int>(m_movementBoneData->duration);

    CCFrameData* first = keyFrameAt(m_movementBoneData, 0);
    // Matching the first frame's display index keeps setBetween out of its one-sided display
    // branches when the transition starts from the tween data.
    m_tweenData->displayIndex = first->displayIndex;

    // The tween data keeps the pose relative to the setup pose (the bone combines the two in a
    // scratch record), so the transition starts from it as it is.

    if (m_rawDuration == 0) {
        // A zero-length movement holds its first key frame, snapping there without transition time
        // and otherwise tweening from the current pose.
        m_loopType = AnimationSingleFrame;
        if (durationTo == 0) {
            setBetween(first, first);
        } else {
            setBetween(m_tweenData, first);
        }
        m_keyFrameEasing = TweenLinear;
    } else if (m_movementBoneData->frameList.count() > 1) {
        // The play phase after the transition lasts durationTween x scale frames; durationTween 30
        // with scale 0.5 gives 15.
        m_playDuration = static_cast<int>(durationTween * m_movementBoneData->scale);
        if (loop != 0 && m_movementBoneData->delay != 0) {
            // A delayed loop begins part way in: the pose at 1 - delay is interpolated into the
            // delta record, which becomes the transition target.
            setBetween(m_tweenData, tweenNodeTo(updateFrameData(1 - m_movementBoneData->delay), m_deltaData));
        } else if (sameData || durationTo == 0) {
            // Replaying the same movement, or having no transition time, snaps to the first frame.
            setBetween(first, first);
        } else {
            setBetween(m_tweenData, first);
        }
    }
    tweenNodeTo(0);
}

void CCTween::gotoAndPlay(int frameIndex) {
    CCProcessBase::gotoFrame(frameIndex);
    m_segmentStart = 0;
    m_segmentLength = 0;
    m_startIndex = 0;
    m_endIndex = 0;
    m_isPlaying = true;
    m_isComplete = false;
    m_isPause = false;
    // A single-frame span has nowhere to go but its start.
    m_currentPercent = m_rawDuration > 1 ? static_cast<float>(m_jumpFrameIndex) / (m_rawDuration - 1) : 0.0f;
    // For rawDuration 11 and frame 5 the percent is 0.5; with phaseLength 40 the frame position
    // becomes 20.
    m_framePosition = m_phaseLength * m_currentPercent;
}

void CCTween::gotoAndPause(int frameIndex) {
    gotoAndPlay(frameIndex);
    pause();
}

void CCTween::updateHandler() {
    // A percent at or past 1 ends the current phase, and the loop type decides what follows.
    if (m_currentPercent >= 1) {
        switch (m_loopType) {
            case AnimationSingleFrame:
            case AnimationOnce:
                m_currentPercent = 1;
                m_isComplete = true;
                m_isPlaying = false;
                break;
            case AnimationToOnce:
                m_loopType = AnimationOnce;
                // The transition's overrun carries into the play phase: percent 1.2 with
                // phaseLength 10 and playDuration 40 gives 0.05. A playDuration of 0 ends at once.
                m_currentPercent =
                    m_playDuration > 0 ? (m_currentPercent - 1) * m_phaseLength / m_playDuration : 1;
                if (m_currentPercent >= 1) {
                    m_currentPercent = 1;
                    m_isComplete = true;
                    m_isPlaying = false;
                } else {
                    m_phaseLength = m_playDuration;
                    m_framePosition = m_currentPercent * m_phaseLength;
                    m_segmentStart = 0;
                    m_segmentLength = 0;
                    m_endIndex = 0;
                    m_startIndex = 0;
                }
                break;
            case AnimationToLoop:
                m_loopType = AnimationLoop;
                // The loop phase lasts at least one frame; a delay of 0.25 with phaseLength 40
                // restarts at frame position 30, which is percent 0.75.
                m_phaseLength = m_playDuration < 1 ? 1 : m_playDuration;
                if (m_movementBoneData->delay != 0) {
                    m_framePosition = (1 - m_movementBoneData->delay) * m_phaseLength;
                    m_currentPercent = m_framePosition / m_phaseLength;
                } else {
                    m_framePosition = 0;
                    m_currentPercent = 0;
                }
                m_segmentStart = 0;
                m_segmentLength = 0;
                m_endIndex = 0;
                m_startIndex = 0;
                break;
            default:
                m_framePosition = fmodf(m_framePosition, static_cast<float>(m_phaseLength));
                break;
        }
    }

    // The transition into a movement eases out.
    if (m_currentPercent < 1 && m_loopType < AnimationLoop) {
        // Percent 0.5 becomes about 0.707, so progress slows toward the end of the phase.
        m_currentPercent = static_cast<float>(std::sin(m_currentPercent * (M_PI / 2)));
    }

    float percent = m_currentPercent;
    // Loop types ordered at or above AnimationLoop map the percent through the key-frame segments;
    // the others use the percent directly.
    if (m_loopType >= AnimationLoop) percent = updateFrameData(percent);
    if (m_keyFrameEasing != TweenEasingUnset) tweenNodeTo(percent);
}

void CCTween::setBetween(CCFrameData* from, CCFrameData* to, bool limit) {
    // When only one side of the segment has a display (index 0 or more), the from record copies
    // that side.
    if (from->displayIndex < 0 && to->displayIndex >= 0) {
        m_fromData->copy(to);
        m_deltaData->subtract(to, to, true);
    } else if (to->displayIndex < 0 && from->displayIndex >= 0) {
        m_fromData->copy(from);
        m_deltaData->subtract(to, to, true);
    } else {
        m_fromData->copy(from);
        m_deltaData->subtract(from, to, limit);
    }

    // A from frame not yet marked as tweened is copied whole into the bone's tween data, which is
    // then marked, so the pose snaps before any interpolation.
    if (!from->isTween) {
        m_tweenData->copy(from);
        m_tweenData->isTween = true;
    }
    arriveKeyFrame(from);
}

void CCTween::arriveKeyFrame(CCFrameData* keyFrame) {
    if (keyFrame == nullptr) return;

    CCDisplayManager* displayManager = m_bone->getDisplayManager();
    if (!displayManager->getForceChangeDisplay()) {
        displayManager->changeDisplayByIndex(keyFrame->displayIndex, false);
    }

    m_tweenData->zOrder = keyFrame->zOrder;
    m_bone->updateZOrder();
    m_bone->setBlendType(static_cast<CCBlendType>(keyFrame->blendType));

    CCArmature* childArmature = m_bone->getChildArmature();
    if (childArmature != nullptr && !keyFrame->movementName.empty()) {
        childArmature->getAnimation()->play(keyFrame->movementName.c_str(), -1, -1, -1, TweenEasingUnset);
    }
}

CCFrameData* CCTween::tweenNodeTo(float percent, CCFrameData* node) {
    if (node == nullptr) node = m_tweenData;
    if (!m_fromData->isTween) percent = 0;

    // Each field is blended linearly: from x 10, delta x 20 and percent 0.25 give 15.
    node->x = m_fromData->x + percent * m_deltaData->x;
    node->y = m_fromData->y + percent * m_deltaData->y;
    node->scaleX = m_fromData->scaleX + percent * m_deltaData->scaleX;
    node->scaleY = m_fromData->scaleY + percent * m_deltaData->scaleY;
    node->skewX = m_fromData->skewX + percent * m_deltaData->skewX;
    node->skewY = m_fromData->skewY + percent * m_deltaData->skewY;

    m_bone->setTransformDirty(true);

    if (m_deltaData->useColor) tweenColorTo(percent, node);
    return node;
}

void CCTween::tweenColorTo(float percent, CCFrameData* node) {
    // Colour channels are truncated to int, so 100 + 0.5 x 25 = 112.5 becomes 112.
    node->a = static_cast<int>(m_fromData->a + percent * m_deltaData->a);
    node->r = static_cast<int>(m_fromData->r + percent * m_deltaData->r);
    node->g = static_cast<int>(m_fromData->g + percent * m_deltaData->g);
    node->b = static_cast<int>(m_fromData->b + percent * m_deltaData->b);
    m_bone->updateColor();
}

float CCTween::updateFrameData(float currentPercent) {
    // Only delayed movements wrap, so 1.25 becomes 0.25; otherwise the search below deals with
    // times past the last frame.
    if (currentPercent > 1 && m_movementBoneData->delay != 0) currentPercent = fmodf(currentPercent, 1);

    // Played time is counted in frames: rawDuration 21 at percent 0.5 is frame 10.
    const float playedTime = (m_rawDuration - 1) * currentPercent;

    // The segment search runs only when the played time leaves the cached span from m_segmentStart
    // to m_segmentStart + m_segmentLength, end excluded.
    if (playedTime < m_segmentStart || playedTime >= m_segmentStart + m_segmentLength) {
        const int length = static_cast<int>(m_movementBoneData->frameList.count());
        CCFrameData* first = keyFrameAt(m_movementBoneData, 0);
        CCFrameData* last = keyFrameAt(m_movementBoneData, length - 1);

        // Before the first key frame the pose holds at that frame.
        if (playedTime < first->frameIndex) {
            setBetween(first, first);
            return m_currentPercent;
        }
        if (playedTime >= last->frameIndex) {
            // Past the last frame the search runs once, so the last frame's event fires once;
            // later calls hold the last frame.
            if (m_pastLastFrame) {
                setBetween(last, last);
                return m_currentPercent;
            }
            m_pastLastFrame = true;
        } else {
            m_pastLastFrame = false;
        }

        CCFrameData* start = nullptr;
        CCFrameData* end = nullptr;
        // Walks forward from m_endIndex, wrapping after the last frame and firing each start
        // frame's event, until the segment holding the played time is found. With key frames at 0,
        // 8, 12 and 20 and a played time of 10, it stops on the segment from 8 to 12.
        do {
            m_startIndex = m_endIndex;
            start = keyFrameAt(m_movementBoneData, m_startIndex);
            m_segmentStart = start->frameIndex;

            m_endIndex = m_startIndex + 1;
            if (m_endIndex >= length) m_endIndex = 0;
            end = keyFrameAt(m_movementBoneData, m_endIndex);

            if (!start->eventName.empty() && m_animation != nullptr && !m_animation->isIgnoreFrameEvent()) {
                m_animation->frameEvent(m_bone, start->eventName.c_str(), start->frameIndex,
                                        static_cast<int>(playedTime));
            }

            // An exact hit on a start frame, or being past the end while on the last frame, ends
            // the walk early.
            if (playedTime == start->frameIndex || (m_pastLastFrame && m_startIndex == length - 1)) break;
        } while (playedTime < start->frameIndex || playedTime >= end->frameIndex);

        m_segmentLength = end->frameIndex - start->frameIndex;
        m_keyFrameEasing = start->tweenEasing;
        setBetween(start, end, false);
    }

    // A played time of 10 in the segment from 8 to 12 gives progress (10 - 8) / 4 = 0.5; a
    // zero-length segment gives 0.
    float progress = m_segmentLength != 0 ? (playedTime - m_segmentStart) / m_segmentLength : 0.0f;

    const int easing = m_keyFrameEasing != TweenLinear ? m_keyFrameEasing : m_tweenEasing;
    // A linear key frame defers to the movement's tween easing, and easing is skipped for unset
    // and linear types and after the last frame.
    if (easing != TweenEasingUnset && easing != TweenLinear && !m_pastLastFrame) {
        progress = CCTweenEasing::tweenTo(progress, 1, easing);
    }
    return progress;
}

}  // namespace extension
}  // namespace tarra
