// What the three amplitude actions share: an inner action whose amplitude rate they drive over
// their own duration, from a curve of the progress raised to `rate`. T supplies the curve.
#pragma once

#include <cmath>

#include "actions/CCActionInterval.h"
#include "base/ccMacros.h"
#include "scene/ccCreate.h"

namespace tarra {

template <typename T>
class ccAmplitudeAction : public CCActionInterval {
public:
    ~ccAmplitudeAction() override { CC_SAFE_RELEASE(m_pOther); }

    static T* create(CCAction* action, float duration) {
        return ccAutoreleaseIfInitialised(
            new T(), [&](T* amplitude) { return amplitude->initWithAction(action, duration); });
    }

    // False for a missing or non-interval inner action as well as a failed interval set-up.
    bool initWithAction(CCAction* action, float duration) {
        auto* inner = dynamic_cast<CCActionInterval*>(action);
        if (!inner || !CCActionInterval::initWithDuration(duration)) return false;
        m_fRate = 1.0f;
        inner->retain();
        CC_SAFE_RELEASE(m_pOther);
        m_pOther = inner;
        return true;
    }

    float getRate() const { return m_fRate; }

    CCObject* copyWithZone(CCZone* zone) override {
        CCZone ownedZone;
        T* copy = ccCopyTarget<T>(zone, ownedZone);
        CCActionInterval::copyWithZone(zone);
        copy->initWithAction(ccAutoreleasedCopy(m_pOther), m_fDuration);
        return copy;
    }

    void start(CCNode* target) override {
        CCActionInterval::start(target);
        m_pOther->start(target);
    }

    void update(float t) override {
        m_pOther->setAmplitudeRate(std::pow(static_cast<T*>(this)->curve(t), m_fRate));
        m_pOther->update(t);
    }

    // The same kind of amplitude around the inner action's reverse; null when it has none.
    CCActionInterval* reverse() override {
        CCFiniteTimeAction* inner = m_pOther->reverse();
        return inner ? create(inner, m_fDuration) : nullptr;
    }

protected:
    float m_fRate = 0.0f;
    CCActionInterval* m_pOther = nullptr;
};

}  // namespace tarra
