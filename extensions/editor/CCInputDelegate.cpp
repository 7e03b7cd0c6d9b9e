#include "editor/CCInputDelegate.h"

#include "director/CCAccelerometer.h"
#include "director/CCDirector.h"
#include "director/CCKeypadDispatcher.h"
#include "director/CCTouchDispatcher.h"

namespace tarra::extension {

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
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (!dispatcher) return;
    if (!enabled) {
        dispatcher->removeDelegate(this);
    } else if (m_touchMode == 0) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, m_touchPriority, true);
    }
}

void CCInputDelegate::reregisterTouches() {
    if (!m_touchEnabled) return;
    setTouchEnabled(false);
    setTouchEnabled(true);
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
    if (CCAccelerometer* accelerometer = CCDirector::sharedDirector()->getAccelerometer()) {
        accelerometer->setDelegate(enabled ? this : nullptr);
    }
}

void CCInputDelegate::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) return;
    m_keypadEnabled = enabled;
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (!dispatcher) return;
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

}  // namespace tarra::extension
