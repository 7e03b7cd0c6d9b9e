// Turns its target's visibility over.
#pragma once

#include "actions/CCActionInstant.h"

namespace tarra {

class CCToggleVisibility : public CCActionInstant {
public:
    static CCToggleVisibility* create();

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
};

}  // namespace tarra
