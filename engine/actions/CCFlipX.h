// Sets the X flip of its target, which must be a sprite (any other node is left alone).
#pragma once

#include "actions/CCActionInstant.h"

namespace tarra {

class CCFlipX : public CCActionInstant {
public:
    static CCFlipX* create(bool x);
    bool initWithFlipX(bool x);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCActionInstant* reverse() override;

protected:
    bool m_bFlipX = false;
};

}  // namespace tarra
