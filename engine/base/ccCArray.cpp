#include "base/ccCArray.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/CCObject.h"
#include "platform/CCCommon.h"

namespace tarra {

namespace {

// The storage of a container is not optional: running on without it would corrupt every list.
[[noreturn]] void storageFailed(unsigned long long slots) {
    // Logs and then aborts; because the function never returns, callers use their storage pointers
    // with no further check.
    CCLog("ccArray: cannot allocate storage for %llu slots", slots);
    std::abort();
}

template <typename Record>
Record* newRecord(unsigned int capacity, bool zeroFill) {
    // A capacity of 0 becomes 1, which keeps capacity >= 1 so that doubling always grows the
    // storage.
    if (capacity == 0) capacity = 1;
    // The slot block is allocated apart from the record, so realloc can move the slots while the
    // record pointer that callers hold stays fixed.
    auto* arr = static_cast<Record*>(std::malloc(sizeof(Record)));
    if (!arr) storageFailed(capacity);
    using Slot = typename std::remove_pointer<decltype(arr->slots)>::type;
    // ccArray asks for zeroed slots and ccCArray for uninitialized ones; the slot type comes from
    // the record's slots member, so one template serves both.
    void* slots = zeroFill ? std::calloc(capacity, sizeof(Slot)) : std::malloc(capacity * sizeof(Slot));
    if (!slots) storageFailed(capacity);
    arr->count = 0;
    arr->capacity = capacity;
    arr->slots = static_cast<Slot*>(slots);
    return arr;
}

template <typename Record>
void resizeStorage(Record* arr, unsigned long long capacity) {
    using Slot = typename std::remove_pointer<decltype(arr->slots)>::type;
    // The target is computed in 64 bits so doubling cannot wrap; a capacity too large for the
    // unsigned int field counts as a failed allocation. Example: 3,000,000,000 doubled is
    // 6,000,000,000, which aborts.
    if (capacity > UINT_MAX) storageFailed(capacity);
    // realloc keeps the existing slots and may move the block; slots beyond the old capacity are
    // not zeroed.
    void* slots = std::realloc(arr->slots, static_cast<size_t>(capacity) * sizeof(Slot));
    if (!slots) storageFailed(capacity);
    arr->slots = static_cast<Slot*>(slots);
    arr->capacity = static_cast<unsigned int>(capacity);
}

template <typename Record>
void doubleCapacity(Record* arr) {
    resizeStorage(arr, 2ULL * arr->capacity);
}

template <typename Record>
void ensureExtraCapacity(Record* arr, unsigned int extra) {
    // The sum is taken in 64 bits so count + extra cannot wrap. Example: count 5, capacity 8 and
    // extra 10 need 15 slots, so the capacity doubles once, to 16.
    const unsigned long long needed = static_cast<unsigned long long>(arr->count) + extra;
    while (arr->capacity < needed) doubleCapacity(arr);
}

template <typename Record, typename Value>
unsigned int indexOf(Record* arr, Value value) {
    for (unsigned int i = 0; i < arr->count; ++i) {
        // Compares pointers, not contents, and returns the first match, so with duplicates the
        // lowest index wins.
        if (arr->slots[i] == value) return i;
    }
    return CC_INVALID_INDEX;
}

// Moves slots [index + 1, count) down by one and shrinks the count; the vacated slot is cleared.
template <typename Record>
void closeGap(Record* arr, unsigned int index) {
    // The count drops first, so remaining is the number of slots after index. Example: count 5 and
    // index 1 give count 4 and remaining 3; slots 2..4 move to 1..3 and slot 4 is cleared. memmove
    // is used because the ranges overlap.
    arr->count--;
    const unsigned int remaining = arr->count - index;
    if (remaining > 0) {
        std::memmove(&arr->slots[index], &arr->slots[index + 1], remaining * sizeof(arr->slots[0]));
    }
    arr->slots[arr->count] = nullptr;
}

// Opens slot index by moving [index, count) up by one; the caller has made room.
template <typename Record>
void openGap(Record* arr, unsigned int index) {
    // Example: count 4 and index 1 move slots 1..3 to 2..4. This writes the slot at count, so
    // capacity must exceed count. Slot index keeps its old value until the caller overwrites it,
    // and an index equal to count moves nothing.
    const unsigned int remaining = arr->count - index;
    if (remaining > 0) {
        std::memmove(&arr->slots[index + 1], &arr->slots[index], remaining * sizeof(arr->slots[0]));
    }
}

// One compacting pass that drops every slot whose value is in minusArr, handing each to drop.
template <typename Record, typename Drop>
void fullRemove(Record* arr, Record* minusArr, Drop drop) {
    unsigned int kept = 0;
    for (unsigned int i = 0; i < arr->count; ++i) {
        // Each slot is searched for in minusArr, so the cost is count times minusArr's count, and
        // every duplicate in arr is dropped.
        if (indexOf(minusArr, arr->slots[i]) != CC_INVALID_INDEX) {
            drop(arr->slots[i]);
        } else {
            // Kept values slide down in order. Example: [a, b, a, c] minus [a] drops a twice,
            // leaves [b, c], clears slots 2 and 3 and sets the count to 2.
            arr->slots[kept++] = arr->slots[i];
        }
    }
    for (unsigned int i = kept; i < arr->count; ++i) arr->slots[i] = nullptr;
    arr->count = kept;
}

}  // namespace

// ---- ccArray: retaining ----

ccArray* ccArrayNew(unsigned int capacity) { return newRecord<ccArray>(capacity, true); }

void ccArrayFree(ccArray*& arr) {
    // Objects are released before the slot block is freed; taking the pointer by reference lets
    // the caller's copy be cleared.
    if (!arr) return;
    ccArrayRemoveAllObjects(arr);
    std::free(arr->slots);
    std::free(arr);
    arr = nullptr;
}

void ccArrayDoubleCapacity(ccArray* arr) { doubleCapacity(arr); }

void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra) { ensureExtraCapacity(arr, extra); }

void ccArrayShrink(ccArray* arr) {
    // Skips a record already at its count and an empty one already at 1 slot; an empty record
    // shrinks to 1, not 0. Example: count 3 with capacity 16 shrinks to 3, and count 0 with
    // capacity 8 shrinks to 1.
    if (arr->capacity > arr->count && !(arr->count == 0 && arr->capacity == 1)) {
        resizeStorage(arr, arr->count ? arr->count : 1);
    }
}

unsigned int ccArrayGetIndexOfObject(ccArray* arr, CCObject* object) { return indexOf(arr, object); }

bool ccArrayContainsObject(ccArray* arr, CCObject* object) {
    return ccArrayGetIndexOfObject(arr, object) != CC_INVALID_INDEX;
}

void ccArrayAppendObject(ccArray* arr, CCObject* object) {
    CCAssert(object != nullptr, "null object in an array");
    // There is no capacity check here, so the slot at count must already exist. The retain is the
    // array's own reference, which removal gives back.
    object->retain();
    arr->slots[arr->count++] = object;
}

void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object) {
    ccArrayEnsureExtraCapacity(arr, 1);
    ccArrayAppendObject(arr, object);
}

void ccArrayAppendArray(ccArray* arr, ccArray* plusArr) {
    // Count taken first: appending an array to itself must stop at its original length.
    const unsigned int n = plusArr->count;
    for (unsigned int i = 0; i < n; ++i) ccArrayAppendObject(arr, plusArr->slots[i]);
}

void ccArrayAppendArrayWithResize(ccArray* arr, ccArray* plusArr) {
    // Room for all of plusArr is made once, so the storage does not grow partway through the loop.
    ccArrayEnsureExtraCapacity(arr, plusArr->count);
    ccArrayAppendArray(arr, plusArr);
}

void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index) {
    CCAssert(index <= arr->count, "insertion index beyond the count");
    CCAssert(object != nullptr, "null object in an array");
    // Room is made before openGap because the shift writes the slot at count.
    ccArrayEnsureExtraCapacity(arr, 1);
    openGap(arr, index);
    object->retain();
    arr->slots[index] = object;
    arr->count++;
}

void ccArraySwapObjectsAtIndexes(ccArray* arr, unsigned int index1, unsigned int index2) {
    CCAssert(index1 < arr->count && index2 < arr->count, "swap index beyond the count");
    // Both objects stay in the array, so neither is retained nor released.
    CCObject* tmp = arr->slots[index1];
    arr->slots[index1] = arr->slots[index2];
    arr->slots[index2] = tmp;
}

void ccArrayRemoveAllObjects(ccArray* arr) {
    while (arr->count > 0) {
        // Each slot is cleared and the count lowered before the release, so the array no longer
        // lists an object while that object's release runs.
        CCObject* object = arr->slots[--arr->count];
        arr->slots[arr->count] = nullptr;
        object->release();
    }
}

void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index, bool bReleaseObj) {
    CCAssert(index < arr->count, "removal index beyond the count");
    CCObject* object = arr->slots[index];
    // With bReleaseObj false, the array's reference is not dropped and passes to the caller.
    if (bReleaseObj && object) object->release();
    closeGap(arr, index);
}

void ccArrayFastRemoveObjectAtIndex(ccArray* arr, unsigned int index) {
    CCAssert(index < arr->count, "removal index beyond the count");
    CCObject* object = arr->slots[index];
    if (object) object->release();
    // Example: count 5 and index 1 copy slot 4 into slot 1 and clear slot 4. When index is the
    // last slot, it is copied onto itself and then cleared.
    const unsigned int last = --arr->count;
    arr->slots[index] = arr->slots[last];
    arr->slots[last] = nullptr;
}

void ccArrayFastRemoveObject(ccArray* arr, CCObject* object) {
    const unsigned int index = ccArrayGetIndexOfObject(arr, object);
    if (index != CC_INVALID_INDEX) ccArrayFastRemoveObjectAtIndex(arr, index);
}

void ccArrayRemoveObject(ccArray* arr, CCObject* object, bool bReleaseObj) {
    const unsigned int index = ccArrayGetIndexOfObject(arr, object);
    if (index != CC_INVALID_INDEX) ccArrayRemoveObjectAtIndex(arr, index, bReleaseObj);
}

void ccArrayRemoveArray(ccArray* arr, ccArray* minusArr) {
    // Each entry removes one occurrence. Example: [a, a] minus [a] leaves [a], and minus [a, a]
    // leaves [].
    for (unsigned int i = 0; i < minusArr->count; ++i) ccArrayRemoveObject(arr, minusArr->slots[i], true);
}

void ccArrayFullRemoveArray(ccArray* arr, ccArray* minusArr) {
    // Each dropped slot gives up the reference the array held.
    fullRemove(arr, minusArr, [](CCObject* object) { object->release(); });
}

// ---- ccCArray: plain values ----

ccCArray* ccCArrayNew(unsigned int capacity) { return newRecord<ccCArray>(capacity, false); }

void ccCArrayFree(ccCArray* arr) {
    if (!arr) return;
    // Only the record and its slot block are freed; the values themselves are left alone.
    arr->count = 0;
    std::free(arr->slots);
    std::free(arr);
}

void ccCArrayDoubleCapacity(ccCArray* arr) { doubleCapacity(arr); }

void ccCArrayEnsureExtraCapacity(ccCArray* arr, unsigned int extra) { ensureExtraCapacity(arr, extra); }

unsigned int ccCArrayGetIndexOfValue(ccCArray* arr, void* value) { return indexOf(arr, value); }

bool ccCArrayContainsValue(ccCArray* arr, void* value) {
    return ccCArrayGetIndexOfValue(arr, value) != CC_INVALID_INDEX;
}

void ccCArrayInsertValueAtIndex(ccCArray* arr, void* value, unsigned int index) {
    CCAssert(index <= arr->count, "insertion index beyond the count");
    // Also grows a record that an unchecked append filled to the brim.
    if (arr->count + 1 >= arr->capacity) ccCArrayDoubleCapacity(arr);
    openGap(arr, index);
    arr->count++;
    arr->slots[index] = value;
}

void ccCArrayAppendValue(ccCArray* arr, void* value) {
    // A record that an unchecked array append filled exactly has no free slot yet.
    if (arr->count >= arr->capacity) ccCArrayDoubleCapacity(arr);
    arr->slots[arr->count++] = value;
    // The second check restores the spare slot. Example: count 3 with capacity 4 stores at slot 3,
    // the count becomes 4 and the capacity doubles to 8.
    if (arr->count >= arr->capacity) ccCArrayDoubleCapacity(arr);
}

void ccCArrayAppendValueWithResize(ccCArray* arr, void* value) {
    // The reserve guarantees one free slot, and AppendValue may still double once more to keep a
    // spare slot after the value.
    ccCArrayEnsureExtraCapacity(arr, 1);
    ccCArrayAppendValue(arr, value);
}

void ccCArrayAppendArray(ccCArray* arr, ccCArray* plusArr) {
    const unsigned int n = plusArr->count;
    // Copies with no capacity check and no retain; the count is read first, so appending an array
    // to itself stops at its old length.
    for (unsigned int i = 0; i < n; ++i) arr->slots[arr->count++] = plusArr->slots[i];
}

void ccCArrayAppendArrayWithResize(ccCArray* arr, ccCArray* plusArr) {
    ccCArrayEnsureExtraCapacity(arr, plusArr->count);
    ccCArrayAppendArray(arr, plusArr);
}

// The slots are neither cleared nor freed, and the capacity stays.
void ccCArrayRemoveAllValues(ccCArray* arr) { arr->count = 0; }

void ccCArrayRemoveValueAtIndex(ccCArray* arr, unsigned int index) {
    CCAssert(index < arr->count, "removal index beyond the count");
    closeGap(arr, index);
}

void ccCArrayFastRemoveValueAtIndex(ccCArray* arr, unsigned int index) {
    CCAssert(index < arr->count, "removal index beyond the count");
    const unsigned int last = --arr->count;
    // Unlike the object form, the vacated last slot keeps its old value.
    arr->slots[index] = arr->slots[last];
}

void ccCArrayRemoveValue(ccCArray* arr, void* value) {
    const unsigned int index = ccCArrayGetIndexOfValue(arr, value);
    if (index != CC_INVALID_INDEX) ccCArrayRemoveValueAtIndex(arr, index);
}

void ccCArrayRemoveArray(ccCArray* arr, ccCArray* minusArr) {
    // Removes one occurrence per entry, as ccArrayRemoveArray does, but without any release.
    for (unsigned int i = 0; i < minusArr->count; ++i) ccCArrayRemoveValue(arr, minusArr->slots[i]);
}

void ccCArrayFullRemoveArray(ccCArray* arr, ccCArray* minusArr) {
    // The drop action does nothing, since plain values hold no references.
    fullRemove(arr, minusArr, [](void*) {});
}

}  // namespace tarra
