// A frame animation: frames each shown for some delay units, the length of a unit in seconds, a
// loop count and whether the sprite gets its original frame back at the end.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {

class CCArray;
class CCSpriteFrame;
class CCTexture2D;

class CCAnimation : public CCObject {
public:
    CCAnimation() = default;
    ~CCAnimation() override;

    static CCAnimation* create();
    // One delay unit per sprite frame; null gives an empty animation.
    static CCAnimation* createWithSpriteFrames(CCArray* spriteFrames, float delay = 0.0f);
    // Deep-copies the CCAnimationFrame objects of the array, which must not be null.
    static CCAnimation* create(CCArray* animationFrames, float delayPerUnit, unsigned int loops);

    bool init();
    bool initWithSpriteFrames(CCArray* spriteFrames, float delay = 0.0f);
    bool initWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops);

    void addSpriteFrame(CCSpriteFrame* frame);
    void addSpriteFrameWithFileName(const char* fileName);
    void addSpriteFrameWithTexture(CCTexture2D* texture, const CCRect& rect);

    virtual float getTotalDelayUnits() { return m_fTotalDelayUnits; }
    virtual float getDelayPerUnit() { return m_fDelayPerUnit; }
    virtual void setDelayPerUnit(float delayPerUnit) { m_fDelayPerUnit = delayPerUnit; }
    // Seconds for one loop.
    virtual float getDuration() { return m_fTotalDelayUnits * m_fDelayPerUnit; }
    virtual CCArray* getFrames() { return m_pFrames; }
    // Leaves the total delay units as they are.
    virtual void setFrames(CCArray* frames);
    virtual bool getRestoreOriginalFrame() { return m_bRestoreOriginalFrame; }
    virtual void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    virtual unsigned int getLoops() { return m_uLoops; }
    virtual void setLoops(unsigned int loops) { m_uLoops = loops; }

    CCObject* copyWithZone(CCZone* zone) override;

private:
    CCAnimation(const CCAnimation&) = delete;
    CCAnimation& operator=(const CCAnimation&) = delete;

    float m_fTotalDelayUnits = 0.0f;
    float m_fDelayPerUnit = 0.0f;
    CCArray* m_pFrames = nullptr;
    bool m_bRestoreOriginalFrame = false;
    unsigned int m_uLoops = 0;
};

}  // namespace tarra
