/*
 * Stores values under text or integer keys in a uthash table; the dictionary allocates, links and
 * deletes the elements and retains each value while it is stored. The first accepted setter fixes
 * the key kind through acceptsKeyKind, and the finders return null for the other kind. Every
 * setter ends in storeObject and every removal ends in removeElement. Walks follow insertion order
 * and fetch the next element before handing over the current one, so the current one may be
 * deleted.
 */
#include "base/CCDictionary.h"

#include <cstring>

#include "base/CCArray.h"
#include "base/CCDataVisitor.h"
#include "base/CCInteger.h"
#include "base/CCString.h"
#include "platform/CCFileUtils.h"

namespace tarra {

namespace {
// A key longer than the element can hold is stored (and so found) by its last kMaxKeyLen characters.
const char* storedKey(const char* key, size_t& len) {
    // Example: a 300-character key moves ahead 44 characters and keeps its last 256.
    if (len > CCDictElement::kMaxKeyLen) {
        key += len - CCDictElement::kMaxKeyLen;
        len = CCDictElement::kMaxKeyLen;
    }
    return key;
}
// Visits the elements in insertion order, taking the next one first so fn may remove the current.
template <typename Fn>
void forEachElement(CCDictElement* head, Fn fn) {
    for (CCDictElement* pElement = head; pElement;) {
        // Read before fn runs because removeElement deletes the element, and its link with it.
        CCDictElement* pNext = static_cast<CCDictElement*>(pElement->hh.next);
        fn(pElement);
        pElement = pNext;
    }
}
}  // namespace

CCDictElement::CCDictElement(const char* pszKey, CCObject* pObject) : m_iKey(0), m_pObject(pObject) {
    size_t len = std::strlen(pszKey);
    const char* key = storedKey(pszKey, len);
    // len is at most kMaxKeyLen here, so the copy and its terminator fit the kMaxKeyLen + 1
    // buffer.
    std::memcpy(m_szKey, key, len);
    m_szKey[len] = '\0';
    std::memset(&hh, 0, sizeof(hh));
}

CCDictElement::CCDictElement(intptr_t iKey, CCObject* pObject) : m_iKey(iKey), m_pObject(pObject) {
    // An integer element keeps an empty text key, which is what getStrKey and the copy's log show
    // for it.
    m_szKey[0] = '\0';
    std::memset(&hh, 0, sizeof(hh));
}

CCDictionary::~CCDictionary() { removeAllObjects(); }

CCDictionary* CCDictionary::createWithContentsOfFile(const char* pFileName) {
    CCDictionary* ret = createWithContentsOfFileThreadSafe(pFileName);
    if (ret) ret->autorelease();
    return ret;
}

CCDictionary* CCDictionary::createWithContentsOfFileThreadSafe(const char* pFileName) {
    return CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(pFileName ? pFileName : "");
}

bool CCDictionary::writeToFile(const char* fullPath) {
    return CCFileUtils::sharedFileUtils()->writeToFile(this, fullPath ? fullPath : "");
}

CCDictionary* CCDictionary::create() {
    CCDictionary* pRet = new CCDictionary();
    pRet->autorelease();
    return pRet;
}

CCDictionary* CCDictionary::createWithDictionary(CCDictionary* srcDict) {
    CCObject* pCopy = srcDict->copy();
    pCopy->autorelease();
    return static_cast<CCDictionary*>(pCopy);
}

unsigned int CCDictionary::count() const { return HASH_COUNT(m_pElements); }

CCDictElement* CCDictionary::findStrElement(const char* key, size_t len) const {
    CCDictElement* pElement = nullptr;
    // Only a text dictionary is searched, and len must be the length of the key as stored.
    if (m_eDictType == kCCDictStr && key)
        HASH_FIND(hh, m_pElements, key, static_cast<unsigned>(len), pElement);
    return pElement;
}

CCDictElement* CCDictionary::findIntElement(intptr_t key) const {
    CCDictElement* pElement = nullptr;
    // The key bytes are the intptr_t itself, the same bytes setObjectUnchecked registers from
    // m_iKey.
    if (m_eDictType == kCCDictInt) HASH_FIND(hh, m_pElements, &key, sizeof(key), pElement);
    return pElement;
}

CCObject* CCDictionary::objectForKey(const char* key) const {
    return key ? objectForStrKey(key, std::strlen(key)) : nullptr;
}

CCObject* CCDictionary::objectForStrKey(const char* key, size_t len) const {
    CCDictElement* pElement = findStrElement(key, len);
    return pElement ? pElement->m_pObject : nullptr;
}

CCObject* CCDictionary::objectForIntKey(intptr_t key) const {
    CCDictElement* pElement = findIntElement(key);
    return pElement ? pElement->m_pObject : nullptr;
}

const CCString* CCDictionary::stringOrEmpty(CCObject* pObject) {
    // dynamic_cast gives null for a null or non-string value, so both end as an empty string.
    const CCString* pStr = dynamic_cast<CCString*>(pObject);
    return pStr ? pStr : CCString::create("");
}

void CCDictionary::appendKey(CCArray* pArray, const CCDictElement* pElement) const {
    CCObject* pKey = m_eDictType == kCCDictInt
                         ? static_cast<CCObject*>(new CCInteger(static_cast<int>(pElement->m_iKey)))
                         : static_cast<CCObject*>(new CCString(pElement->m_szKey));
    pArray->addObject(pKey);
    // The key came from new with its own reference; releasing it after the array has taken one
    // leaves the key to the array.
    pKey->release();
}

CCArray* CCDictionary::allKeys() const {
    const unsigned int n = count();
    if (n == 0) return nullptr;
    CCArray* pArray = CCArray::createWithCapacity(n);
    forEachElement(m_pElements, [&](CCDictElement* pElement) { appendKey(pArray, pElement); });
    return pArray;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object) const {
    // A non-empty dictionary that lacks the object gives an empty array, not null.
    if (count() == 0) return nullptr;
    CCArray* pArray = CCArray::create();
    forEachElement(m_pElements, [&](CCDictElement* pElement) {
        if (pElement->m_pObject == object) appendKey(pArray, pElement);
    });
    return pArray;
}

CCObject* CCDictionary::randomObject() const {
    if (m_eDictType == kCCDictUnknown) return nullptr;
    CCArray* keys = allKeys();
    // A dictionary emptied after use keeps its kind but has no keys, so this null check still
    // matters.
    if (!keys) return nullptr;
    CCObject* pKey = keys->randomObject();
    if (m_eDictType == kCCDictInt) return objectForIntKey(static_cast<CCInteger*>(pKey)->getValue());
    return objectForKey(static_cast<CCString*>(pKey)->getCString());
}

bool CCDictionary::acceptsKeyKind(CCDictType type) {
    // Example: on an empty dictionary, setObject with the key "a" fixes text keys, and a later
    // integer key is logged and refused.
    if (m_eDictType == kCCDictUnknown) m_eDictType = type;
    if (m_eDictType == type) return true;
    CCLog("CCDictionary: ignored a %s key in a dictionary of %s keys",
          type == kCCDictStr ? "text" : "integer", type == kCCDictStr ? "integer" : "text");
    return false;
}

void CCDictionary::setObject(CCObject* pObject, const char* key) {
    if (key) setObjectForStrKey(pObject, key, std::strlen(key));
}

void CCDictionary::setObjectForStrKey(CCObject* pObject, const char* key, size_t len) {
    CCAssert(pObject != nullptr, "null value in a dictionary");
    // The null check runs before acceptsKeyKind, so a rejected null value never fixes the key
    // kind.
    if (!pObject || !acceptsKeyKind(kCCDictStr)) return;
    // Look the key up in its stored form, so a long key set twice replaces instead of duplicating.
    const char* stored = storedKey(key, len);
    // The full key goes on, and the element constructor cuts it the same way.
    storeObject(findStrElement(stored, len), pObject, key);
}

void CCDictionary::setObjectForIntKey(CCObject* pObject, intptr_t key) {
    CCAssert(pObject != nullptr, "null value in a dictionary");
    if (!pObject || !acceptsKeyKind(kCCDictInt)) return;
    storeObject(findIntElement(key), pObject, key);
}

template <typename Key>
void CCDictionary::storeObject(CCDictElement* pExisting, CCObject* pObject, Key key) {
    if (!pExisting) {
        setObjectUnchecked(pObject, key);
    } else if (pExisting->m_pObject != pObject) {
        CCObject* pOld = pExisting->m_pObject;
        pOld->retain();  // removing the element must not destroy it before the new value is in
        // Deleting and re-adding the element is what puts the key at the end.
        removeElement(pExisting);
        setObjectUnchecked(pObject, key);
        pOld->release();
    }
}

void CCDictionary::setObjectUnchecked(CCObject* pObject, const char* key) {
    pObject->retain();
    CCDictElement* pElement = new CCDictElement(key, pObject);
    // The table keeps a pointer to the key, so it points into the element's own buffer, which
    // lives exactly as long as the element.
    HASH_ADD_KEYPTR(hh, m_pElements, pElement->m_szKey, static_cast<unsigned>(std::strlen(pElement->m_szKey)),
                    pElement);
}

void CCDictionary::setObjectUnchecked(CCObject* pObject, intptr_t key) {
    pObject->retain();
    CCDictElement* pElement = new CCDictElement(key, pObject);
    HASH_ADD_KEYPTR(hh, m_pElements, &pElement->m_iKey, sizeof(pElement->m_iKey), pElement);
}

void CCDictionary::removeObjectForKey(const char* key) {
    // An integer dictionary finds nothing here, and removeElement ignores the null.
    if (key) removeElement(findStrElement(key, std::strlen(key)));
}

void CCDictionary::removeObjectsForKeys(CCArray* pKeyArray) {
    CCObject* pKey = nullptr;
    CCARRAY_FOREACH(pKeyArray, pKey) {
        // Anything other than a CCString is skipped, including integer keys boxed as CCInteger.
        if (const CCString* pStr = dynamic_cast<CCString*>(pKey)) removeObjectForKey(pStr->m_sString);
    }
}

void CCDictionary::removeElement(CCDictElement* pElement) {
    if (!pElement) return;
    HASH_DEL(m_pElements, pElement);
    pElement->m_pObject->release();
    delete pElement;
}

void CCDictionary::removeAllObjects() {
    // Each call deletes the current element, which is why forEachElement reads the next link
    // first.
    forEachElement(m_pElements, [this](CCDictElement* pElement) { removeElement(pElement); });
}

CCObject* CCDictionary::copyWithZone(CCZone* pZone) {
    (void)pZone;
    // The zone is ignored; the new dictionary goes back to the caller unreleased, as the copy
    // contract asks.
    CCDictionary* pNew = new CCDictionary();
    forEachElement(m_pElements, [&](CCDictElement* pElement) {
        CCObject* pCopy = pElement->m_pObject->copy();
        // A value whose class cannot be copied gives null, which must never be stored.
        if (!pCopy) {
            CCLog("CCDictionary: copy leaves out the value of key \"%s\" (%ld): its class cannot be copied",
                  pElement->m_szKey, static_cast<long>(pElement->m_iKey));
            return;
        }
        // Insertion order carries over because the walk is in order; a source of unknown kind is
        // empty, and a copy whose values all fail stays unknown.
        if (m_eDictType == kCCDictInt) {
            pNew->setObjectForIntKey(pCopy, pElement->m_iKey);
        } else {
            pNew->setObject(pCopy, pElement->m_szKey);
        }
        // setObject retained the copy, so this gives back the reference that came with it.
        pCopy->release();
    });
    return pNew;
}

void CCDictionary::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace tarra
