/*
 * Wraps a ccArray buffer of object pointers in a reference-counted object and forwards most
 * operations to the ccArray helpers. The create functions autorelease what they return. The
 * constructors and the init functions replace the buffer through resetStorage, so calling an init
 * again drops the old buffer. Copying duplicates each element with its own copy and leaves out any
 * element that cannot be copied.
 */
#include "base/CCArray.h"

#include <cstdlib>

#include "base/CCDataVisitor.h"
#include "platform/CCFileUtils.h"

namespace tarra {

// data is null before init runs, so the ccArrayFree in resetStorage first receives null.
CCArray::CCArray() : data(nullptr) { init(); }

CCArray::CCArray(unsigned int capacity) : data(nullptr) { initWithCapacity(capacity); }

CCArray::~CCArray() { ccArrayFree(data); }

CCArray* CCArray::createWithContentsOfFile(const char* pFileName) {
    CCArray* ret = createWithContentsOfFileThreadSafe(pFileName);
    if (ret) ret->autorelease();
    return ret;
}

// A null file name is passed on as an empty string. Unlike createWithContentsOfFile, the result
// here is not autoreleased.
CCArray* CCArray::createWithContentsOfFileThreadSafe(const char* pFileName) {
    return CCFileUtils::sharedFileUtils()->createCCArrayWithContentsOfFile(pFileName ? pFileName : "");
}

CCArray* CCArray::create() {
    CCArray* pArray = new CCArray();
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::createWithObject(CCObject* pObject) {
    CCArray* pArray = new CCArray();
    pArray->initWithObject(pObject);
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* pArray = new CCArray(capacity);
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::createWithArray(CCArray* otherArray) {
    CCObject* pCopy = otherArray->copy();
    pCopy->autorelease();
    return static_cast<CCArray*>(pCopy);
}

void CCArray::resetStorage(unsigned int capacity) {
    ccArrayFree(data);
    data = ccArrayNew(capacity);
}

bool CCArray::init() { return initWithCapacity(1); }

bool CCArray::initWithCapacity(unsigned int capacity) {
    resetStorage(capacity);
    return true;
}

bool CCArray::initWithObject(CCObject* pObject) {
    resetStorage(1);
    addObject(pObject);
    return true;
}

bool CCArray::initWithObjectList(CCObject* const* objects, size_t count) {
    resetStorage(1);
    // A null first object leaves an empty array and reports failure. After that, the first null
    // ends the list even if count has not been reached.
    if (!objects[0]) return false;
    for (size_t i = 0; i < count && objects[i]; ++i) addObject(objects[i]);
    return true;
}

bool CCArray::initWithArray(CCArray* otherArray) {
    // Retain the source first: it may be this array or be held only by it.
    otherArray->retain();
    ccArray* source = ccArrayNew(otherArray->count());
    ccArrayAppendArray(source, otherArray->data);
    otherArray->release();
    // The old buffer is freed only after the new one holds the source's objects, so
    // initWithArray(this) copies before it frees.
    ccArrayFree(data);
    data = source;
    return true;
}

unsigned int CCArray::indexOfObject(CCObject* object) const { return ccArrayGetIndexOfObject(data, object); }

bool CCArray::containsObject(CCObject* object) const { return ccArrayContainsObject(data, object); }

CCObject* CCArray::randomObject() const {
    if (data->count == 0) return nullptr;
    // Example: with count 4, r = 0.6 picks index 2. Because r stays below 1, the index stays below
    // count.
    float r = static_cast<float>(std::rand()) / 2147483648.0f;
    if (r == 1.0f) r = 0.0f;  // rand() == RAND_MAX rounds up to exactly 1 in single precision
    return data->slots[static_cast<int>(static_cast<float>(data->count) * r)];
}

bool CCArray::isEqualToArray(const CCArray* pOtherArray) const {
    if (!pOtherArray || pOtherArray->count() < count()) return false;
    for (unsigned int i = 0; i < count(); ++i) {
        if (!objectAtIndex(i)->isEqual(pOtherArray->objectAtIndex(i))) return false;
    }
    return true;
}

void CCArray::addObject(CCObject* object) { ccArrayAppendObjectWithResize(data, object); }

void CCArray::addObjectsFromArray(CCArray* otherArray) {
    if (otherArray) ccArrayAppendArrayWithResize(data, otherArray->data);
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
    ccArrayInsertObjectAtIndex(data, object, index);
}

void CCArray::removeLastObject(bool bReleaseObj) {
    CCAssert(data->count > 0, "removeLastObject on an empty array");
    // Without this check, count - 1 on an empty array would wrap to the largest unsigned value. An
    // empty array is left as it is.
    if (data->count > 0) ccArrayRemoveObjectAtIndex(data, data->count - 1, bReleaseObj);
}

void CCArray::removeObject(CCObject* object, bool bReleaseObj) {
    ccArrayRemoveObject(data, object, bReleaseObj);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool bReleaseObj) {
    ccArrayRemoveObjectAtIndex(data, index, bReleaseObj);
}

void CCArray::removeObjectsInArray(CCArray* otherArray) {
    if (otherArray) ccArrayRemoveArray(data, otherArray->data);
}

void CCArray::removeAllObjects() { ccArrayRemoveAllObjects(data); }

void CCArray::fastRemoveObject(CCObject* object) { ccArrayFastRemoveObject(data, object); }

void CCArray::fastRemoveObjectAtIndex(unsigned int index) { ccArrayFastRemoveObjectAtIndex(data, index); }

void CCArray::exchangeObject(CCObject* object1, CCObject* object2) {
    const unsigned int index1 = ccArrayGetIndexOfObject(data, object1);
    // If either object is missing, nothing moves.
    if (index1 == CC_INVALID_INDEX) return;
    const unsigned int index2 = ccArrayGetIndexOfObject(data, object2);
    if (index2 == CC_INVALID_INDEX) return;
    ccArraySwapObjectsAtIndexes(data, index1, index2);
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2) {
    ccArraySwapObjectsAtIndexes(data, index1, index2);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* pObject, bool bReleaseObject) {
    // Inserting first shifts the old object to index + 1, where it is then removed, so the count
    // ends where it began.
    ccArrayInsertObjectAtIndex(data, pObject, index);
    ccArrayRemoveObjectAtIndex(data, index + 1, bReleaseObject);
}

void CCArray::reverseObjects() {
    const unsigned int count = data->count;
    // Example: with 5 objects, index 0 swaps with 4 and 1 swaps with 3, while the middle one stays
    // put.
    for (unsigned int i = 0; i < count / 2; ++i) ccArraySwapObjectsAtIndexes(data, i, count - 1 - i);
}

void CCArray::reduceMemoryFootprint() { ccArrayShrink(data); }

CCObject* CCArray::copyWithZone(CCZone* pZone) {
    (void)pZone;
    // The buffer is sized for every source object up front, so skipped elements leave part of the
    // capacity unused.
    CCArray* pArray = new CCArray(data->count);
    for (unsigned int i = 0; i < data->count; ++i) {
        CCObject* pCopy = data->slots[i]->copy();
        // A class without copy support gives null, which must never become a slot.
        if (!pCopy) {
            CCLog("CCArray: copy leaves out object %u at index %u: its class cannot be copied",
                  data->slots[i]->m_uID, i);
            continue;
        }
        pArray->addObject(pCopy);
        // copy() hands back a reference this loop owns, and it is given up once addObject has
        // placed the copy.
        pCopy->release();
    }
    return pArray;
}

void CCArray::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace tarra
