// Skews a node by angles (per axis) from wherever it stands.
#pragma once

#include "actions/CCSkewTo.h"

namespace tarra {

class CCSkewBy : public CCSkewTo {
public:
    static CCSkewBy* create(float t, float deltaSkewX, float deltaSkewY);
    bool initWithDuration(float t, float deltaSkewX, float deltaSkewY) override;

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
