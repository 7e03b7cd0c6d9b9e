/*
 * Plays a CCAnimation on a sprite by mapping progress onto loops and frames. initWithAnimation
 * works out when each frame starts, as a fraction of one loop. update turns the overall progress
 * into the current loop and the position within it, then shows each frame whose start has been
 * reached since the last frame shown. start can keep the sprite's current frame, and stop puts it
 * back.
 */
#include "actions/CCAnimate.h"

#include <algorithm>
#include <cmath>

#include "base/CCArray.h"
#include "platform/CCCommon.h"
#include "scene/ccCreate.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCAnimationFrame.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCAnimate::~CCAnimate() {
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
}

CCAnimate* CCAnimate::create(CCAnimation* animation) {
    return ccAutoreleaseIfInitialised(new CCAnimate(),
                                      [&](CCAnimate* a) { return a->initWithAnimation(animation); });
}

bool CCAnimate::initWithAnimation(CCAnimation* animation) {
    if (!animation) {
        CCLog("CCAnimate: no animation to play");
        return false;
    }
    const float singleDuration = animation->getDuration();
    // The total duration is one loop's duration times the loop count: 2 s per loop and 3 loops
    // give 6 s.
    if (!CCActionInterval::initWithDuration(singleDuration * float(animation->getLoops()))) return false;

    m_nNextFrame = 0;
    setAnimation(animation);
    // Releases any frame kept by an earlier start.
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    m_uExecutedLoops = 0;

    CCArray* frames = animation->getFrames();
    m_splitTimes.clear();
    m_splitTimes.reserve(frames ? frames->count() : 0);
    // Seconds per delay unit: a 1 s loop over 4 units gives 0.25 s.
    const float unit = singleDuration / animation->getTotalDelayUnits();
    float accumulatedUnits = 0.0f;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(frames, object) {
        auto* frame = static_cast<CCAnimationFrame*>(object);
        // A frame's start is the units before it as a fraction of the loop: delays 1, 1, 2 (4
        // units) give 0, 0.25 and 0.5.
        m_splitTimes.push_back((accumulatedUnits * unit) / singleDuration);
        accumulatedUnits += frame->getDelayUnits();
    }
    return true;
}

void CCAnimate::setAnimation(CCAnimation* animation) { ccReplaceRetained(m_pAnimation, animation); }

CCObject* CCAnimate::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCAnimate* copy = ccCopyTarget<CCAnimate>(zone, ownedZone);
    CCActionInterval::copyWithZone(zone);
    // The copy gets its own object from m_pAnimation->copy() rather than sharing the pointer.
    auto* animationCopy = static_cast<CCAnimation*>(m_pAnimation->copy());
    animationCopy->autorelease();
    copy->initWithAnimation(animationCopy);
    return copy;
}

void CCAnimate::start(CCNode* target) {
    CCAssert(dynamic_cast<CCSprite*>(target) != nullptr, "animate runs on sprites only");
    CCActionInterval::start(target);
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    if (m_pAnimation->getRestoreOriginalFrame()) {
        // Retained so that stop can restore it after the sprite's frame has changed.
        m_pOrigFrame = static_cast<CCSprite*>(target)->displayFrame();
        m_pOrigFrame->retain();
    }
    // Reset so that a restarted action replays from the first frame of the first loop.
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop() {
    // The kept frame is checked too: the flag may have been set after the action started.
    if (m_pAnimation->getRestoreOriginalFrame() && m_pTarget && m_pOrigFrame) {
        static_cast<CCSprite*>(m_pTarget)->setDisplayFrame(m_pOrigFrame);
    }
    CCActionInterval::stop();
}

void CCAnimate::update(float t) {
    // At t = 1 the last loop runs to its end instead of wrapping to the next one.
    if (t < 1.0f) {
        // E.g. 3 loops at t = 0.5 gives 1.5, which is loop 1 at fraction 0.5.
        t *= float(m_pAnimation->getLoops());
        const auto loopNumber = static_cast<unsigned int>(t);
        // Entering a new loop restarts the frame scan from frame 0.
        if (loopNumber > m_uExecutedLoops) {
            m_nNextFrame = 0;
            ++m_uExecutedLoops;
        }
        t = fmodf(t, 1.0f);
    }

    CCArray* frames = m_pAnimation->getFrames();
    // The split times were taken at initialisation; frames set on the animation since then are not
    // played, and frames removed since then are never read.
    const int frameCount =
        static_cast<int>(std::min<size_t>(m_splitTimes.size(), frames ? frames->count() : 0));
    auto* sprite = static_cast<CCSprite*>(m_pTarget);
    // Scanning from m_nNextFrame shows each frame at most once per loop; if several starts are
    // passed in one update, each is set in turn and the last one stays.
    for (int i = m_nNextFrame; i < frameCount; ++i) {
        if (!(m_splitTimes[size_t(i)] <= t)) break;
        auto* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(unsigned(i)));
        sprite->setDisplayFrame(frame->getSpriteFrame());
        m_nNextFrame = i + 1;
    }
}

CCActionInterval* CCAnimate::reverse() {
    CCArray* frames = m_pAnimation->getFrames();
    CCArray* reversedFrames = CCArray::createWithCapacity(frames ? frames->count() : 0);
    // Counting down from count to 1 keeps i - 1 from underflowing; no frames gives an empty list.
    for (unsigned int i = frames ? frames->count() : 0; i > 0; --i) {
        CCObject* frameCopy = frames->objectAtIndex(i - 1)->copy();
        frameCopy->autorelease();
        reversedFrames->addObject(frameCopy);
    }
    CCAnimation* reversed =
        CCAnimation::create(reversedFrames, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    // Copies of the frames in reverse order, the delay per unit, the loop count and the restore
    // setting are carried over.
    reversed->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace tarra
