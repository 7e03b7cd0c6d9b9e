// Hides its target.
#pragma once

#include "actions/CCActionInstant.h"

namespace tarra {

// Instant action that makes its target invisible; copy and reverse need no stored state.
class CCHide : public CCActionInstant {
public:
    static CCHide* create();

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    // Returns a new CCShow, whatever visibility the target had before.
    CCActionInstant* reverse() override;
};

}  // namespace tarra
