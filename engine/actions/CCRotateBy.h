// Rotates a node by an angle (per axis) from wherever it stands.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

// The delta fields come from init and go into copies, while the start fields are rewritten at
// every start, so running the same action again rotates further from wherever the node stands
// then.
class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float fDuration, float fDeltaAngle);
    static CCRotateBy* create(float fDuration, float fDeltaAngleX, float fDeltaAngleY);
    bool initWithDuration(float fDuration, float fDeltaAngle);
    bool initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    float m_fAngleX = 0.0f;
    float m_fStartAngleX = 0.0f;
    float m_fAngleY = 0.0f;
    float m_fStartAngleY = 0.0f;
};

}  // namespace tarra
