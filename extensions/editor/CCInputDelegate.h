// Touch, accelerometer and keypad switches for an object: turning a switch on registers the object
// with the director's dispatcher for that input, turning it off unregisters it.
#pragma once

#include "director/CCAccelerometerDelegate.h"
#include "director/CCKeypadDelegate.h"
#include "director/CCTouchDelegateProtocol.h"

namespace tarra::extension {

class CCInputDelegate : public CCTouchDelegate, public CCAccelerometerDelegate, public CCKeypadDelegate {
public:
    // The touch and keypad dispatchers retain what they hold, so a registered delegate stays
    // alive until its switches are turned off or its input is suspended.
    CCInputDelegate() = default;

    CCInputDelegate(const CCInputDelegate&) = delete;
    CCInputDelegate& operator=(const CCInputDelegate&) = delete;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchesBegan(CCSet* touches, CCEvent* event) override;
    void ccTouchesMoved(CCSet* touches, CCEvent* event) override;
    void ccTouchesEnded(CCSet* touches, CCEvent* event) override;
    void ccTouchesCancelled(CCSet* touches, CCEvent* event) override;
    void didAccelerate(CCAcceleration* acceleration) override;

    virtual bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);
    // Mode 0: all touches of an event as a set; any other mode: one touch at a time, swallowed.
    virtual void setTouchMode(int mode);
    virtual int getTouchMode() const { return m_touchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_touchPriority; }

protected:
    // Takes the delegate off every dispatcher while keeping its switches; resuming registers it
    // again for each switch that is on. Switches changed meanwhile are only stored.
    void suspendInput();
    void resumeInput();

private:
    void reregisterTouches();
    void registerTouches(bool on);
    void registerAccelerometer(bool on);
    void registerKeypad(bool on);

    bool m_touchEnabled = false;
    bool m_accelerometerEnabled = false;
    bool m_keypadEnabled = false;
    int m_touchPriority = 0;
    int m_touchMode = 0;
    bool m_inputSuspended = false;
};

}  // namespace tarra::extension
