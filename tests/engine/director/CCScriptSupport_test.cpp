/*
 * These tests exercise the shared script engine manager using a fake engine that logs into an
 * EngineLog. They check that installing a new engine deletes the old one, that purging and
 * removing delete the current one, and that the assert hook returns the installed engine's answer.
 * They also check which released CCObjects the engine is told to remove. Each test's TearDown
 * purges the shared manager so no engine carries over to the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/CCObject.h"
#include "director/CCScriptSupport.h"

using namespace tarra;

namespace {

// Records what the engine hooks were asked to do.
struct EngineLog {
    // Addresses of the objects the engine was told to remove, in call order.
    std::vector<CCObject*> removedObjects;
    // Counts destructor runs, showing when the manager deletes an engine.
    int destroyed = 0;
};

// Only the type, object removal, destructor and assert hook do anything. Every other hook returns
// a neutral value.
class FakeEngine : public CCScriptEngineProtocol {
public:
    // handles is the answer handleAssert gives.
    FakeEngine(EngineLog* log, ccScriptType type, bool handles = false)
        : m_log(log), m_type(type), m_handles(handles) {}
    ~FakeEngine() override { ++m_log->destroyed; }

    ccScriptType getScriptType() override { return m_type; }
    void removeScriptObject(CCObject* pObj) override { m_log->removedObjects.push_back(pObj); }
    void removeScriptHandler(int) override {}
    int reallocateScriptHandler(int nHandler) override { return nHandler; }
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeNodeEvent(CCNode*, int) override { return 0; }
    int executeMenuItemEvent(CCMenuItem*) override { return 0; }
    int executeNotificationEvent(CCNotificationCenter*, const char*) override { return 0; }
    int executeCallFuncActionEvent(CCCallFunc*, CCObject*) override { return 0; }
    int executeSchedule(int, float, CCNode*) override { return 0; }
    int executeLayerTouchesEvent(CCLayer*, int, CCSet*) override { return 0; }
    int executeLayerTouchEvent(CCLayer*, int, CCTouch*) override { return 0; }
    int executeLayerKeypadEvent(CCLayer*, int) override { return 0; }
    int executeAccelerometerEvent(CCLayer*, CCAcceleration*) override { return 0; }
    int executeEvent(int, const char*, CCObject*, const char*) override { return 0; }
    int executeEventWithArgs(int, CCArray*) override { return 0; }
    bool handleAssert(const char*) override { return m_handles; }

private:
    EngineLog* m_log;
    ccScriptType m_type;
    bool m_handles;
};

class ScriptSupportTest : public ::testing::Test {
protected:
    void TearDown() override { CCScriptEngineManager::purgeSharedManager(); }
};

// With no engine installed, the assert hook reports false.
TEST_F(ScriptSupportTest, WithoutAnEngineNothingIsCalled) {
    EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
    EXPECT_FALSE(ccScriptEngineHandleAssert("x"));
    CCObject* o = new CCObject();
    o->m_nScriptID = 5;
    o->release();  // a script id with no engine: nothing to tell
}

TEST_F(ScriptSupportTest, SettingAnEngineDeletesThePreviousOne) {
    EngineLog first, second;
    CCScriptEngineManager* manager = CCScriptEngineManager::sharedManager();
    manager->setScriptEngine(new FakeEngine(&first, kScriptTypeLua));
    // This engine answers asserts with true, so the next check shows that the current engine is
    // the one asked.
    manager->setScriptEngine(new FakeEngine(&second, kScriptTypeLua, true));
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(second.destroyed, 0);
    EXPECT_TRUE(ccScriptEngineHandleAssert("x"));
    CCScriptEngineManager::purgeSharedManager();
    EXPECT_EQ(second.destroyed, 1);
    CCScriptEngineManager::purgeSharedManager();  // nothing when there is none
}

// A Lua engine is told only about objects with a nonzero script id. A Javascript engine is told
// even about id 0, and a None engine is told about id 3.
TEST_F(ScriptSupportTest, DestroyedObjectsNotifyByScriptIdOrEngineKind) {
    struct Case {
        ccScriptType type;
        int scriptId;
        bool notified;
    };
    const Case cases[] = {
        {kScriptTypeLua, 0, false},
        {kScriptTypeLua, 3, true},
        {kScriptTypeJavascript, 0, true},
        {kScriptTypeNone, 3, true},
    };
    for (const Case& c : cases) {
        EngineLog log;
        CCScriptEngineManager::sharedManager()->setScriptEngine(new FakeEngine(&log, c.type));
        CCObject* o = new CCObject();
        o->m_nScriptID = c.scriptId;
        // The single reference is dropped, so the object is destroyed here and the engine is
        // notified.
        o->release();
        EXPECT_EQ(log.removedObjects.size(), c.notified ? 1u : 0u)
            << "type " << c.type << " id " << c.scriptId;
        if (c.notified && !log.removedObjects.empty()) {
            // The engine receives the released object's own address.
            EXPECT_EQ(log.removedObjects[0], o);
        }
        // Removing the engine deletes it, which the destroyed count confirms.
        CCScriptEngineManager::sharedManager()->removeScriptEngine();
        EXPECT_EQ(log.destroyed, 1);
    }
}

}  // namespace
