// A rotary dial: a track, a radial progress timer filled in proportion to the value and a knob
// turned with it. Dragging around the centre changes the value by the angle swept, one full turn
// covering the range. Every setting of the value sends the value-changed event.
#pragma once

#include "controls/CCControl.h"

namespace tarra {
class CCProgressTimer;
class CCSprite;
}  // namespace tarra

namespace tarra::extension {

class CCControlPotentiometer : public CCControl {
public:
    static CCControlPotentiometer* create(const char* backgroundFile, const char* progressFile,
                                          const char* thumbFile);

    CCControlPotentiometer();
    ~CCControlPotentiometer() override;

    bool initWithTrackSprite_ProgressTimer_ThumbSprite(CCSprite* trackSprite, CCProgressTimer* progressTimer,
                                                       CCSprite* thumbSprite);

    void setValue(float value);
    float getValue() { return m_value; }
    // Moves the value to the maximum.
    void setMinimumValue(float minimumValue);
    float getMinimumValue() { return m_minimumValue; }
    // Moves the value to the minimum.
    void setMaximumValue(float maximumValue);
    float getMaximumValue() { return m_maximumValue; }

    virtual CCSprite* getThumbSprite() { return m_thumbSprite; }
    virtual void setThumbSprite(CCSprite* sprite);
    virtual CCProgressTimer* getProgressTimer() { return m_progressTimer; }
    virtual void setProgressTimer(CCProgressTimer* timer);
    virtual CCPoint getPreviousLocation() { return m_previousLocation; }
    virtual void setPreviousLocation(CCPoint location) { m_previousLocation = location; }

    void setEnabled(bool enabled) override;
    // Inside the circle inscribed in the content box, around the progress timer's position.
    bool isTouchInside(CCTouch* touch) override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    float distanceBetweenPoints(CCPoint point1, CCPoint point2);
    // Degrees from line B to line A, measured from +y and growing clockwise.
    float angleBetweenLines(CCPoint beginLineA, CCPoint beginLineB, CCPoint endLineA, CCPoint endLineB);

protected:
    void potentiometerBegan(CCPoint location);
    void potentiometerMoved(CCPoint location);
    void potentiometerEnded(CCPoint location);

    CCSprite* m_thumbSprite = nullptr;
    CCProgressTimer* m_progressTimer = nullptr;
    CCPoint m_previousLocation;
    float m_value = 0;
    float m_minimumValue = 0;
    float m_maximumValue = 0;
};

}  // namespace tarra::extension
