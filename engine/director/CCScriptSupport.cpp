/*
 * Keeps the script-engine hooks: handler entries that tie a handler id to an engine object, and a
 * single process-wide manager that owns the installed engine. Each entry takes the next id from
 * one counter shared by every entry kind. An entry gives its handler back to the installed engine
 * when it is destroyed. The manager is made on first use by sharedManager, while installedEngine
 * only reads it, so a lookup that finds no manager yields a null engine.
 */
#include "director/CCScriptSupport.h"

#include <atomic>

#include "director/CCTimer.h"

namespace tarra {

namespace {
// Set and cleared on the main thread only; atomic because destructors on a loader thread read it.
std::atomic<CCScriptEngineManager*> s_pSharedScriptEngineManager{nullptr};
// Pre-incremented in the constructor, so the first entry gets id 1 and none gets 0.
int s_nLastScriptHandlerEntryId = 0;
}  // namespace

CCScriptHandlerEntry::CCScriptHandlerEntry(int nHandler)
    : m_nHandler(nHandler), m_nEntryId(++s_nLastScriptHandlerEntryId) {}

CCScriptHandlerEntry::~CCScriptHandlerEntry() { releaseHandler(); }

void CCScriptHandlerEntry::releaseHandler() {
    // Zeroing the handler below makes a second call a no-op. A touch entry's destructor calls
    // this, and the base destructor then calls it again.
    if (m_nHandler == 0) return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine()) {
        engine->removeScriptHandler(m_nHandler);
    }
    m_nHandler = 0;
}

CCScriptHandlerEntry* CCScriptHandlerEntry::create(int nHandler) {
    auto* entry = new CCScriptHandlerEntry(nHandler);
    // The caller gets an object that the current autorelease pool will release unless the caller
    // retains it.
    entry->autorelease();
    return entry;
}

CCSchedulerScriptHandlerEntry::~CCSchedulerScriptHandlerEntry() { CC_SAFE_RELEASE(m_pTimer); }

CCSchedulerScriptHandlerEntry* CCSchedulerScriptHandlerEntry::create(int nHandler, float fInterval,
                                                                     bool bPaused) {
    auto* entry = new CCSchedulerScriptHandlerEntry(nHandler);
    entry->init(fInterval, bPaused);
    entry->autorelease();
    return entry;
}

bool CCSchedulerScriptHandlerEntry::init(float fInterval, bool bPaused) {
    m_pTimer = new CCTimer();
    m_pTimer->initWithScriptHandler(m_nHandler, fInterval);
    // New gives one reference, the autorelease adds a pending release and retain adds one more, so
    // after the pool drains the entry holds the single reference that its destructor releases.
    m_pTimer->autorelease();
    m_pTimer->retain();
    m_bPaused = bPaused;
    return true;
}

CCTouchScriptHandlerEntry::~CCTouchScriptHandlerEntry() { releaseHandler(); }

CCTouchScriptHandlerEntry* CCTouchScriptHandlerEntry::create(int nHandler, bool bIsMultiTouches,
                                                             int nPriority, bool bSwallowsTouches) {
    auto* entry = new CCTouchScriptHandlerEntry(nHandler);
    entry->m_bIsMultiTouches = bIsMultiTouches;
    entry->m_nPriority = nPriority;
    entry->m_bSwallowsTouches = bSwallowsTouches;
    entry->autorelease();
    return entry;
}

CCScriptEngineManager::~CCScriptEngineManager() { removeScriptEngine(); }

void CCScriptEngineManager::setScriptEngine(CCScriptEngineProtocol* pScriptEngine) {
    // The old engine is deleted before the new pointer is stored, so passing the same engine again
    // leaves a deleted pointer installed.
    removeScriptEngine();
    m_pScriptEngine = pScriptEngine;
}

void CCScriptEngineManager::removeScriptEngine() {
    if (m_pScriptEngine) {
        delete m_pScriptEngine;
        m_pScriptEngine = nullptr;
    }
}

CCScriptEngineManager* CCScriptEngineManager::sharedManager() {
    CCScriptEngineManager* manager = s_pSharedScriptEngineManager.load(std::memory_order_acquire);
    if (!manager) {
        manager = new CCScriptEngineManager();
        // Load and store are two steps; only main-thread callers create the manager.
        s_pSharedScriptEngineManager.store(manager, std::memory_order_release);
    }
    return manager;
}

void CCScriptEngineManager::purgeSharedManager() {
    // The pointer is cleared before deletion, so later installedEngine calls get null instead of
    // the manager being torn down.
    delete s_pSharedScriptEngineManager.exchange(nullptr, std::memory_order_acq_rel);
}

CCScriptEngineProtocol* CCScriptEngineManager::installedEngine() {
    CCScriptEngineManager* manager = s_pSharedScriptEngineManager.load(std::memory_order_acquire);
    return manager ? manager->m_pScriptEngine : nullptr;
}

bool ccScriptEngineHandleAssert(const char* msg) {
    CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine();
    // False when no engine is installed, so the caller's own assertion handling still runs.
    return engine && engine->handleAssert(msg);
}

}  // namespace tarra
