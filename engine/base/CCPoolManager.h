// The stack of autorelease pools. Main thread only.
#pragma once

namespace tarra {

class CCArray;
class CCAutoreleasePool;
class CCObject;

class CCPoolManager {
public:
    // Created on first use.
    static CCPoolManager* sharedPoolManager();
    // Drains and destroys every pool, then the manager; nothing when there is none.
    static void purgePoolManager();

    CCPoolManager();
    ~CCPoolManager();
    CCPoolManager(const CCPoolManager&) = delete;
    CCPoolManager& operator=(const CCPoolManager&) = delete;

    // A new pool on top of the stack becomes current.
    void push();
    // Drains the current pool; removes it unless it is the last one, so a pop never removes the
    // bottom pool. Nothing before the first push.
    void pop();
    // Pushes the first pool when there is none.
    CCAutoreleasePool* getCurrentPool();
    // Autoreleases into the current pool.
    void addObject(CCObject* pObject);
    // Drops the pool entries of an object being destroyed, from the current pool down.
    void removeObject(CCObject* pObject);
    // Drains every pool, from the bottom up.
    void clearAllPools();

private:
    CCArray* m_pReleasePoolStack;
    CCAutoreleasePool* m_pCurReleasePool;
};

}  // namespace tarra
