// Skews a node to angles (per axis), the short way round.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

class CCSkewTo : public CCActionInterval {
public:
    static CCSkewTo* create(float t, float sx, float sy);
    virtual bool initWithDuration(float t, float sx, float sy);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    void update(float t) override;

protected:
    float m_fSkewX = 0.0f;  // the amounts of a CCSkewBy
    float m_fSkewY = 0.0f;
    float m_fStartSkewX = 0.0f;
    float m_fStartSkewY = 0.0f;
    float m_fEndSkewX = 0.0f;
    float m_fEndSkewY = 0.0f;
    float m_fDeltaX = 0.0f;
    float m_fDeltaY = 0.0f;
};

}  // namespace tarra
