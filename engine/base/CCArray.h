// The engine's ordered, retaining array of objects.
#pragma once

#include <cstddef>
#include <type_traits>

#include "base/CCObject.h"
#include "base/ccCArray.h"

// Walks an array in index order. The storage and the count are taken when the walk begins and a
// null slot ends it; a null array walks nothing. Code whose calls may change the array walks a copy.
#define CCARRAY_FOREACH(__array__, __object__)                                \
    for (::tarra::CCObject** cc_slot_ = ::tarra::ccArrayWalkBegin(__array__), \
                             ** cc_end_ = ::tarra::ccArrayWalkEnd(__array__); \
         cc_slot_ < cc_end_ && (((__object__) = *cc_slot_) != nullptr); ++cc_slot_)

// The same walk from the last index down.
#define CCARRAY_FOREACH_REVERSE(__array__, __object__)                         \
    for (::tarra::CCObject** cc_first_ = ::tarra::ccArrayWalkBegin(__array__), \
                             ** cc_slot_ = ::tarra::ccArrayWalkEnd(__array__); \
         cc_slot_ > cc_first_ && (((__object__) = cc_slot_[-1]) != nullptr); --cc_slot_)

namespace tarra {

class CCArray : public CCObject {
public:
    // An empty array of capacity 1.
    CCArray();
    // An empty array of that capacity (0 is taken as 1).
    explicit CCArray(unsigned int capacity);
    ~CCArray() override;

    static CCArray* create();
    static CCArray* createWithObject(CCObject* pObject);
    // The arguments in order up to the first null one; null when the first is null.
    // Usage: CCArray::createWithObjects(a, b, c, nullptr).
    template <typename... Rest>
    static CCArray* createWithObjects(CCObject* pObject, Rest... rest);
    static CCArray* createWithCapacity(unsigned int capacity);
    // A deep copy (every object copied), autoreleased.
    static CCArray* createWithArray(CCArray* otherArray);
    // Property-list file -> array (the thread-safe form is owned by the caller, not autoreleased).
    static CCArray* createWithContentsOfFile(const char* pFileName);
    static CCArray* createWithContentsOfFileThreadSafe(const char* pFileName);

    // Every initialiser first frees the old storage, releasing its objects.
    bool init();
    bool initWithCapacity(unsigned int capacity);
    bool initWithObject(CCObject* pObject);
    // False, leaving the array empty, when the first object is null.
    template <typename... Rest>
    bool initWithObjects(CCObject* pObject, Rest... rest);
    // A shallow copy: the same objects, retained once more.
    bool initWithArray(CCArray* otherArray);

    unsigned int count() const { return data->count; }
    unsigned int capacity() const { return data->capacity; }
    // No bounds check: index < count().
    CCObject* objectAtIndex(unsigned int index) const { return data->slots[index]; }
    CCObject* lastObject() const { return data->count > 0 ? data->slots[data->count - 1] : nullptr; }
    // CC_INVALID_INDEX when absent.
    unsigned int indexOfObject(CCObject* object) const;
    bool containsObject(CCObject* object) const;
    CCObject* randomObject() const;
    // Compares this array's objects with the other's in order through isEqual; an other array
    // that is longer but begins alike is equal, one that is shorter is not.
    bool isEqualToArray(const CCArray* pOtherArray) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* otherArray);
    // index may equal the count (append).
    void insertObject(CCObject* object, unsigned int index);

    void removeLastObject(bool bReleaseObj = true);
    void removeObject(CCObject* object, bool bReleaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool bReleaseObj = true);
    void removeObjectsInArray(CCArray* otherArray);
    void removeAllObjects();
    void fastRemoveObject(CCObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(CCObject* object1, CCObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    // Inserts the new object at the index, then removes the old one from index + 1.
    void replaceObjectAtIndex(unsigned int index, CCObject* pObject, bool bReleaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint();

    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    // Public so the walking macros can read the storage.
    ccArray* data;

private:
    // Turns each argument of the object-list creators into an object pointer; NULL arrives as an int.
    static CCObject* listArgument(CCObject* pObject) { return pObject; }
    static CCObject* listArgument(std::nullptr_t) { return nullptr; }
    template <typename Int, typename = std::enable_if_t<std::is_integral<Int>::value>>
    static CCObject* listArgument(Int value) {
        CCAssert(value == 0, "only objects and a null terminator in an object list");
        (void)value;
        return nullptr;
    }

    void resetStorage(unsigned int capacity);
    // Appends objects up to the first null; false when the first one is null.
    bool initWithObjectList(CCObject* const* objects, size_t count);
};

// The bounds a walk takes when it begins; both null for a null array. Functions rather than
// expressions in the macros, so that walking &member or this draws no always-true warning.
inline CCObject** ccArrayWalkBegin(const CCArray* pArray) { return pArray ? pArray->data->slots : nullptr; }
inline CCObject** ccArrayWalkEnd(const CCArray* pArray) {
    return pArray ? pArray->data->slots + pArray->data->count : nullptr;
}

template <typename... Rest>
CCArray* CCArray::createWithObjects(CCObject* pObject, Rest... rest) {
    CCArray* pArray = new CCArray();
    if (pArray->initWithObjects(pObject, rest...)) {
        pArray->autorelease();
        return pArray;
    }
    pArray->release();
    return nullptr;
}

template <typename... Rest>
bool CCArray::initWithObjects(CCObject* pObject, Rest... rest) {
    CCObject* const objects[] = {pObject, listArgument(rest)...};
    return initWithObjectList(objects, sizeof(objects) / sizeof(objects[0]));
}

}  // namespace tarra
