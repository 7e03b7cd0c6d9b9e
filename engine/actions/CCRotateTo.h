// Rotates a node to an angle (per axis), the short way round.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

// No reverse override here. Only the destination angles come from init and go into copies; the
// start and diff fields are refilled at each start, and update reads only those two pairs.
class CCRotateTo : public CCActionInterval {
public:
    static CCRotateTo* create(float fDuration, float fDeltaAngle);
    static CCRotateTo* create(float fDuration, float fDeltaAngleX, float fDeltaAngleY);
    bool initWithDuration(float fDuration, float fDeltaAngle);
    virtual bool initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void update(float time) override;

protected:
    float m_fDstAngleX = 0.0f;
    float m_fStartAngleX = 0.0f;
    float m_fDiffAngleX = 0.0f;
    float m_fDstAngleY = 0.0f;
    float m_fStartAngleY = 0.0f;
    float m_fDiffAngleY = 0.0f;
};

}  // namespace tarra
