// A horizontal slider: a background bar, a progress bar cut to the thumb, and a dragged thumb.
// Holds a float value in [minimum, maximum]; touches reach only the allowed range. Every setting
// of the value sends the value-changed event.
#pragma once

#include "controls/CCControl.h"

namespace tarra {
class CCSprite;
}

namespace tarra::extension {

class CCControlSlider : public CCControl {
public:
    static CCControlSlider* create(const char* bgFile, const char* progressFile, const char* thumbFile);
    static CCControlSlider* create(CCSprite* backgroundSprite, CCSprite* progressSprite,
                                   CCSprite* thumbSprite);

    CCControlSlider();
    ~CCControlSlider() override;

    virtual float getValue() { return m_value; }
    virtual void setValue(float value);
    virtual float getMinimumValue() { return m_minimumValue; }
    virtual void setMinimumValue(float minimumValue);
    virtual float getMaximumValue() { return m_maximumValue; }
    virtual void setMaximumValue(float maximumValue);
    virtual float getMinimumAllowedValue() { return m_minimumAllowedValue; }
    virtual void setMinimumAllowedValue(float value) { m_minimumAllowedValue = value; }
    virtual float getMaximumAllowedValue() { return m_maximumAllowedValue; }
    virtual void setMaximumAllowedValue(float value) { m_maximumAllowedValue = value; }
    virtual CCSprite* getThumbSprite() { return m_thumbSprite; }
    virtual void setThumbSprite(CCSprite* sprite);
    virtual CCSprite* getProgressSprite() { return m_progressSprite; }
    virtual void setProgressSprite(CCSprite* sprite);
    virtual CCSprite* getBackgroundSprite() { return m_backgroundSprite; }
    virtual void setBackgroundSprite(CCSprite* sprite);
    // All three sprites are required.
    virtual bool initWithSprites(CCSprite* backgroundSprite, CCSprite* progressSprite, CCSprite* thumbSprite);

    void setEnabled(bool enabled) override;
    // The bounding box widened by the thumb's width, half on each side.
    bool isTouchInside(CCTouch* touch) override;
    void needsLayout() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // The touch in node space, x held within the bar.
    CCPoint locationFromTouch(CCTouch* touch);
    float valueForLocation(CCPoint location);

protected:
    void sliderBegan(CCPoint location);
    void sliderMoved(CCPoint location);
    void sliderEnded(CCPoint location);
    // Releases the thumb without taking a value from it.
    void releaseThumb();

    float m_value = 0;
    float m_minimumValue = 0;
    float m_maximumValue = 0;
    float m_minimumAllowedValue = 0;
    float m_maximumAllowedValue = 0;
    CCSprite* m_thumbSprite = nullptr;
    CCSprite* m_progressSprite = nullptr;
    CCSprite* m_backgroundSprite = nullptr;
};

}  // namespace tarra::extension
