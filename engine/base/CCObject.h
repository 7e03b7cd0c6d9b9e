// The reference-counted base of every engine object.
#pragma once

#include "base/CCCopying.h"
#include "base/ccMacros.h"

namespace tarra {

class CCDataVisitor;

// Lifetime is an intrusive count: a new object has count 1, owned by its creator; static creators
// autorelease, so their callers own nothing until they retain. The count is plain data and the
// object must stay on one thread; only the id counter is shared with loader threads.
class CCObject : public CCCopying {
public:
    CCObject();
    // A copy-constructed object is a new object: a fresh id, count 1, in no pool.
    CCObject(const CCObject& other);
    // Memberwise on purpose (count included): used only for objects held by value inside others.
    CCObject& operator=(const CCObject& other) = default;
    ~CCObject() override;

    void retain() {
        CCAssert(m_uReference > 0, "retain of a destroyed object");
        ++m_uReference;
    }

    void release() {
        CCAssert(m_uReference > 0, "release of an object whose count is already 0");
        // An over-release is ignored rather than wrapping the count and freeing twice.
        if (m_uReference == 0) return;
        if (--m_uReference == 0) delete this;
    }

    // Hands one reference held by the caller to the current autorelease pool.
    CCObject* autorelease();

    unsigned int retainCount() const { return m_uReference; }
    bool isSingleReference() const { return m_uReference == 1; }
    // Number of entries this object has in pools not yet drained.
    unsigned int getAutoreleaseCount() const { return m_uAutoReleaseCount; }

    // copyWithZone with no zone: a new object the caller owns, or null when not copyable.
    CCObject* copy();

    virtual bool isEqual(const CCObject* pObject);
    virtual void acceptVisitor(CCDataVisitor& visitor);
    virtual void update(float dt) { (void)dt; }

    // Unique for the life of the process; the first object constructed gets 1.
    unsigned int m_uID;
    // Binding to a script-side object; only a script engine sets it.
    int m_nScriptID;

protected:
    unsigned int m_uReference;
    unsigned int m_uAutoReleaseCount;

    friend class CCAutoreleasePool;
};

}  // namespace tarra
