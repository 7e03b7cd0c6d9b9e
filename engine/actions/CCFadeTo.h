// Fades a node from its opacity at start to a given opacity. A node without a colour interface is
// left unchanged.
#pragma once

#include "actions/CCActionInterval.h"
#include "renderer/CCGL.h"

namespace tarra {

class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    void update(float time) override;

protected:
    GLubyte m_toOpacity = 0;
    GLubyte m_fromOpacity = 0;
};

}  // namespace tarra
