// An on/off switch: a tap toggles it; a drag moves the strip and the release settles on the side
// where the touch ended, the strip sliding to its end in 0.2 s. Every setting of the state sends
// the value-changed event.
#pragma once

#include "controls/CCControl.h"

namespace tarra {
class CCLabelTTF;
class CCSprite;
}  // namespace tarra

namespace tarra::extension {

class CCControlSwitchSprite;

class CCControlSwitch : public CCControl {
public:
    static CCControlSwitch* create(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                                   CCSprite* thumbSprite);
    static CCControlSwitch* create(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                                   CCSprite* thumbSprite, CCLabelTTF* onLabel, CCLabelTTF* offLabel);

    CCControlSwitch();
    ~CCControlSwitch() override;

    bool initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                            CCSprite* thumbSprite);
    bool initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                            CCSprite* thumbSprite, CCLabelTTF* onLabel, CCLabelTTF* offLabel);

    void setOn(bool isOn);
    void setOn(bool isOn, bool animated);
    bool isOn() { return m_on; }
    bool hasMoved() { return m_moved; }
    // Keeps the control state; only the flag and the drawing's opacity change.
    void setEnabled(bool enabled) override;
    CCPoint locationFromTouch(CCTouch* touch);
    CCControlSwitchSprite* getSwitchSprite() { return m_switchSprite; }

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

private:
    CCControlSwitchSprite* m_switchSprite = nullptr;
    float m_touchOffsetX = 0;
    bool m_moved = false;
    bool m_on = false;
};

}  // namespace tarra::extension
