// Switches off the target's grid, so the node is drawn normally again; the grid stays attached.
#pragma once

#include "actions/CCActionInstant.h"

namespace tarra {

class CCStopGrid : public CCActionInstant {
public:
    static CCStopGrid* create();

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
};

}  // namespace tarra
