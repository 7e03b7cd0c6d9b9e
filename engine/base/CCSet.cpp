/*
 * Each member of the heap-allocated std::set holds exactly one retain taken by the set. Adding and
 * removing retain or release only when membership actually changes, and the destructor releases
 * every member before freeing the std::set.
 */
#include "base/CCSet.h"

#include "base/CCDataVisitor.h"

namespace tarra {

CCSet::CCSet() : m_pSet(new std::set<CCObject*>) {}

CCSet::CCSet(const CCSet& rSetObject)
    : CCObject(rSetObject), m_pSet(new std::set<CCObject*>(*rSetObject.m_pSet)) {
    for (CCObject* pObject : *m_pSet) pObject->retain();
}

CCSet::~CCSet() {
    removeAllObjects();
    delete m_pSet;
}

CCSet* CCSet::create() {
    CCSet* pRet = new CCSet();
    pRet->autorelease();
    return pRet;
}

// Uses new directly, so the copy has count 1 and is not autoreleased.
CCSet* CCSet::copy() { return new CCSet(*this); }

void CCSet::addObject(CCObject* pObject) {
    CCAssert(pObject != nullptr, "null object in a set");
    // insert reports whether the pointer was new, so a repeated add takes no second retain.
    if (m_pSet->insert(pObject).second) pObject->retain();
}

void CCSet::removeObject(CCObject* pObject) {
    if (m_pSet->erase(pObject) != 0) pObject->release();
}

void CCSet::removeAllObjects() {
    // Empty the set before releasing so a destructor that reaches back into it sees no stale member.
    std::set<CCObject*> members;
    members.swap(*m_pSet);
    for (CCObject* pObject : members) pObject->release();
}

void CCSet::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace tarra
