// Slides alternate columns off the screen: column 0 down, column 1 up, and so on.
#pragma once

#include "effects/CCTiledGrid3DAction.h"

namespace tarra {

class CCSplitCols : public CCTiledGrid3DAction {
public:
    static CCSplitCols* create(float duration, unsigned int nCols);
    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, unsigned int nCols);

    CCObject* copyWithZone(CCZone* zone) override;
    // Measures the window in pixels.
    void start(CCNode* target) override;
    void update(float time) override;

protected:
    unsigned int m_nCols = 0;
    CCSize m_winSize;
};

}  // namespace tarra
