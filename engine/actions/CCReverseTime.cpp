#include "actions/CCReverseTime.h"

#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCReverseTime::~CCReverseTime() { CC_SAFE_RELEASE(m_pOther); }

CCReverseTime* CCReverseTime::create(CCFiniteTimeAction* action) {
    return ccAutoreleaseIfInitialised(new CCReverseTime(),
                                      [&](CCReverseTime* reverse) { return reverse->initWithAction(action); });
}

bool CCReverseTime::initWithAction(CCFiniteTimeAction* action) {
    if (!action) return false;
    if (!CCActionInterval::initWithDuration(action->getDuration())) return false;
    // Retained before the old one goes: it may be the held action itself, or owned only by it.
    ccReplaceRetained(m_pOther, action);
    return true;
}

CCObject* CCReverseTime::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCReverseTime, CCActionInterval>(this, zone);
    copy->initWithAction(ccAutoreleasedCopy(m_pOther));
    return copy;
}

void CCReverseTime::start(CCNode* target) {
    CCActionInterval::start(target);
    m_pOther->start(target);
}

void CCReverseTime::stop() {
    m_pOther->stop();
    CCActionInterval::stop();
}

void CCReverseTime::update(float t) {
    if (m_pOther) m_pOther->update(1.0f - t);
}

CCActionInterval* CCReverseTime::reverse() {
    // Only an interval action can stand for an interval action: a wrapped instant action has none.
    return dynamic_cast<CCActionInterval*>(ccAutoreleasedCopy(m_pOther));
}

}  // namespace tarra
