/*
 * Advances a play head counted in frames. The constructor reads the director's animation interval
 * as the seconds per frame. play resets the position and sets the phase length to durationTo, and
 * update turns dt into frames, computes the phase percent, wraps the position and then calls
 * updateHandler.
 */
#include "editor/Armature/CCProcessBase.h"

#include <cmath>

#include "director/CCDirector.h"

namespace tarra {
namespace extension {

CCProcessBase::CCProcessBase()
    : m_animationInternal(static_cast<float>(CCDirector::sharedDirector()->getAnimationInterval())) {}

CCProcessBase::~CCProcessBase() = default;

void CCProcessBase::play(int durationTo, int durationTween, int loop, int tweenEasing) {
    (void)durationTween;
    (void)loop;
    m_isComplete = false;
    m_isPause = false;
    m_isPlaying = true;
    m_framePosition = 0;
    m_phaseLength = durationTo;
    m_tweenEasing = tweenEasing;
}

void CCProcessBase::pause() {
    m_isPause = true;
    m_isPlaying = false;
}

void CCProcessBase::resume() {
    m_isPause = false;
    m_isPlaying = true;
}

void CCProcessBase::stop() {
    m_isComplete = true;
    m_isPlaying = false;
}

void CCProcessBase::update(float dt) {
    // A stalled frame of more than a second is skipped rather than caught up.
    if (m_isComplete || m_isPause || m_rawDuration < 1 || dt > 1.0f) return;

    // A phase length of zero or less finishes at once, with percent 1 and position 0.
    if (m_phaseLength <= 0) {
        m_currentPercent = 1;
        m_framePosition = 0;
    } else {
        // For example, with an interval of 1/60 s, dt of 1/30 s and scale 1, the position gains 2
        // frames. With a phase length of 10 and a position of 9 it reaches 11, giving percent 1.1
        // and a wrapped position of 1.
        m_framePosition += m_processScale * (dt / m_animationInternal);
        // Taken before wrapping, so it reaches 1 on the step that ends the phase.
        m_currentPercent = m_framePosition / m_phaseLength;
        m_framePosition = fmodf(m_framePosition, static_cast<float>(m_phaseLength));
    }
    updateHandler();
}

void CCProcessBase::gotoFrame(int frameIndex) {
    // A jump ends any transition: the To loop types become their plain forms, and the phase length
    // becomes the whole play duration.
    if (m_loopType == AnimationToOnce) {
        m_loopType = AnimationOnce;
    } else if (m_loopType == AnimationToLoop) {
        m_loopType = AnimationLoop;
    }
    m_jumpFrameIndex = frameIndex;
    m_phaseLength = m_playDuration;
}

void CCProcessBase::updateFrameIndexFromPercent() {
    // For example, a raw duration of 11 and a percent of 0.5 give frame 5; the cast truncates
    // toward zero.
    m_jumpFrameIndex = static_cast<int>((m_rawDuration - 1) * m_currentPercent);
}

}  // namespace extension
}  // namespace tarra
