// Tints a node from its colour at start to a given colour. A node without a colour interface is
// left unchanged.
#pragma once

#include "actions/CCActionInterval.h"
#include "renderer/ccTypes.h"

namespace tarra {

class CCTintTo : public CCActionInterval {
public:
    static CCTintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    void update(float time) override;

protected:
    ccColor3B m_to = {0, 0, 0};
    ccColor3B m_from = {0, 0, 0};
};

}  // namespace tarra
