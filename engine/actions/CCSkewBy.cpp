/*
 * Skews a node by per-axis amounts relative to its skew at start, reusing CCSkewTo's fields. init
 * also keeps the amounts in m_fSkewX and m_fSkewY; after the base start, start sets the deltas to
 * those amounts and the end skews to start plus amount.
 */
#include "actions/CCSkewBy.h"

#include "scene/ccCreate.h"

namespace tarra {

CCSkewBy* CCSkewBy::create(float t, float deltaSkewX, float deltaSkewY) {
    return ccAutoreleaseIfInitialised(
        new CCSkewBy(), [&](CCSkewBy* action) { return action->initWithDuration(t, deltaSkewX, deltaSkewY); });
}

bool CCSkewBy::initWithDuration(float t, float deltaSkewX, float deltaSkewY) {
    if (!CCSkewTo::initWithDuration(t, deltaSkewX, deltaSkewY)) return false;
    m_fSkewX = deltaSkewX;
    m_fSkewY = deltaSkewY;
    return true;
}

CCObject* CCSkewBy::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCSkewBy, CCSkewTo>(this, zone);
    copy->initWithDuration(m_fDuration, m_fSkewX, m_fSkewY);
    return copy;
}

void CCSkewBy::start(CCNode* pTarget) {
    CCSkewTo::start(pTarget);
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
    // Example: a start skew of 10 and an amount of 20 give an end skew of 30.
    m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
    m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

CCActionInterval* CCSkewBy::reverse() { return create(m_fDuration, -m_fSkewX, -m_fSkewY); }

}  // namespace tarra
