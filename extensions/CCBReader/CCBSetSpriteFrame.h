// Instant action of "displayFrame" keyframes: shows a sprite frame on the target sprite.
#pragma once

#include "actions/CCActionInstant.h"
#include "sprites/CCSpriteFrame.h"

namespace tarra::extension {

class CCBSetSpriteFrame : public CCActionInstant {
public:
    ~CCBSetSpriteFrame() override;
    static CCBSetSpriteFrame* create(CCSpriteFrame* pSpriteFrame);
    bool initWithSpriteFrame(CCSpriteFrame* pSpriteFrame);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

private:
    CCSpriteFrame* mSpriteFrame = nullptr;
};

}  // namespace tarra::extension
