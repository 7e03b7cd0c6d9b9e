// A two-half numeric stepper: "-" on the left, "+" on the right. A tap steps the value once;
// holding a half repeats the step (after 0.45 s, slowly at first, then every 0.15 s). Values stop
// at the bounds or, when wrapping, jump to the other end.
#pragma once

#include "controls/CCControl.h"

namespace tarra {
class CCLabelTTF;
class CCSprite;
}  // namespace tarra

namespace tarra::extension {

enum CCControlStepperPart {
    kCCControlStepperPartMinus = 0,
    kCCControlStepperPartPlus = 1,
    kCCControlStepperPartNone = 2,
};

class CCControlStepper : public CCControl {
public:
    static CCControlStepper* create(CCSprite* minusSprite, CCSprite* plusSprite);

    CCControlStepper();
    ~CCControlStepper() override;

    bool initWithMinusSpriteAndPlusSprite(CCSprite* minusSprite, CCSprite* plusSprite);

    virtual void setWraps(bool wraps);
    virtual void setMinimumValue(double minimumValue);
    virtual void setMaximumValue(double maximumValue);
    virtual void setValue(double value);
    virtual double getValue() { return m_value; }
    virtual void setStepValue(double stepValue) { m_stepValue = stepValue; }
    virtual void setValueWithSendingEvent(double value, bool send);
    virtual bool isContinuous() { return m_continuous; }
    virtual CCSprite* getMinusSprite() { return m_minusSprite; }
    virtual void setMinusSprite(CCSprite* sprite);
    virtual CCSprite* getPlusSprite() { return m_plusSprite; }
    virtual void setPlusSprite(CCSprite* sprite);
    virtual CCLabelTTF* getMinusLabel() { return m_minusLabel; }
    virtual void setMinusLabel(CCLabelTTF* label);
    virtual CCLabelTTF* getPlusLabel() { return m_plusLabel; }
    virtual void setPlusLabel(CCLabelTTF* label);

    bool getWraps() const { return m_wraps; }
    double getMinimumValue() const { return m_minimumValue; }
    double getMaximumValue() const { return m_maximumValue; }
    double getStepValue() const { return m_stepValue; }
    bool isAutorepeat() const { return m_autorepeat; }
    void setAutorepeat(bool autorepeat) { m_autorepeat = autorepeat; }
    void setContinuous(bool continuous) { m_continuous = continuous; }
    int getPressedPart() const { return m_pressedPart; }

    // The auto-repeat tick.
    void update(float dt) override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

protected:
    void startAutorepeat();
    void stopAutorepeat();
    void updatePressedPart(CCPoint location);
    // Both halves white, no half pressed, no repetition.
    void releaseHalves();

    CCSprite* m_minusSprite = nullptr;
    CCSprite* m_plusSprite = nullptr;
    CCLabelTTF* m_minusLabel = nullptr;
    CCLabelTTF* m_plusLabel = nullptr;
    double m_value = 0;
    bool m_continuous = false;
    bool m_autorepeat = false;
    bool m_wraps = false;
    double m_minimumValue = 0;
    double m_maximumValue = 0;
    double m_stepValue = 0;
    bool m_touchInside = false;
    int m_pressedPart = kCCControlStepperPartNone;
    int m_repeatTickCount = 0;
};

}  // namespace tarra::extension
