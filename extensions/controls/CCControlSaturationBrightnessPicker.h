// The colour picker's square: a hue-tinted background under white and black gradients, and a
// knob whose place inside the value box gives saturation (left 1, right 0) and brightness (top 1).
#pragma once

#include <cstdint>

#include "controls/CCControl.h"
#include "controls/CCControlUtils.h"

namespace tarra {
class CCSprite;
}

namespace tarra::extension {

class CCControlSaturationBrightnessPicker : public CCControl {
public:
    static CCControlSaturationBrightnessPicker* create(CCNode* target, CCPoint pos);

    CCControlSaturationBrightnessPicker();
    ~CCControlSaturationBrightnessPicker() override;

    virtual float getSaturation() { return m_saturation; }
    virtual float getBrightness() { return m_brightness; }
    virtual CCSprite* getBackground() { return m_background; }
    virtual CCSprite* getOverlay() { return m_overlay; }
    virtual CCSprite* getShadow() { return m_shadow; }
    virtual CCSprite* getSlider() { return m_slider; }
    virtual CCPoint getStartPos() { return m_startPos; }
    virtual bool initWithTargetAndPos(CCNode* target, CCPoint pos);
    virtual void applyHueToBackground(ccHSVColor hsv);
    virtual void placeDraggerForHSV(ccHSVColor hsv);

    void setEnabled(bool enabled) override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;

protected:
    void updateSliderPosition(CCPoint location);
    bool moveSliderIfInside(CCPoint location);

    float m_saturation = 0;
    float m_brightness = 0;
    // Owned by the batch node the sprites were put into.
    CCSprite* m_background = nullptr;
    CCSprite* m_overlay = nullptr;
    CCSprite* m_shadow = nullptr;
    CCSprite* m_slider = nullptr;
    CCPoint m_startPos;
    std::int32_t boxOffset = 0;
    std::int32_t boxSide = 0;
};

}  // namespace tarra::extension
