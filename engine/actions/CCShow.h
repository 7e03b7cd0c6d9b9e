// Makes its target visible.
#pragma once

#include "actions/CCActionInstant.h"

namespace tarra {

class CCShow : public CCActionInstant {
public:
    static CCShow* create();

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCActionInstant* reverse() override;
};

}  // namespace tarra
