// Routes text input to the one attached CCIMEDelegate and keyboard notifications to every
// registered delegate. Main thread only. Nothing on this platform feeds it text: keyboard events
// go to the event queue, so insert, delete, content and notification calls come from code only.
#pragma once

#include "director/CCIMEDelegate.h"

namespace tarra {

class CCIMEDispatcher {
public:
    ~CCIMEDispatcher();

    static CCIMEDispatcher* sharedDispatcher();

    void dispatchInsertText(const char* text, int len);
    void dispatchDeleteBackward();
    // Never null: "" when nothing is attached or the delegate has no text.
    const char* getContentText();

    void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

protected:
    friend class CCIMEDelegate;

    void addDelegate(CCIMEDelegate* delegate);
    void removeDelegate(CCIMEDelegate* delegate);
    bool attachDelegateWithIME(CCIMEDelegate* delegate);
    bool detachDelegateWithIME(CCIMEDelegate* delegate);

private:
    CCIMEDispatcher();

    using Notification = void (CCIMEDelegate::*)(CCIMEKeyboardNotificationInfo&);
    void dispatchKeyboardNotification(Notification notification, CCIMEKeyboardNotificationInfo& info);

    class Impl;
    Impl* m_pImpl = nullptr;
};

}  // namespace tarra
