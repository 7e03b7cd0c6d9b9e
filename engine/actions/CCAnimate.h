// Plays a frame animation on a sprite: each frame is shown once its share of the delay units of
// a loop has passed, for as many loops as the animation asks.
#pragma once

#include <vector>

#include "actions/CCActionInterval.h"

namespace tarra {

class CCAnimation;
class CCSpriteFrame;

class CCAnimate : public CCActionInterval {
public:
    CCAnimate() = default;
    ~CCAnimate() override;

    static CCAnimate* create(CCAnimation* animation);
    bool initWithAnimation(CCAnimation* animation);

    CCObject* copyWithZone(CCZone* zone) override;
    // The target must be a CCSprite.
    void start(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    CCActionInterval* reverse() override;

    virtual CCAnimation* getAnimation() { return m_pAnimation; }
    virtual void setAnimation(CCAnimation* animation);

private:
    CCAnimate(const CCAnimate&) = delete;
    CCAnimate& operator=(const CCAnimate&) = delete;

    CCAnimation* m_pAnimation = nullptr;
    // Per frame, the fraction of one loop at which it is shown.
    std::vector<float> m_splitTimes;
    int m_nNextFrame = 0;
    CCSpriteFrame* m_pOrigFrame = nullptr;
    unsigned int m_uExecutedLoops = 0;
};

}  // namespace tarra
