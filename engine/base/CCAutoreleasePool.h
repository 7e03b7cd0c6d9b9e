// A pool that holds one reference per autorelease and gives them back when drained.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCArray;

class CCAutoreleasePool : public CCObject {
public:
    CCAutoreleasePool();
    // Releases every entry still held.
    ~CCAutoreleasePool() override;
    CCAutoreleasePool(const CCAutoreleasePool&) = delete;
    CCAutoreleasePool& operator=(const CCAutoreleasePool&) = delete;

    // Takes over one reference the caller owns: the net count is unchanged.
    void addObject(CCObject* pObject);
    // Drops as many entries of the object as its autorelease count, without releasing it. Only
    // for an object being destroyed while still pooled.
    void removeObject(CCObject* pObject);
    // The drain: every entry's autorelease count goes down, then entries are released last first.
    void clear();

    // Number of entries waiting for the next drain.
    unsigned int count() const;

private:
    CCArray* m_pManagedObjectArray;
};

}  // namespace tarra
