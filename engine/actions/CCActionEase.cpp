/*
 * Wraps one interval action, taking its duration and forwarding start, stop and update to it. The
 * ease retains the inner action and releases it when destroyed. A copy gets a copy of the inner
 * action of its own, and reverse builds a new ease around the inner action's reverse.
 */
#include "actions/CCActionEase.h"

namespace tarra {

CCActionEase::~CCActionEase() { CC_SAFE_RELEASE(m_pInner); }

CCActionEase* CCActionEase::create(CCActionInterval* action) {
    return ccAutoreleaseIfInitialised(new CCActionEase(),
                                      [&](CCActionEase* ease) { return ease->initWithAction(action); });
}

bool CCActionEase::initWithAction(CCActionInterval* action) {
    if (!action) return false;
    if (!CCActionInterval::initWithDuration(action->getDuration())) return false;
    // Retain first: the new action may be owned only by the one held so far.
    action->retain();
    CC_SAFE_RELEASE(m_pInner);
    m_pInner = action;
    return true;
}

CCActionInterval* CCActionEase::autoreleasedInnerCopy() const {
    auto* copy = static_cast<CCActionInterval*>(m_pInner->copy());
    copy->autorelease();
    return copy;
}

CCObject* CCActionEase::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCActionEase* copy = ccCopyTarget<CCActionEase>(zone, ownedZone);
    // The interval fields are copied into the target through the zone before the copied inner
    // action is set on it.
    CCActionInterval::copyWithZone(zone);
    copy->initWithAction(autoreleasedInnerCopy());
    return copy;
}

void CCActionEase::start(CCNode* target) {
    CCActionInterval::start(target);
    m_pInner->start(m_pTarget);
}

void CCActionEase::stop() {
    m_pInner->stop();
    CCActionInterval::stop();
}

// Progress passes through unchanged, so the base ease plays the inner action as it is.
void CCActionEase::update(float t) { m_pInner->update(t); }

CCActionInterval* CCActionEase::reverse() { return create(m_pInner->reverse()); }

}  // namespace tarra
