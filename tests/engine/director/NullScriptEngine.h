// A script engine that answers every operation with nothing; tests override what they record.
#pragma once

#include "director/CCScriptSupport.h"

namespace tarra_test {

// A do-nothing CCScriptEngineProtocol. Every execute hook returns 0, removals are ignored, and
// subclasses override only the hooks they want to observe.
class NullScriptEngine : public tarra::CCScriptEngineProtocol {
public:
    // An engine of type None is still told when an object with a script id is released.
    tarra::ccScriptType getScriptType() override { return tarra::kScriptTypeNone; }
    void removeScriptObject(tarra::CCObject*) override {}
    void removeScriptHandler(int) override {}
    // The handler id is returned unchanged, so reallocation keeps the same id.
    int reallocateScriptHandler(int handler) override { return handler; }
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeNodeEvent(tarra::CCNode*, int) override { return 0; }
    int executeMenuItemEvent(tarra::CCMenuItem*) override { return 0; }
    int executeNotificationEvent(tarra::CCNotificationCenter*, const char*) override { return 0; }
    int executeCallFuncActionEvent(tarra::CCCallFunc*, tarra::CCObject*) override { return 0; }
    int executeSchedule(int, float, tarra::CCNode*) override { return 0; }
    int executeLayerTouchesEvent(tarra::CCLayer*, int, tarra::CCSet*) override { return 0; }
    int executeLayerTouchEvent(tarra::CCLayer*, int, tarra::CCTouch*) override { return 0; }
    int executeLayerKeypadEvent(tarra::CCLayer*, int) override { return 0; }
    int executeAccelerometerEvent(tarra::CCLayer*, tarra::CCAcceleration*) override { return 0; }
    int executeEvent(int, const char*, tarra::CCObject*, const char*) override { return 0; }
    int executeEventWithArgs(int, tarra::CCArray*) override { return 0; }
    // With this engine installed, ccScriptEngineHandleAssert reports false, the same as with no
    // engine.
    bool handleAssert(const char*) override { return false; }
};

}  // namespace tarra_test
