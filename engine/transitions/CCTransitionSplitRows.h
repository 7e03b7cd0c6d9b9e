// The picture splits into three rows that slide apart, the scenes swap, and the rows close again.
#pragma once

#include "transitions/CCTransitionSplitCols.h"

namespace tarra {

class CCTransitionSplitRows : public CCTransitionSplitCols {
public:
    static CCTransitionSplitRows* create(float t, CCScene* scene);

    CCActionInterval* action() override;
};

}  // namespace tarra
