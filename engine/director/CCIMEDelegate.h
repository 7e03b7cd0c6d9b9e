// An object that can receive text from the input method. Every delegate is known to the
// dispatcher from construction to destruction; at most one is attached at a time, and attaching
// or detaching needs the consent of both the current holder and the newcomer.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {

// Keyboard frame before and after the animation, and its duration; forwarded unchanged.
struct CCIMEKeyboardNotificationInfo {
    CCRect begin;
    CCRect end;
    float duration = 0.0f;
};

class CCIMEDelegate {
public:
    virtual ~CCIMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class CCIMEDispatcher;

    CCIMEDelegate();

    // Asked by the dispatcher; a delegate that keeps the defaults can never be attached.
    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    virtual void insertText(const char* /*text*/, int /*len*/) {}
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& /*info*/) {}
};

}  // namespace tarra
