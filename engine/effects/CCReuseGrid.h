// Lets the next grid actions started on the target build on the current deformation instead of
// replacing the grid: adds a count to the target grid's reuse count.
#pragma once

#include "actions/CCActionInstant.h"

namespace tarra {

class CCReuseGrid : public CCActionInstant {
public:
    static CCReuseGrid* create(int times);
    bool initWithCount(int times);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;

protected:
    int m_nTimes = 0;
};

}  // namespace tarra
