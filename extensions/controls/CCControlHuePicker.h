// The colour picker's hue ring: a knob moved around a ring image; touches in the ring's band set
// the hue from their angle about the ring's centre.
#pragma once

#include "controls/CCControl.h"

namespace tarra {
class CCSprite;
}

namespace tarra::extension {

class CCControlHuePicker : public CCControl {
public:
    static CCControlHuePicker* create(CCNode* target, CCPoint pos);

    CCControlHuePicker();
    ~CCControlHuePicker() override;

    virtual float getHue() { return m_hue; }
    virtual void setHue(float hueValue);
    virtual float getHuePercentage() { return m_huePercentage; }
    virtual void setHuePercentage(float hueValueInPercent);
    virtual CCSprite* getBackground() { return m_background; }
    virtual void setBackground(CCSprite* sprite);
    virtual CCSprite* getSlider() { return m_slider; }
    virtual void setSlider(CCSprite* sprite);
    virtual CCPoint getStartPos() { return m_startPos; }
    // The sprites go into target (a batch node); pos is the ring image's bottom-left corner.
    virtual bool initWithTargetAndPos(CCNode* target, CCPoint pos);

    void setEnabled(bool enabled) override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;

protected:
    void updateSliderPosition(CCPoint location);
    bool moveSliderIfInside(CCPoint location);

    float m_hue = 0;
    float m_huePercentage = 0;
    CCSprite* m_background = nullptr;
    CCSprite* m_slider = nullptr;
    CCPoint m_startPos;
};

}  // namespace tarra::extension
