// The hooks through which the engine could hand its events to an embedded script engine. This
// program installs none, so every caller finds a null engine and skips the call.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCObject;
class CCNode;
class CCMenuItem;
class CCNotificationCenter;
class CCCallFunc;
class CCLayer;
class CCSet;
class CCTouch;
class CCAcceleration;
class CCArray;
class CCTimer;

// The kinds an engine reports through getScriptType. Objects notify an engine of the third kind on
// destruction even when they carry no script id; nodes also send it the transition events.
enum ccScriptType {
    kScriptTypeNone = 0,
    kScriptTypeLua = 1,
    kScriptTypeJavascript = 2,
};

// Event codes passed to executeNodeEvent.
enum CCNodeScriptEvent {
    kCCNodeOnEnter = 0,
    kCCNodeOnExit = 1,
    kCCNodeOnEnterTransitionDidFinish = 2,
    kCCNodeOnExitTransitionDidStart = 3,
    kCCNodeOnCleanup = 4,
};

// Ties a script handler id to the engine object that fires it. Entry ids are consecutive across
// every kind of entry, starting at 1. Destroying an entry gives its handler back to the engine.
class CCScriptHandlerEntry : public CCObject {
public:
    ~CCScriptHandlerEntry() override;

    static CCScriptHandlerEntry* create(int nHandler);

    int getHandler() const { return m_nHandler; }
    int getEntryId() const { return m_nEntryId; }

protected:
    explicit CCScriptHandlerEntry(int nHandler);
    // Hands the handler back to an installed engine, once.
    void releaseHandler();

    int m_nHandler;
    int m_nEntryId;
};

// A scheduled script handler: the scheduler fires it through the entry's own timer.
class CCSchedulerScriptHandlerEntry : public CCScriptHandlerEntry {
public:
    ~CCSchedulerScriptHandlerEntry() override;

    static CCSchedulerScriptHandlerEntry* create(int nHandler, float fInterval, bool bPaused);

    CCTimer* getTimer() const { return m_pTimer; }
    bool isPaused() const { return m_bPaused; }
    void markedForDeletion() { m_bMarkedForDeletion = true; }
    bool isMarkedForDeletion() const { return m_bMarkedForDeletion; }

private:
    explicit CCSchedulerScriptHandlerEntry(int nHandler) : CCScriptHandlerEntry(nHandler) {}
    bool init(float fInterval, bool bPaused);

    CCTimer* m_pTimer = nullptr;
    bool m_bPaused = false;
    bool m_bMarkedForDeletion = false;
};

// A layer's script touch registration.
class CCTouchScriptHandlerEntry : public CCScriptHandlerEntry {
public:
    ~CCTouchScriptHandlerEntry() override;

    static CCTouchScriptHandlerEntry* create(int nHandler, bool bIsMultiTouches, int nPriority,
                                             bool bSwallowsTouches);

    bool isMultiTouches() const { return m_bIsMultiTouches; }
    int getPriority() const { return m_nPriority; }
    bool getSwallowsTouches() const { return m_bSwallowsTouches; }

private:
    explicit CCTouchScriptHandlerEntry(int nHandler) : CCScriptHandlerEntry(nHandler) {}

    bool m_bIsMultiTouches = false;
    int m_nPriority = 0;
    bool m_bSwallowsTouches = false;
};

// The interface an embedding supplies. Results the engine ignores are ints by convention.
class CCScriptEngineProtocol {
public:
    virtual ~CCScriptEngineProtocol() = default;

    virtual ccScriptType getScriptType() = 0;
    // The object is being destroyed: drop its script-side counterpart.
    virtual void removeScriptObject(CCObject* pObj) = 0;
    virtual void removeScriptHandler(int nHandler) = 0;
    // Returns the handler id a copied call action stores.
    virtual int reallocateScriptHandler(int nHandler) = 0;

    virtual int executeString(const char* codes) = 0;
    virtual int executeScriptFile(const char* filename) = 0;
    virtual int executeGlobalFunction(const char* functionName) = 0;

    virtual int executeNodeEvent(CCNode* pNode, int nAction) = 0;
    virtual int executeMenuItemEvent(CCMenuItem* pMenuItem) = 0;
    virtual int executeNotificationEvent(CCNotificationCenter* pNotificationCenter, const char* pszName) = 0;
    // pTarget is null for the plain call action and the target node for the node form.
    virtual int executeCallFuncActionEvent(CCCallFunc* pAction, CCObject* pTarget = nullptr) = 0;
    // pNode is null when a timer fires.
    virtual int executeSchedule(int nHandler, float dt, CCNode* pNode = nullptr) = 0;
    // eventType: 0 began, 1 moved, 2 ended, 3 cancelled.
    virtual int executeLayerTouchesEvent(CCLayer* pLayer, int eventType, CCSet* pTouches) = 0;
    // For a touch that begins, the result is the layer's claim.
    virtual int executeLayerTouchEvent(CCLayer* pLayer, int eventType, CCTouch* pTouch) = 0;
    // eventType: 1 back clicked, 2 menu clicked.
    virtual int executeLayerKeypadEvent(CCLayer* pLayer, int eventType) = 0;
    virtual int executeAccelerometerEvent(CCLayer* pLayer, CCAcceleration* pAccelerationValue) = 0;
    virtual int executeEvent(int nHandler, const char* pEventName, CCObject* pEventSource = nullptr,
                             const char* pEventSourceClassName = nullptr) = 0;
    virtual int executeEventWithArgs(int nHandler, CCArray* pArgs) = 0;
    // True when the engine handled the assertion itself.
    virtual bool handleAssert(const char* msg) = 0;
};

// Holds at most one engine, which it owns. Main thread only.
class CCScriptEngineManager {
public:
    ~CCScriptEngineManager();

    CCScriptEngineProtocol* getScriptEngine() { return m_pScriptEngine; }
    // Deletes the engine installed before, then takes ownership of the new one.
    void setScriptEngine(CCScriptEngineProtocol* pScriptEngine);
    void removeScriptEngine();

    static CCScriptEngineManager* sharedManager();
    static void purgeSharedManager();
    // The installed engine, or null; unlike sharedManager it never creates the manager, so object
    // destructors may call it on a loader thread.
    static CCScriptEngineProtocol* installedEngine();

private:
    CCScriptEngineManager() = default;

    CCScriptEngineProtocol* m_pScriptEngine = nullptr;
};

// True when an engine is installed and handled the assertion.
bool ccScriptEngineHandleAssert(const char* msg);

}  // namespace tarra
