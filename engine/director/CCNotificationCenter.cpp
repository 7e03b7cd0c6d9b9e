/*
 * Keeps every observer registration in one retained array, in the order added; a target holds at
 * most one registration per name. Posting walks a copy of that array and matches by name and
 * sender. A match either calls the target's selector or hands the post to the script engine. The
 * shared centre is created on first request and dropped by purgeNotificationCenter.
 */
#include "director/CCNotificationCenter.h"

#include <cstring>

#include "base/CCArray.h"
#include "director/CCNotificationObserver.h"
#include "director/CCScriptSupport.h"

namespace tarra {

namespace {

CCNotificationCenter* s_sharedNotifCenter = nullptr;

// A null name never matches, not even another null.
bool sameName(const char* a, const char* b) { return a && b && strcmp(a, b) == 0; }

CCNotificationObserver* observerAt(CCArray* observers, unsigned int index) {
    return static_cast<CCNotificationObserver*>(observers->objectAtIndex(index));
}

}  // namespace

CCNotificationCenter::CCNotificationCenter() {
    m_observers = CCArray::createWithCapacity(3);
    m_observers->retain();
}

CCNotificationCenter::~CCNotificationCenter() { m_observers->release(); }

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
    // The centre is created lazily with new; purgeNotificationCenter releases it and clears the
    // pointer, so the next request builds a fresh, empty centre.
    if (!s_sharedNotifCenter) s_sharedNotifCenter = new CCNotificationCenter();
    return s_sharedNotifCenter;
}

void CCNotificationCenter::purgeNotificationCenter() { CC_SAFE_RELEASE_NULL(s_sharedNotifCenter); }

bool CCNotificationCenter::observerExisted(CCObject* target, const char* name) {
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        if (sameName(observer->getName(), name) && observer->getTarget() == target) return true;
    }
    return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                       CCObject* obj) {
    // A null name, or a target and name pair that already exists, is ignored, so the first
    // selector and sender stay in place.
    if (!name || observerExisted(target, name)) return;
    auto* observer = new CCNotificationObserver(target, selector, name, obj);
    observer->autorelease();
    m_observers->addObject(observer);
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        if (sameName(observer->getName(), name) && observer->getTarget() == target) {
            // Only the first match goes; there is at most one, because both registration paths
            // refuse duplicates.
            m_observers->removeObjectAtIndex(i);
            return;
        }
    }
}

int CCNotificationCenter::removeAllObservers(CCObject* target) {
    // Matches are gathered first and removed together, so the indexes of the walk stay valid.
    CCArray* toRemove = CCArray::create();
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        if (observer->getTarget() == target) toRemove->addObject(observer);
    }
    m_observers->removeObjectsInArray(toRemove);
    return static_cast<int>(toRemove->count());
}

void CCNotificationCenter::registerScriptObserver(CCObject* target, int handler, const char* name) {
    if (!name || observerExisted(target, name)) return;
    auto* observer = new CCNotificationObserver(target, nullptr, name, nullptr);
    observer->setHandler(handler);
    observer->autorelease();
    m_observers->addObject(observer);
}

void CCNotificationCenter::unregisterScriptObserver(CCObject* target, const char* name) {
    // The walk goes backwards, so removing index i does not shift entries still to be visited.
    for (unsigned int i = m_observers->count(); i-- > 0;) {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        if (sameName(observer->getName(), name) && observer->getTarget() == target) {
            m_observers->removeObjectAtIndex(i);
        }
    }
}

void CCNotificationCenter::postNotification(const char* name, CCObject* object) {
    // A snapshot: observers added or removed by callbacks do not change who this post reaches, and
    // removed ones stay alive until it is over.
    CCArray* snapshot = CCArray::createWithCapacity(m_observers->count());
    snapshot->addObjectsFromArray(m_observers);

    for (unsigned int i = 0; i < snapshot->count(); ++i) {
        CCNotificationObserver* observer = observerAt(snapshot, i);
        if (!sameName(name, observer->getName())) continue;
        // Sender filter: an observer is skipped only when its object and the posted object are
        // both set and differ. Example: an observer bound to A gets posts from A and posts with no
        // sender, but not posts from B.
        if (observer->getObject() != object && observer->getObject() && object) continue;

        // A non-zero handler marks a script observer. Its post goes to the script engine with the
        // centre and the name, and is dropped when no engine is set.
        if (observer->getHandler() != 0) {
            if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
                engine->executeNotificationEvent(this, name);
            }
        } else {
            observer->performSelector(object);
        }
    }
}

void CCNotificationCenter::postNotification(const char* name) { postNotification(name, nullptr); }

int CCNotificationCenter::getObserverHandlerByName(const char* name) {
    // When several observers share a name, registration order decides whose handler comes back.
    if (!name || name[0] == '\0') return -1;
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        CCNotificationObserver* observer = observerAt(m_observers, i);
        if (sameName(observer->getName(), name)) return observer->getHandler();
    }
    return -1;
}

}  // namespace tarra
