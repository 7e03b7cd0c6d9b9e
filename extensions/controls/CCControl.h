// The base of every GUI control: a colour-and-opacity layer with a control state, three flags
// whose changes re-lay the control out, and target-action dispatch of control events. It takes
// touches as a swallowing targeted handler at its touch priority (1 after init); the concrete
// controls enable touch and handle the touches themselves.
#pragma once

#include <map>

#include "controls/CCInvocation.h"
#include "scene/CCLayerRGBA.h"

namespace tarra {
class CCArray;
class CCDictionary;
class CCTouch;
}  // namespace tarra

namespace tarra::extension {

typedef int CCControlState;

enum {
    CCControlStateNormal = 1,
    CCControlStateHighlighted = 2,
    CCControlStateDisabled = 4,
};

class CCControl : public CCLayerRGBA {
public:
    static CCControl* create();

    CCControl();
    ~CCControl() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    virtual CCControlState getState() { return m_eState; }
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() { return m_bSelected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() { return m_bHighlighted; }
    // Re-applies the control's appearance; the concrete controls fill it in.
    virtual void needsLayout() {}

    virtual void sendActionsForControlEvents(CCControlEvent controlEvents);
    virtual void addTargetWithActionForControlEvents(CCObject* target, CCControlHandler action,
                                                     CCControlEvent controlEvents);
    // Null target or null action match any target or action.
    virtual void removeTargetWithActionForControlEvents(CCObject* target, CCControlHandler action,
                                                        CCControlEvent controlEvents);

    // The touch in the control's node space.
    virtual CCPoint getTouchLocation(CCTouch* touch);
    // The touch, in the parent's space, within the bounding box (edges included).
    virtual bool isTouchInside(CCTouch* touch);
    // False as soon as an ancestor is hidden; the control's own visibility is not examined.
    bool hasVisibleParents();

    // Script handler id per exact event mask; -1 when none.
    void addHandleOfControlEvent(int handler, CCControlEvent controlEvents);
    void removeHandleOfControlEvent(CCControlEvent controlEvents);
    int getHandleOfControlEvent(CCControlEvent controlEvents);

    // The invocation list of one event bit, created on first use.
    CCArray* dispatchListforControlEvent(CCControlEvent controlEvent);

protected:
    void addTargetWithActionForControlEvent(CCObject* target, CCControlHandler action,
                                            CCControlEvent controlEvent);
    void removeTargetWithActionForControlEvent(CCObject* target, CCControlHandler action,
                                               CCControlEvent controlEvent);

    bool m_bOpacityModifyRGB = false;
    CCControlState m_eState = CCControlStateNormal;
    bool m_bEnabled = false;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    CCDictionary* m_pDispatchTable = nullptr;
    std::map<int, int> m_mapHandleOfControlEvent;
};

}  // namespace tarra::extension
