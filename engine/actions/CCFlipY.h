// Sets the Y flip of its target, which must be a sprite (any other node is left alone).
#pragma once

#include "actions/CCActionInstant.h"

namespace tarra {

class CCFlipY : public CCActionInstant {
public:
    static CCFlipY* create(bool y);
    bool initWithFlipY(bool y);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCActionInstant* reverse() override;

protected:
    bool m_bFlipY = false;
};

}  // namespace tarra
