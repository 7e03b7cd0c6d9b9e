// Dispatches keypad messages (back, menu) to registered delegates in order of registration.
// Nothing on this platform produces them; registration is still kept, and changes made during a
// dispatch are applied when it ends (removals first, then additions).
#pragma once

#include "base/CCObject.h"
#include "base/ccCArray.h"

namespace tarra {

class CCArray;
class CCKeypadDelegate;

enum ccKeypadMSGType {
    kTypeBackClicked = 1,
    kTypeMenuClicked = 2,
};

class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher();
    ~CCKeypadDispatcher() override;

    void addDelegate(CCKeypadDelegate* delegate);
    void removeDelegate(CCKeypadDelegate* delegate);
    void forceAddDelegate(CCKeypadDelegate* delegate);
    void forceRemoveDelegate(CCKeypadDelegate* delegate);

    bool dispatchKeypadMessage(int type);

private:
    CCArray* m_pDelegates = nullptr;
    bool m_bLocked = false;
    bool m_bToAdd = false;
    bool m_bToRemove = false;
    ccCArray* m_pHandlersToAdd = nullptr;
    ccCArray* m_pHandlersToRemove = nullptr;
};

}  // namespace tarra
