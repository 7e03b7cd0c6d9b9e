/*
 * Wraps one interval action and drives it on this action's own clock, scaled by a factor. step
 * multiplies each frame's dt by the speed before passing it on. start, stop and isDone forward to
 * the inner action, so the wrapper ends exactly when the inner action does.
 */
#include "actions/CCSpeed.h"

#include "actions/CCActionInterval.h"

namespace tarra {

CCSpeed::~CCSpeed() { CC_SAFE_RELEASE(m_pInnerAction); }

CCSpeed* CCSpeed::create(CCActionInterval* action, float speed) {
    auto* ret = new CCSpeed();
    if (ret->initWithAction(action, speed)) {
        ret->autorelease();
        return ret;
    }
    ret->release();
    return nullptr;
}

bool CCSpeed::initWithAction(CCActionInterval* action, float speed) {
    CCAssert(action != nullptr, "speed needs an inner action");
    if (!action) return false;
    action->retain();
    m_pInnerAction = action;
    m_fSpeed = speed;
    return true;
}

void CCSpeed::setInnerAction(CCActionInterval* action) {
    if (m_pInnerAction == action) return;
    // Retain first: the new action may be owned only by the old one.
    CC_SAFE_RETAIN(action);
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
}

CCObject* CCSpeed::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCSpeed* copy = ccCopyTarget<CCSpeed>(zone, ownedZone);
    CCAction::copyWithZone(zone);
    // The inner copy is autoreleased, so the retain in initWithAction is what keeps it alive
    // inside the new wrapper.
    auto* innerCopy = static_cast<CCActionInterval*>(m_pInnerAction->copy());
    innerCopy->autorelease();
    copy->initWithAction(innerCopy, m_fSpeed);
    return copy;
}

void CCSpeed::start(CCNode* target) {
    CCAction::start(target);
    m_pInnerAction->start(target);
}

void CCSpeed::stop() {
    m_pInnerAction->stop();
    CCAction::stop();
}

// Example: at speed 2 a 0.016 s frame becomes 0.032 s, so a 1 s inner action ends in 0.5 s. A
// speed of 0 freezes the inner action, and the speed is read on every step.
void CCSpeed::step(float dt) { m_pInnerAction->step(dt * m_fSpeed); }

bool CCSpeed::isDone() { return m_pInnerAction->isDone(); }

CCSpeed* CCSpeed::reverse() {
    // Without a reverse of the inner action there is nothing to wrap.
    CCActionInterval* innerReverse = m_pInnerAction->reverse();
    return innerReverse ? create(innerReverse, m_fSpeed) : nullptr;
}

}  // namespace tarra
