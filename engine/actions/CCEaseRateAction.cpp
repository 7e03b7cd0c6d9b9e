#include "actions/CCEaseRateAction.h"

#include <cmath>

namespace tarra {

bool CCEaseRateAction::initWithAction(CCActionInterval* action, float rate) {
    if (!CCActionEase::initWithAction(action)) return false;
    m_fRate = rate;
    return true;
}

CCActionInterval* CCEaseRateAction::reverse() { return create(m_pInner->reverse(), 1 / m_fRate); }

void CCEaseIn::update(float t) { m_pInner->update(powf(t, m_fRate)); }

CCActionInterval* CCEaseIn::reverse() { return create(m_pInner->reverse(), 1 / m_fRate); }

void CCEaseOut::update(float t) { m_pInner->update(powf(t, 1 / m_fRate)); }

CCActionInterval* CCEaseOut::reverse() { return create(m_pInner->reverse(), 1 / m_fRate); }

void CCEaseInOut::update(float t) {
    t *= 2;
    if (t < 1) {
        m_pInner->update(0.5f * powf(t, m_fRate));
    } else {
        m_pInner->update(1.0f - 0.5f * powf(2 - t, m_fRate));
    }
}

CCActionInterval* CCEaseInOut::reverse() { return create(m_pInner->reverse(), m_fRate); }

}  // namespace tarra
