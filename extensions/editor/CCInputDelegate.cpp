/*
 * Keeps three input switches and a suspended flag, and keeps dispatcher registration in step with
 * them. A setter stores its switch and registers or unregisters only while input is not suspended;
 * suspendInput and resumeInput unregister and re-register every switch that is on. The default
 * handlers accept touches and otherwise do nothing, for subclasses to override.
 */
#include "editor/CCInputDelegate.h"

#include "director/CCAccelerometer.h"
#include "director/CCDirector.h"
#include "director/CCKeypadDispatcher.h"
#include "director/CCTouchDispatcher.h"

namespace tarra::extension {

// Returning true claims each touch in targeted mode, so its moved and ended calls follow.
bool CCInputDelegate::ccTouchBegan(CCTouch*, CCEvent*) { return true; }
void CCInputDelegate::ccTouchMoved(CCTouch*, CCEvent*) {}
void CCInputDelegate::ccTouchEnded(CCTouch*, CCEvent*) {}
void CCInputDelegate::ccTouchCancelled(CCTouch*, CCEvent*) {}
void CCInputDelegate::ccTouchesBegan(CCSet*, CCEvent*) {}
void CCInputDelegate::ccTouchesMoved(CCSet*, CCEvent*) {}
void CCInputDelegate::ccTouchesEnded(CCSet*, CCEvent*) {}
void CCInputDelegate::ccTouchesCancelled(CCSet*, CCEvent*) {}
void CCInputDelegate::didAccelerate(CCAcceleration*) {}

void CCInputDelegate::setTouchEnabled(bool enabled) {
    // The early return keeps a repeated call from registering the delegate twice.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (!m_inputSuspended) registerTouches(enabled);
}

void CCInputDelegate::registerTouches(bool on) {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // With no dispatcher the request is dropped, but the switch has already changed.
    if (!dispatcher) return;
    if (!on) {
        dispatcher->removeDelegate(this);
    } else if (m_touchMode == 0) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, m_touchPriority, true);
    }
}

void CCInputDelegate::reregisterTouches() {
    // When touches are off or suspended, a new mode or priority is only stored and takes effect at
    // the next registerTouches(true).
    if (!m_touchEnabled || m_inputSuspended) return;
    // Removing before adding is needed because mode and priority are fixed at registration; for
    // example, setTouchPriority(-5) while registered removes the delegate and re-adds it at -5.
    registerTouches(false);
    registerTouches(true);
}

void CCInputDelegate::setTouchMode(int mode) {
    if (mode == m_touchMode) return;
    m_touchMode = mode;
    reregisterTouches();
}

void CCInputDelegate::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    m_touchPriority = priority;
    reregisterTouches();
}

void CCInputDelegate::setAccelerometerEnabled(bool enabled) {
    if (enabled == m_accelerometerEnabled) return;
    m_accelerometerEnabled = enabled;
    if (!m_inputSuspended) registerAccelerometer(enabled);
}

void CCInputDelegate::registerAccelerometer(bool on) {
    if (CCAccelerometer* accelerometer = CCDirector::sharedDirector()->getAccelerometer()) {
        // The accelerometer keeps a single delegate, so turning this on replaces any other, and
        // turning it off clears the slot even if another delegate has taken it since.
        accelerometer->setDelegate(on ? this : nullptr);
    }
}

void CCInputDelegate::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) return;
    m_keypadEnabled = enabled;
    if (!m_inputSuspended) registerKeypad(enabled);
}

void CCInputDelegate::registerKeypad(bool on) {
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (!dispatcher) return;
    if (on) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

void CCInputDelegate::suspendInput() {
    // Suspends do not nest: the guard makes a second suspend a no-op, and one resume undoes any
    // number of suspends.
    if (m_inputSuspended) return;
    m_inputSuspended = true;
    if (m_touchEnabled) registerTouches(false);
    if (m_accelerometerEnabled) registerAccelerometer(false);
    if (m_keypadEnabled) registerKeypad(false);
}

void CCInputDelegate::resumeInput() {
    if (!m_inputSuspended) return;
    m_inputSuspended = false;
    if (m_touchEnabled) registerTouches(true);
    if (m_accelerometerEnabled) registerAccelerometer(true);
    if (m_keypadEnabled) registerKeypad(true);
}

}  // namespace tarra::extension
