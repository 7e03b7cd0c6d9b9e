// Hands the touches the GL view reports to registered delegates: targeted delegates first, in
// priority order (a claimed touch may be swallowed), then standard delegates with the touches
// left. Registrations changed from inside a dispatch take effect when it ends.
#pragma once

#include "base/CCObject.h"
#include "base/ccCArray.h"
#include "director/EGLTouchDelegate.h"

namespace tarra {

class CCArray;
class CCSet;
class CCEvent;
class CCTouchDelegate;
class CCTouchHandler;

enum {
    CCTOUCHBEGAN = 0,
    CCTOUCHMOVED = 1,
    CCTOUCHENDED = 2,
    CCTOUCHCANCELLED = 3,
    ccTouchMax = 4,
};

class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    CCTouchDispatcher() = default;
    ~CCTouchDispatcher() override;

    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatchEvents) { m_bDispatchEvents = dispatchEvents; }

    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, CCTouchDelegate* delegate);

    void touches(CCSet* touches, CCEvent* event, unsigned int index);

    void touchesBegan(CCSet* touches, CCEvent* event) override;
    void touchesMoved(CCSet* touches, CCEvent* event) override;
    void touchesEnded(CCSet* touches, CCEvent* event) override;
    void touchesCancelled(CCSet* touches, CCEvent* event) override;

    CCTouchHandler* findHandler(CCTouchDelegate* delegate);
    CCTouchHandler* findHandler(CCArray* array, CCTouchDelegate* delegate);

protected:
    // Adds now, or after the running dispatch (where it may instead cancel a pending removal).
    void addHandler(CCTouchHandler* handler, CCArray* array);
    void forceRemoveDelegate(CCTouchDelegate* delegate);
    void forceAddHandler(CCTouchHandler* handler, CCArray* array);
    void forceRemoveAllDelegates();
    void rearrangeHandlers(CCArray* array);

    CCArray* m_pTargetedHandlers = nullptr;
    CCArray* m_pStandardHandlers = nullptr;
    bool m_bLocked = false;
    bool m_bToAdd = false;
    bool m_bToRemove = false;
    CCArray* m_pHandlersToAdd = nullptr;
    ccCArray* m_pHandlersToRemove = nullptr;
    bool m_bToQuit = false;
    bool m_bDispatchEvents = false;
    int m_sHandlerHelperData[ccTouchMax] = {CCTOUCHBEGAN, CCTOUCHMOVED, CCTOUCHENDED, CCTOUCHCANCELLED};
};

}  // namespace tarra
