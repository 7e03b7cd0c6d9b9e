// A node that receives input: a touch handler, accelerometer delegate and keypad delegate that
// registers with the director's dispatchers while it is running and the matching flag is on.
#pragma once

#include "director/CCAccelerometerDelegate.h"
#include "director/CCKeypadDelegate.h"
#include "director/CCTouchDelegateProtocol.h"
#include "scene/CCNode.h"

namespace tarra {

class CCScriptHandlerEntry;
class CCTouchScriptHandlerEntry;

// How a layer takes touches: all at once (standard handler) or one by one (targeted handler).
enum ccTouchesMode {
    kCCTouchesAllAtOnce = 0,
    kCCTouchesOneByOne = 1,
};

class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
public:
    static CCLayer* create();

    CCLayer();
    ~CCLayer() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchesBegan(CCSet* touches, CCEvent* event) override;
    void ccTouchesMoved(CCSet* touches, CCEvent* event) override;
    void ccTouchesEnded(CCSet* touches, CCEvent* event) override;
    void ccTouchesCancelled(CCSet* touches, CCEvent* event) override;
    void didAccelerate(CCAcceleration* acceleration) override;

    // Registers as a standard handler at priority 0 in mode 0, as a swallowing targeted handler
    // at the layer's priority in mode 1; a script touch entry decides instead when one is set.
    virtual void registerWithTouchDispatcher();
    virtual void registerScriptTouchHandler(int handler, bool multiTouches = false, int priority = 0,
                                            bool swallowsTouches = false);
    virtual void unregisterScriptTouchHandler();

    virtual bool isTouchEnabled();
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(int mode);
    virtual int getTouchMode();
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();
    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool enabled);
    virtual void setAccelerometerInterval(double interval);
    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool enabled);
    void keyBackClicked() override;
    void keyMenuClicked() override;

    void registerScriptKeypadHandler(int handler);
    void unregisterScriptKeypadHandler();
    void registerScriptAccelerateHandler(int handler);
    void unregisterScriptAccelerateHandler();

protected:
    bool m_touchEnabled = false;
    bool m_accelerometerEnabled = false;
    bool m_keypadEnabled = false;

private:
    void reregisterTouches();
    int executeScriptTouchHandler(int eventType, CCTouch* touch);
    void executeScriptTouchesHandler(int eventType, CCSet* touches);

    CCTouchScriptHandlerEntry* m_scriptTouchHandlerEntry = nullptr;
    CCScriptHandlerEntry* m_scriptKeypadHandlerEntry = nullptr;
    CCScriptHandlerEntry* m_scriptAccelerateHandlerEntry = nullptr;
    int m_touchPriority = 0;
    int m_touchMode = kCCTouchesAllAtOnce;
};

}  // namespace tarra
