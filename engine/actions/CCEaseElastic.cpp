#include "actions/CCEaseElastic.h"

#include <cmath>

#include "actions/ccEaseConstants.h"

namespace tarra {

bool CCEaseElastic::initWithAction(CCActionInterval* action, float period) {
    if (!CCActionEase::initWithAction(action)) return false;
    m_fPeriod = period;
    return true;
}

CCActionInterval* CCEaseElastic::reverse() { return nullptr; }

void CCEaseElasticIn::update(float t) {
    float value = t;
    if (t != 0 && t != 1) {
        const float s = m_fPeriod / 4;
        t = t - 1;
        value = -powf(2, 10 * t) * sinf((t - s) * kCCEasePi * 2 / m_fPeriod);
    }
    m_pInner->update(value);
}

CCActionInterval* CCEaseElasticIn::reverse() {
    return CCEaseElasticOut::create(m_pInner->reverse(), m_fPeriod);
}

void CCEaseElasticOut::update(float t) {
    float value = t;
    if (t != 0 && t != 1) {
        const float s = m_fPeriod / 4;
        value = powf(2, -10 * t) * sinf((t - s) * kCCEasePi * 2 / m_fPeriod) + 1;
    }
    m_pInner->update(value);
}

CCActionInterval* CCEaseElasticOut::reverse() {
    return CCEaseElasticIn::create(m_pInner->reverse(), m_fPeriod);
}

void CCEaseElasticInOut::update(float t) {
    float value = t;
    if (t != 0 && t != 1) {
        t = t * 2;
        if (m_fPeriod == 0) m_fPeriod = 0.3f * 1.5f;
        const float s = m_fPeriod / 4;
        t = t - 1;
        if (t < 0) {
            value = -0.5f * powf(2, 10 * t) * sinf((t - s) * kCCEasePi * 2 / m_fPeriod);
        } else {
            value = powf(2, -10 * t) * sinf((t - s) * kCCEasePi * 2 / m_fPeriod) * 0.5f + 1;
        }
    }
    m_pInner->update(value);
}

CCActionInterval* CCEaseElasticInOut::reverse() { return create(m_pInner->reverse(), m_fPeriod); }

}  // namespace tarra
