// Tints a node by signed amounts per component from its colour at start. Components are not
// clamped: a sum outside 0..255 wraps around modulo 256. A node without a colour interface is
// left unchanged.
#pragma once

#include "actions/CCActionInterval.h"
#include "renderer/CCGL.h"

namespace tarra {

class CCTintBy : public CCActionInterval {
public:
    static CCTintBy* create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);
    bool initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    GLshort m_deltaR = 0;
    GLshort m_deltaG = 0;
    GLshort m_deltaB = 0;
    GLshort m_fromR = 0;
    GLshort m_fromG = 0;
    GLshort m_fromB = 0;
};

}  // namespace tarra
