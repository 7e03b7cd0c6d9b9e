// Scales a node to a factor (per axis).
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

// No reverse override here. The end scales are set by init and reused by copies; the start and
// delta pairs are refilled at each start, and update reads only those.
class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fStartScaleX = 0.0f;
    float m_fStartScaleY = 0.0f;
    float m_fEndScaleX = 0.0f;
    float m_fEndScaleY = 0.0f;
    float m_fDeltaX = 0.0f;
    float m_fDeltaY = 0.0f;
};

}  // namespace tarra
