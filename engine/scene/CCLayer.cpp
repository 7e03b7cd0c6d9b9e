/*
 * Routes touch, accelerometer and keypad input from the director's dispatchers to the layer and on
 * to a script engine. Each input has an enabled flag, and the setters register or unregister with
 * the matching dispatcher at once only while the layer is running. onEnter and onExit do the same
 * for every flag that is on. registerWithTouchDispatcher picks the touch registration from the
 * script touch entry when one is set, and from the touch mode and priority otherwise. The input
 * callbacks forward events to the script engine only when the node has a script type; without one
 * they return at once, except that ccTouchBegan still claims the touch.
 */
#include "scene/CCLayer.h"

#include "scene/ccCreate.h"

#include "base/ccMacros.h"
#include "director/CCAccelerometer.h"
#include "director/CCDirector.h"
#include "director/CCKeypadDispatcher.h"
#include "director/CCScriptSupport.h"
#include "director/CCTouchDispatcher.h"

namespace tarra {

namespace {

// Event codes handed to a script engine for touches and keys.
enum { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };
// Key codes passed to executeLayerKeypadEvent; back is 1 and menu is 2.
enum { kKeyBackClicked = 1, kKeyMenuClicked = 2 };

// Looked up on every call, so each event sees the engine installed at that moment; callers check
// for null because no engine may be installed.
CCScriptEngineProtocol* scriptEngine() { return CCScriptEngineManager::sharedManager()->getScriptEngine(); }

// Each call goes through the shared director, so the layer keeps no dispatcher pointers of its
// own.
CCTouchDispatcher* touchDispatcher() { return CCDirector::sharedDirector()->getTouchDispatcher(); }
CCKeypadDispatcher* keypadDispatcher() { return CCDirector::sharedDirector()->getKeypadDispatcher(); }
CCAccelerometer* accelerometer() { return CCDirector::sharedDirector()->getAccelerometer(); }

}  // namespace

// The anchor is at the centre but ignored for positioning. nodeToParentTransform adds the anchor
// offset and then subtracts it again, so the layer's position places its lower-left corner.
CCLayer::CCLayer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

// Releases the three script entries. Removing the dispatcher delegates is left to onExit.
CCLayer::~CCLayer() {
    unregisterScriptTouchHandler();
    unregisterScriptKeypadHandler();
    unregisterScriptAccelerateHandler();
}

CCLayer* CCLayer::create() { return ccCreateInitialised<CCLayer>(); }

// Fails only when there is no shared director. The layer is sized to the window, and the touch and
// accelerometer flags are written directly rather than through their setters, so no dispatcher is
// called here; the keypad flag keeps its value.
bool CCLayer::init() {
    CCDirector* director = CCDirector::sharedDirector();
    if (!director) return false;
    setContentSize(director->getWinSize());
    m_touchEnabled = false;
    m_accelerometerEnabled = false;
    return true;
}

// ---- registration -------------------------------------------------------------------------------

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = touchDispatcher();
    // A script entry overrides m_touchMode and m_touchPriority. A multi-touch entry registers a
    // standard delegate at priority 0; a single-touch entry registers a targeted delegate with the
    // entry's own priority and swallowing flag.
    if (m_scriptTouchHandlerEntry) {
        if (m_scriptTouchHandlerEntry->isMultiTouches()) {
            dispatcher->addStandardDelegate(this, 0);
        } else {
            dispatcher->addTargetedDelegate(this, m_scriptTouchHandlerEntry->getPriority(),
                                            m_scriptTouchHandlerEntry->getSwallowsTouches());
        }
    } else if (m_touchMode == kCCTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        // Targeted registration without a script entry always asks to swallow the touches it
        // claims.
        dispatcher->addTargetedDelegate(this, m_touchPriority, true);
    }
}

// Replaces any earlier entry; the new one is retained here and released by
// unregisterScriptTouchHandler or the destructor. The dispatcher registration is not redone, so a
// running layer with touches on keeps its old registration until touches are toggled.
void CCLayer::registerScriptTouchHandler(int handler, bool multiTouches, int priority, bool swallowsTouches) {
    unregisterScriptTouchHandler();
    m_scriptTouchHandlerEntry =
        CCTouchScriptHandlerEntry::create(handler, multiTouches, priority, swallowsTouches);
    m_scriptTouchHandlerEntry->retain();
}

// Releases the entry and nulls the pointer, so a second call with no entry does nothing.
void CCLayer::unregisterScriptTouchHandler() { CC_SAFE_RELEASE_NULL(m_scriptTouchHandlerEntry); }

void CCLayer::registerScriptKeypadHandler(int handler) {
    unregisterScriptKeypadHandler();
    m_scriptKeypadHandlerEntry = CCScriptHandlerEntry::create(handler);
    m_scriptKeypadHandlerEntry->retain();
}

void CCLayer::unregisterScriptKeypadHandler() { CC_SAFE_RELEASE_NULL(m_scriptKeypadHandlerEntry); }

void CCLayer::registerScriptAccelerateHandler(int handler) {
    unregisterScriptAccelerateHandler();
    m_scriptAccelerateHandlerEntry = CCScriptHandlerEntry::create(handler);
    m_scriptAccelerateHandlerEntry->retain();
}

void CCLayer::unregisterScriptAccelerateHandler() { CC_SAFE_RELEASE_NULL(m_scriptAccelerateHandlerEntry); }

// ---- flags --------------------------------------------------------------------------------------

bool CCLayer::isTouchEnabled() { return m_touchEnabled; }

// Setting the current value does nothing. The flag is always stored, but the dispatcher is called
// only while running; otherwise onEnter registers later.
void CCLayer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (!m_running) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        touchDispatcher()->removeDelegate(this);
    }
}

// A changed mode or priority takes effect by registering again.
void CCLayer::reregisterTouches() {
    // Toggling off and then on removes the delegate and adds it again with the current mode and
    // priority. While touches are off, new values just wait for the next enable.
    if (!m_touchEnabled) return;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

// Any mode other than kCCTouchesAllAtOnce registers as targeted, because
// registerWithTouchDispatcher tests only for 0.
void CCLayer::setTouchMode(int mode) {
    if (mode == m_touchMode) return;
    m_touchMode = mode;
    reregisterTouches();
}

int CCLayer::getTouchMode() { return m_touchMode; }

// The priority matters only for targeted registration. In all-at-once mode the standard delegate
// is added at 0 whatever is set here.
void CCLayer::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    m_touchPriority = priority;
    reregisterTouches();
}

int CCLayer::getTouchPriority() { return m_touchPriority; }

bool CCLayer::isAccelerometerEnabled() { return m_accelerometerEnabled; }

void CCLayer::setAccelerometerEnabled(bool enabled) {
    if (enabled == m_accelerometerEnabled) return;
    m_accelerometerEnabled = enabled;
    // setDelegate takes a single delegate, so enabling replaces whatever delegate was there and
    // disabling clears it to null.
    if (m_running) accelerometer()->setDelegate(enabled ? this : nullptr);
}

void CCLayer::setAccelerometerInterval(double interval) {
    // Forwarded only while the accelerometer is enabled and the layer is running; otherwise the
    // value is not stored.
    if (m_accelerometerEnabled && m_running) {
        accelerometer()->setAccelerometerInterval(static_cast<float>(interval));
    }
}

bool CCLayer::isKeypadEnabled() { return m_keypadEnabled; }

// Same pattern as setTouchEnabled: the flag is always kept, and the dispatcher is called only
// while running.
void CCLayer::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) return;
    m_keypadEnabled = enabled;
    if (!m_running) return;
    if (enabled) {
        keypadDispatcher()->addDelegate(this);
    } else {
        keypadDispatcher()->removeDelegate(this);
    }
}

// ---- lifecycle ----------------------------------------------------------------------------------

// Touches register before the children enter, the other two dispatchers after.
void CCLayer::onEnter() {
    if (m_touchEnabled) registerWithTouchDispatcher();
    CCNode::onEnter();
    // These two follow CCNode::onEnter, after the children have entered and m_running is true.
    if (m_accelerometerEnabled) accelerometer()->setDelegate(this);
    if (m_keypadEnabled) keypadDispatcher()->addDelegate(this);
}

void CCLayer::onExit() {
    // All three delegates are dropped before CCNode::onExit sends the children their exit.
    if (m_touchEnabled) touchDispatcher()->removeDelegate(this);
    if (m_accelerometerEnabled) accelerometer()->setDelegate(nullptr);
    if (m_keypadEnabled) keypadDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish() {
    // Repeats onEnter's accelerometer claim once the entering transition ends, so the delegate
    // points at this layer again at that point.
    if (m_accelerometerEnabled) accelerometer()->setDelegate(this);
    CCNode::onEnterTransitionDidFinish();
}

// ---- input --------------------------------------------------------------------------------------

int CCLayer::executeScriptTouchHandler(int eventType, CCTouch* touch) {
    // m_scriptType is taken from the engine in CCNode's constructor. ccTouchBegan reads the
    // engine's reply as claim or decline, and 0 comes back when there is no engine.
    if (m_scriptType == 0) return 0;
    CCScriptEngineProtocol* engine = scriptEngine();
    return engine ? engine->executeLayerTouchEvent(this, eventType, touch) : 0;
}

void CCLayer::executeScriptTouchesHandler(int eventType, CCSet* touches) {
    if (m_scriptType == 0) return;
    if (CCScriptEngineProtocol* engine = scriptEngine())
        engine->executeLayerTouchesEvent(this, eventType, touches);
}

// Without a script engine a one-by-one layer claims every touch that begins.
bool CCLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // With a script type, a non-zero reply claims the touch; if no engine is installed the helper
    // returns 0 and the touch is declined.
    if (m_scriptType != 0) return executeScriptTouchHandler(kTouchBegan, touch) != 0;
    return true;
}

// Moved, ended and cancelled ignore the engine's reply.
void CCLayer::ccTouchMoved(CCTouch* touch, CCEvent*) { executeScriptTouchHandler(kTouchMoved, touch); }
void CCLayer::ccTouchEnded(CCTouch* touch, CCEvent*) { executeScriptTouchHandler(kTouchEnded, touch); }
void CCLayer::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    executeScriptTouchHandler(kTouchCancelled, touch);
}
// The all-at-once callbacks pass the whole touch set with the same event codes, 0 to 3.
void CCLayer::ccTouchesBegan(CCSet* touches, CCEvent*) { executeScriptTouchesHandler(kTouchBegan, touches); }
void CCLayer::ccTouchesMoved(CCSet* touches, CCEvent*) { executeScriptTouchesHandler(kTouchMoved, touches); }
void CCLayer::ccTouchesEnded(CCSet* touches, CCEvent*) { executeScriptTouchesHandler(kTouchEnded, touches); }
void CCLayer::ccTouchesCancelled(CCSet* touches, CCEvent*) {
    executeScriptTouchesHandler(kTouchCancelled, touches);
}

void CCLayer::didAccelerate(CCAcceleration* acceleration) {
    // Readings are forwarded whenever there is a script type; the accelerate entry is not checked
    // here.
    if (m_scriptType == 0) return;
    if (CCScriptEngineProtocol* engine = scriptEngine())
        engine->executeAccelerometerEvent(this, acceleration);
}

void CCLayer::keyBackClicked() {
    // Forwards when a keypad entry is registered or, with none, when m_scriptType is 2.
    if (!m_scriptKeypadHandlerEntry && m_scriptType != 2) return;
    if (CCScriptEngineProtocol* engine = scriptEngine())
        engine->executeLayerKeypadEvent(this, kKeyBackClicked);
}

void CCLayer::keyMenuClicked() {
    // Menu requires a keypad entry whatever the script type.
    if (!m_scriptKeypadHandlerEntry) return;
    if (CCScriptEngineProtocol* engine = scriptEngine())
        engine->executeLayerKeypadEvent(this, kKeyMenuClicked);
}

}  // namespace tarra
