// One (target, action) pair registered with a control for one event. The target is not retained:
// it must remove its actions, or outlive the control, before it is destroyed.
#pragma once

#include "base/CCObject.h"

namespace tarra::extension {

// Bit mask of control events, dispatched in increasing bit order.
typedef unsigned int CCControlEvent;

enum {
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8,
};

// Number of event bits that exist; higher bits of a mask are ignored.
constexpr int kControlEventTotalNumber = 9;

// An action: a member function of the target taking the sender and the event.
typedef void (CCObject::*CCControlHandler)(CCObject*, CCControlEvent);
#define cccontrol_selector(_SELECTOR) static_cast<::tarra::extension::CCControlHandler>(&_SELECTOR)

class CCInvocation : public CCObject {
public:
    static CCInvocation* create(CCObject* target, CCControlHandler action, CCControlEvent controlEvent);
    CCInvocation(CCObject* target, CCControlHandler action, CCControlEvent controlEvent);

    virtual CCControlHandler getAction() { return m_action; }
    virtual CCObject* getTarget() { return m_target; }
    virtual CCControlEvent getControlEvent() { return m_controlEvent; }

    // Calls the action on the target with (sender, event); nothing when either is missing.
    void invoke(CCObject* sender);

private:
    CCControlHandler m_action = nullptr;
    CCObject* m_target = nullptr;
    CCControlEvent m_controlEvent = 0;
};

}  // namespace tarra::extension
