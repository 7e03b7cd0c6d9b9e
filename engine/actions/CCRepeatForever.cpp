/*
 * Loops an interval action with no end: step forwards the frame time to the inner action and
 * restarts it on the same target whenever it reports done. The wrapper's own isDone stays false,
 * so only removing it ends the loop.
 */
#include "actions/CCRepeatForever.h"

#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCRepeatForever::~CCRepeatForever() { CC_SAFE_RELEASE(m_pInnerAction); }

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
    return ccAutoreleaseIfInitialised(new CCRepeatForever(),
                                      [&](CCRepeatForever* repeat) { return repeat->initWithAction(action); });
}

bool CCRepeatForever::initWithAction(CCActionInterval* action) {
    if (!action) return false;
    ccReplaceRetained(m_pInnerAction, action);
    return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCRepeatForever, CCActionInterval>(this, zone);
    // Like the original, the copy takes no time of its own inside containers.
    copy->m_fDuration = m_fDuration;
    copy->initWithAction(ccAutoreleasedCopy(m_pInnerAction));
    return copy;
}

void CCRepeatForever::start(CCNode* target) {
    CCActionInterval::start(target);
    m_pInnerAction->start(target);
}

void CCRepeatForever::step(float dt) {
    m_pInnerAction->step(dt);
    // Example: an inner action of 1 s that reaches an elapsed time of 1.2 s leaves an overshoot of
    // 0.2 s; after the restart and a zero step, that 0.2 s is stepped into the fresh cycle.
    if (m_pInnerAction->isDone()) {
        // Start again and spend the overshoot, so that the loop keeps its rhythm.
        const float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->start(m_pTarget);
        m_pInnerAction->step(0.0f);
        m_pInnerAction->step(overshoot);
    }
}

bool CCRepeatForever::isDone() { return false; }

CCActionInterval* CCRepeatForever::reverse() {
    CCActionInterval* innerReverse = m_pInnerAction->reverse();
    return innerReverse ? create(innerReverse) : nullptr;
}

}  // namespace tarra
