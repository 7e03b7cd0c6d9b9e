// Queue of the mouse, keyboard and trackpad events that are not left-button touches: the GL view
// queues a copy of each, and once per frame, after the frame step, the queued events go in
// arrival order to the registered delegates, ordered by priority, until one consumes the event.
#pragma once

#include <list>
#include <mutex>

namespace tarra {

// Which event method an event goes to (the role of the platform's selector).
enum ccInputEventType {
    kCCEventMouseDown,
    kCCEventMouseMoved,
    kCCEventMouseDragged,
    kCCEventMouseUp,
    kCCEventRightMouseDown,
    kCCEventRightMouseDragged,
    kCCEventRightMouseUp,
    kCCEventOtherMouseDown,
    kCCEventOtherMouseDragged,
    kCCEventOtherMouseUp,
    kCCEventScrollWheel,
    kCCEventMouseEntered,
    kCCEventMouseExited,
    kCCEventKeyDown,
    kCCEventKeyUp,
    kCCEventFlagsChanged,
    kCCEventTouchesBegan,
    kCCEventTouchesMoved,
    kCCEventTouchesEnded,
    kCCEventTouchesCancelled,
};

// Modifier bits of ccInputEvent::modifiers.
enum {
    kCCEventModifierShift = 1 << 0,
    kCCEventModifierControl = 1 << 1,
    kCCEventModifierAlt = 1 << 2,
    kCCEventModifierSuper = 1 << 3,
};

// One input event, copied into the queue by value.
struct ccInputEvent {
    ccInputEventType type = kCCEventMouseMoved;
    int button = 0;      // 0 left, 1 right, 2 middle/other
    float x = 0, y = 0;  // position in the view, top-left origin
    float scrollX = 0, scrollY = 0;
    int keyCode = 0;
    unsigned int modifiers = 0;
    double timestamp = 0;  // seconds
};

// Flags: which delegate methods a delegate implements. Only flagged methods are ever called.
enum {
    kCCImplementsMouseDown = 1 << 0,
    kCCImplementsMouseMoved = 1 << 1,
    kCCImplementsMouseDragged = 1 << 2,
    kCCImplementsMouseUp = 1 << 3,
    kCCImplementsRightMouseDown = 1 << 4,
    kCCImplementsRightMouseDragged = 1 << 5,
    kCCImplementsRightMouseUp = 1 << 6,
    kCCImplementsOtherMouseDown = 1 << 7,
    kCCImplementsOtherMouseDragged = 1 << 8,
    kCCImplementsOtherMouseUp = 1 << 9,
    kCCImplementsScrollWheel = 1 << 10,
    kCCImplementsMouseEntered = 1 << 11,
    kCCImplementsMouseExited = 1 << 12,
    kCCImplementsKeyUp = 1 << 0,
    kCCImplementsKeyDown = 1 << 1,
    kCCImplementsFlagsChanged = 1 << 2,
    kCCImplementsTouchesBegan = 1 << 13,
    kCCImplementsTouchesMoved = 1 << 14,
    kCCImplementsTouchesEnded = 1 << 15,
    kCCImplementsTouchesCancelled = 1 << 16,
};

// Delegate methods answer true to consume the event.
class CCMouseEventDelegate {
public:
    virtual ~CCMouseEventDelegate() = default;
    // The kCCImplements* bits of the methods below that this delegate implements.
    virtual unsigned long long mouseDelegateMethods() const = 0;
    virtual bool ccMouseDown(const ccInputEvent&) { return false; }
    virtual bool ccMouseMoved(const ccInputEvent&) { return false; }
    virtual bool ccMouseDragged(const ccInputEvent&) { return false; }
    virtual bool ccMouseUp(const ccInputEvent&) { return false; }
    virtual bool ccRightMouseDown(const ccInputEvent&) { return false; }
    virtual bool ccRightMouseDragged(const ccInputEvent&) { return false; }
    virtual bool ccRightMouseUp(const ccInputEvent&) { return false; }
    virtual bool ccOtherMouseDown(const ccInputEvent&) { return false; }
    virtual bool ccOtherMouseDragged(const ccInputEvent&) { return false; }
    virtual bool ccOtherMouseUp(const ccInputEvent&) { return false; }
    virtual bool ccScrollWheel(const ccInputEvent&) { return false; }
    virtual bool ccMouseEntered(const ccInputEvent&) { return false; }
    virtual bool ccMouseExited(const ccInputEvent&) { return false; }
};

class CCKeyboardEventDelegate {
public:
    virtual ~CCKeyboardEventDelegate() = default;
    virtual unsigned long long keyboardDelegateMethods() const = 0;
    virtual bool ccKeyUp(const ccInputEvent&) { return false; }
    virtual bool ccKeyDown(const ccInputEvent&) { return false; }
    virtual bool ccFlagsChanged(const ccInputEvent&) { return false; }
};

class CCTouchEventDelegate {
public:
    virtual ~CCTouchEventDelegate() = default;
    virtual unsigned long long touchDelegateMethods() const = 0;
    virtual bool ccTouchesBeganWithEvent(const ccInputEvent&) { return false; }
    virtual bool ccTouchesMovedWithEvent(const ccInputEvent&) { return false; }
    virtual bool ccTouchesEndedWithEvent(const ccInputEvent&) { return false; }
    virtual bool ccTouchesCancelledWithEvent(const ccInputEvent&) { return false; }
};

// What the GL view talks to.
class MacEventDelegate {
public:
    virtual ~MacEventDelegate() = default;
    virtual void mouseDown(const ccInputEvent& event) = 0;
    virtual void mouseUp(const ccInputEvent& event) = 0;
    virtual void mouseMoved(const ccInputEvent& event) = 0;
    virtual void mouseDragged(const ccInputEvent& event) = 0;
    virtual void rightMouseDown(const ccInputEvent& event) = 0;
    virtual void rightMouseDragged(const ccInputEvent& event) = 0;
    virtual void rightMouseUp(const ccInputEvent& event) = 0;
    virtual void otherMouseDown(const ccInputEvent& event) = 0;
    virtual void otherMouseDragged(const ccInputEvent& event) = 0;
    virtual void otherMouseUp(const ccInputEvent& event) = 0;
    virtual void scrollWheel(const ccInputEvent& event) = 0;
    virtual void mouseEntered(const ccInputEvent& event) = 0;
    virtual void mouseExited(const ccInputEvent& event) = 0;
    virtual void keyDown(const ccInputEvent& event) = 0;
    virtual void keyUp(const ccInputEvent& event) = 0;
    virtual void flagsChanged(const ccInputEvent& event) = 0;
    virtual void touchesBeganWithEvent(const ccInputEvent& event) = 0;
    virtual void touchesMovedWithEvent(const ccInputEvent& event) = 0;
    virtual void touchesEndedWithEvent(const ccInputEvent& event) = 0;
    virtual void touchesCancelledWithEvent(const ccInputEvent& event) = 0;
    // Copies the event into the queue; its type names the event method that delivers it.
    virtual void queueEvent(const ccInputEvent& event) = 0;
};

class CCEventDispatcher : public MacEventDelegate {
public:
    static constexpr int kQueueEventMax = 128;

    static CCEventDispatcher* sharedDispatcher();

    bool getDispatchEvents() const { return m_dispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }

    // Lower priorities are asked first; equal priorities in order of registration.
    void addMouseDelegate(CCMouseEventDelegate* delegate, long long priority);
    void removeMouseDelegate(CCMouseEventDelegate* delegate);
    void removeAllMouseDelegates();
    void addKeyboardDelegate(CCKeyboardEventDelegate* delegate, long long priority);
    void removeKeyboardDelegate(CCKeyboardEventDelegate* delegate);
    void removeAllKeyboardDelegates();
    void addTouchDelegate(CCTouchEventDelegate* delegate, long long priority);
    void removeTouchDelegate(CCTouchEventDelegate* delegate);
    void removeAllTouchDelegates();

    void mouseDown(const ccInputEvent& event) override;
    void mouseUp(const ccInputEvent& event) override;
    void mouseMoved(const ccInputEvent& event) override;
    void mouseDragged(const ccInputEvent& event) override;
    void rightMouseDown(const ccInputEvent& event) override;
    void rightMouseDragged(const ccInputEvent& event) override;
    void rightMouseUp(const ccInputEvent& event) override;
    void otherMouseDown(const ccInputEvent& event) override;
    void otherMouseDragged(const ccInputEvent& event) override;
    void otherMouseUp(const ccInputEvent& event) override;
    void scrollWheel(const ccInputEvent& event) override;
    void mouseEntered(const ccInputEvent& event) override;
    void mouseExited(const ccInputEvent& event) override;
    void keyDown(const ccInputEvent& event) override;
    void keyUp(const ccInputEvent& event) override;
    void flagsChanged(const ccInputEvent& event) override;
    void touchesBeganWithEvent(const ccInputEvent& event) override;
    void touchesMovedWithEvent(const ccInputEvent& event) override;
    void touchesEndedWithEvent(const ccInputEvent& event) override;
    void touchesCancelledWithEvent(const ccInputEvent& event) override;

    // At most kQueueEventMax events wait between two frames; further ones are dropped and logged.
    void queueEvent(const ccInputEvent& event) override;
    // Delivers the queued events (also those queued meanwhile) and empties the queue.
    void dispatchQueuedEvents();

private:
    struct ListEntry {
        void* delegate;  // the CCMouse/Keyboard/TouchEventDelegate of its list
        long long priority;
        unsigned long long flags;
        bool removed;  // unlinked while the list was being walked
    };
    struct DelegateList {
        std::list<ListEntry> entries;
        int walking = 0;
    };

    CCEventDispatcher();
    void addDelegate(void* delegate, long long priority, unsigned long long flags, DelegateList& list);
    void removeDelegate(void* delegate, DelegateList& list);
    void removeAllDelegatesFromList(DelegateList& list);
    void pruneRemoved(DelegateList& list);
    template <typename Delegate, typename Call>
    void deliver(DelegateList& list, unsigned long long flag, Call call);
    void runEventMethod(const ccInputEvent& event);

    bool m_dispatchEvents;
    DelegateList m_keyboardDelegates;
    DelegateList m_mouseDelegates;
    DelegateList m_touchDelegates;

    std::recursive_mutex m_queueLock;
    ccInputEvent m_queue[kQueueEventMax];
    int m_queueCount;
};

}  // namespace tarra
