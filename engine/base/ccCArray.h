// Plain growable arrays under CCArray: ccArray retains the objects it stores, ccCArray holds
// pointer-sized values (pointers or integers) and never retains or releases anything.
#pragma once

#include <climits>

namespace tarra {

class CCObject;

// Invariants: count <= capacity, capacity >= 1, slots [0, count) hold non-null objects, one
// reference per slot. Removals clear the slot they vacate, so a walk that captured the old count
// stops at the null instead of touching a released object.
struct ccArray {
    unsigned int count;
    unsigned int capacity;
    CCObject** slots;
};

struct ccCArray {
    unsigned int count;
    unsigned int capacity;
    void** slots;
};

// Result of every search that finds nothing.
constexpr unsigned int CC_INVALID_INDEX = UINT_MAX;

ccArray* ccArrayNew(unsigned int capacity);
// Releases every object and frees the record; the pointer is cleared. A null pointer is ignored.
void ccArrayFree(ccArray*& arr);
void ccArrayDoubleCapacity(ccArray* arr);
void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra);
void ccArrayShrink(ccArray* arr);
unsigned int ccArrayGetIndexOfObject(ccArray* arr, CCObject* object);
bool ccArrayContainsObject(ccArray* arr, CCObject* object);
// Retains and stores at the end; the caller has made room.
void ccArrayAppendObject(ccArray* arr, CCObject* object);
void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object);
// Appends (retaining) every object of plusArr; the caller has made room.
void ccArrayAppendArray(ccArray* arr, ccArray* plusArr);
void ccArrayAppendArrayWithResize(ccArray* arr, ccArray* plusArr);
// index may equal the count (append).
void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index);
void ccArraySwapObjectsAtIndexes(ccArray* arr, unsigned int index1, unsigned int index2);
// Releases from the last object to the first; the capacity stays.
void ccArrayRemoveAllObjects(ccArray* arr);
// Keeps the order of the later objects.
void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index, bool bReleaseObj = true);
// Moves the last object into the freed slot (order not kept).
void ccArrayFastRemoveObjectAtIndex(ccArray* arr, unsigned int index);
void ccArrayFastRemoveObject(ccArray* arr, CCObject* object);
// Removes the first occurrence; nothing when absent.
void ccArrayRemoveObject(ccArray* arr, CCObject* object, bool bReleaseObj = true);
// Removes (and releases) the first occurrence of each object of minusArr.
void ccArrayRemoveArray(ccArray* arr, ccArray* minusArr);
// Removes every object that occurs anywhere in minusArr, in one compacting pass.
void ccArrayFullRemoveArray(ccArray* arr, ccArray* minusArr);

ccCArray* ccCArrayNew(unsigned int capacity);
// The caller's pointer is not cleared. A null record is ignored.
void ccCArrayFree(ccCArray* arr);
void ccCArrayDoubleCapacity(ccCArray* arr);
void ccCArrayEnsureExtraCapacity(ccCArray* arr, unsigned int extra);
unsigned int ccCArrayGetIndexOfValue(ccCArray* arr, void* value);
bool ccCArrayContainsValue(ccCArray* arr, void* value);
// Leaves at least one free slot after the value.
void ccCArrayInsertValueAtIndex(ccCArray* arr, void* value, unsigned int index);
// Leaves at least one free slot after the value.
void ccCArrayAppendValue(ccCArray* arr, void* value);
void ccCArrayAppendValueWithResize(ccCArray* arr, void* value);
// The caller has made room.
void ccCArrayAppendArray(ccCArray* arr, ccCArray* plusArr);
void ccCArrayAppendArrayWithResize(ccCArray* arr, ccCArray* plusArr);
void ccCArrayRemoveAllValues(ccCArray* arr);
void ccCArrayRemoveValueAtIndex(ccCArray* arr, unsigned int index);
void ccCArrayFastRemoveValueAtIndex(ccCArray* arr, unsigned int index);
void ccCArrayRemoveValue(ccCArray* arr, void* value);
void ccCArrayRemoveArray(ccCArray* arr, ccCArray* minusArr);
void ccCArrayFullRemoveArray(ccCArray* arr, ccCArray* minusArr);

}  // namespace tarra
