// One frame of a frame animation: a sprite frame shown for a number of delay units, with optional
// free-form data.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCDictionary;
class CCSpriteFrame;

class CCAnimationFrame : public CCObject {
public:
    CCAnimationFrame() = default;
    ~CCAnimationFrame() override;

    // Retains (does not copy) the sprite frame and the dictionary.
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);

    virtual CCSpriteFrame* getSpriteFrame() { return m_pSpriteFrame; }
    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual float getDelayUnits() { return m_fDelayUnits; }
    virtual void setDelayUnits(float delayUnits) { m_fDelayUnits = delayUnits; }
    virtual CCDictionary* getUserInfo() { return m_pUserInfo; }
    virtual void setUserInfo(CCDictionary* userInfo);

    // A copy with its own copies of the sprite frame and the user info; owned by the caller.
    CCObject* copyWithZone(CCZone* zone) override;

private:
    CCAnimationFrame(const CCAnimationFrame&) = delete;
    CCAnimationFrame& operator=(const CCAnimationFrame&) = delete;

    CCSpriteFrame* m_pSpriteFrame = nullptr;
    float m_fDelayUnits = 0.0f;
    CCDictionary* m_pUserInfo = nullptr;
};

}  // namespace tarra
