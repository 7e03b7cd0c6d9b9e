/*
 * Each delegate registers itself with the shared dispatcher when constructed and unregisters when
 * destroyed; attach and detach forward to the dispatcher, which decides.
 */
#include "director/CCIMEDelegate.h"

#include "director/CCIMEDispatcher.h"

namespace tarra {

CCIMEDelegate::CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->addDelegate(this); }

CCIMEDelegate::~CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool CCIMEDelegate::attachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

}  // namespace tarra
