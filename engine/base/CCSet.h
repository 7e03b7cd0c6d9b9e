// A retaining set of objects ordered by address; touches travel in one.
#pragma once

#include <set>

#include "base/CCObject.h"

namespace tarra {

typedef std::set<CCObject*>::iterator CCSetIterator;

// Iteration follows address order, so the order of members differs between runs.
class CCSet : public CCObject {
public:
    CCSet();
    // Same members, each retained once more.
    CCSet(const CCSet& rSetObject);
    ~CCSet() override;
    CCSet& operator=(const CCSet&) = delete;

    static CCSet* create();

    // A new set with the same members, owned by the caller. Not the copy protocol: copying a set
    // through copyWithZone (as an element of a copied container) gives null.
    CCSet* copy();
    // The same as copy(): the touch dispatcher's working copy.
    CCSet* duplicate() { return copy(); }

    unsigned int count() const { return static_cast<unsigned int>(m_pSet->size()); }
    // Inserts and retains a non-member; a member is left alone.
    void addObject(CCObject* pObject);
    // Erases and releases a member; anything else is left alone.
    void removeObject(CCObject* pObject);
    void removeAllObjects();
    bool containsObject(CCObject* pObject) const { return m_pSet->count(pObject) != 0; }

    CCSetIterator begin() const { return m_pSet->begin(); }
    CCSetIterator end() const { return m_pSet->end(); }
    // The member with the lowest address, null when empty.
    CCObject* anyObject() const { return m_pSet->empty() ? nullptr : *m_pSet->begin(); }

    void acceptVisitor(CCDataVisitor& visitor) override;

private:
    std::set<CCObject*>* m_pSet;
};

}  // namespace tarra
