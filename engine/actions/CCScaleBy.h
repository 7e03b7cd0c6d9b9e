// Multiplies a node's scale by a factor (per axis) over the duration.
#pragma once

#include "actions/CCScaleTo.h"

namespace tarra {

class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* create(float duration, float s);
    static CCScaleBy* create(float duration, float sx, float sy);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    // Divides by the factors; a factor of 0 gives an infinite one.
    CCActionInterval* reverse() override;
};

}  // namespace tarra
