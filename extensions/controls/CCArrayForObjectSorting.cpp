/*
 * Keeps an array of CCSortableObject entries in ascending object-id order and finds, inserts,
 * removes and re-keys them by id. Every operation goes through indexOfSortedObject, a linear scan
 * that returns either the index of an equal id or the index where the id would be inserted.
 * Lookups and removals then confirm the id at that index, because the returned index alone does
 * not prove a match. Every element must be a CCSortableObject, since sortableAt casts each one it
 * reads.
 */
#include "controls/CCArrayForObjectSorting.h"

#include "base/ccMacros.h"

namespace tarra::extension {

namespace {
CCSortableObject* sortableAt(CCArray* array, unsigned int index) {
    return dynamic_cast<CCSortableObject*>(array->objectAtIndex(index));
}
}  // namespace

unsigned int CCArrayForObjectSorting::indexOfSortedObject(CCSortableObject* object) {
    // Null is answered with CC_INVALID_INDEX rather than a position.
    if (!object) return CC_INVALID_INDEX;
    const unsigned int key = object->getObjectID();
    unsigned int previous = 0;
    unsigned int idx = 0;
    for (; idx < count(); ++idx) {
        const unsigned int current = sortableAt(this, idx)->getObjectID();
        // Stops at the first equal id or the first id above the key; with ids 2, 5, 9 a key of 5
        // gives 1, a key of 6 gives 2, and a key of 12 runs off the end and gives 3 (the count).
        if (key == current || (key >= previous && key < current)) break;
        previous = current;
    }
    return idx;
}

void CCArrayForObjectSorting::insertSortedObject(CCSortableObject* object) {
    CCAssert(object, "Invalid parameter.");
    // Lands before an element with the same id, so duplicate ids sit side by side.
    insertObject(dynamic_cast<CCObject*>(object), indexOfSortedObject(object));
}

void CCArrayForObjectSorting::removeSortedObject(CCSortableObject* object) {
    if (count() == 0) return;
    const unsigned int idx = indexOfSortedObject(object);
    // The id at the index is checked because a missing id still yields a position, either an
    // insertion slot or the count.
    if (idx < count() && sortableAt(this, idx)->getObjectID() == object->getObjectID()) {
        removeObjectAtIndex(idx);
    }
}

void CCArrayForObjectSorting::setObjectID_ofSortedObject(unsigned int tag, CCSortableObject* object) {
    const unsigned int idx = indexOfSortedObject(object);
    if (idx >= count()) return;
    CCSortableObject* found = sortableAt(this, idx);
    if (found->getObjectID() != object->getObjectID()) return;
    // The element is retained across its removal so that it is not destroyed while it is out of
    // the array, then put back at the position its new id calls for.
    CCObject* keep = objectAtIndex(idx);
    keep->retain();
    removeObjectAtIndex(idx);
    found->setObjectID(tag);
    insertSortedObject(found);
    keep->release();
}

CCSortableObject* CCArrayForObjectSorting::objectWithObjectID(unsigned int tag) {
    if (count() == 0) return nullptr;
    // A temporary key object carries the id into indexOfSortedObject and is released as soon as
    // the index is known.
    auto* key = new CCSortedObject();
    key->setObjectID(tag);
    const unsigned int idx = indexOfSortedObject(key);
    key->release();
    if (idx < count()) {
        CCSortableObject* found = sortableAt(this, idx);
        if (found->getObjectID() == tag) return found;
    }
    return nullptr;
}

}  // namespace tarra::extension
