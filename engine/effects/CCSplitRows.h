// Slides alternate rows off the screen sideways: row 0 to the left, row 1 to the right, and so on.
#pragma once

#include "effects/CCTiledGrid3DAction.h"

namespace tarra {

class CCSplitRows : public CCTiledGrid3DAction {
public:
    static CCSplitRows* create(float duration, unsigned int nRows);
    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, unsigned int nRows);

    CCObject* copyWithZone(CCZone* zone) override;
    // Measures the window in pixels.
    void start(CCNode* target) override;
    void update(float time) override;

protected:
    unsigned int m_nRows = 0;
    CCSize m_winSize;
};

}  // namespace tarra
