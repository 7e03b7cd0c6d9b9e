// The engine's retaining dictionary, keyed by text or by integer (never both), on a uthash table.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include <uthash.h>

#include "base/CCObject.h"

// Walks a dictionary in insertion order. The next element is fetched before the body runs, so the
// body may remove the current element (and only that one). A null dictionary walks nothing.
#define CCDICT_FOREACH(__dict__, __el__)                                             \
    for (::tarra::CCDictElement* cc_next_ =                                          \
             ::tarra::ccDictWalkNext((__el__) = ::tarra::ccDictWalkFirst(__dict__)); \
         (__el__) != nullptr; (__el__) = cc_next_, cc_next_ = ::tarra::ccDictWalkNext(__el__))

namespace tarra {

class CCArray;
class CCString;

// One key and its value. The dictionary creates, owns and deletes elements; the element does not
// retain its value (the dictionary does).
class CCDictElement {
public:
    // Text keys longer than kMaxKeyLen keep only their last kMaxKeyLen characters.
    static constexpr size_t kMaxKeyLen = 256;

    CCDictElement(const char* pszKey, CCObject* pObject);
    CCDictElement(intptr_t iKey, CCObject* pObject);
    ~CCDictElement() = default;
    CCDictElement(const CCDictElement&) = delete;
    CCDictElement& operator=(const CCDictElement&) = delete;

    // Empty for an integer-keyed element.
    const char* getStrKey() const { return m_szKey; }
    // 0 for a text-keyed element.
    intptr_t getIntKey() const { return m_iKey; }
    CCObject* getObject() const { return m_pObject; }

private:
    char m_szKey[kMaxKeyLen + 1];
    intptr_t m_iKey;
    CCObject* m_pObject;

public:
    // Links the element into the table and into the insertion-ordered list.
    UT_hash_handle hh;

    friend class CCDictionary;
};

class CCDictionary : public CCObject {
public:
    enum CCDictType { kCCDictUnknown = 0, kCCDictStr = 1, kCCDictInt = 2 };

    CCDictionary() = default;
    ~CCDictionary() override;
    CCDictionary(const CCDictionary&) = delete;
    CCDictionary& operator=(const CCDictionary&) = delete;

    static CCDictionary* create();
    // A deep copy (every value copied), autoreleased.
    static CCDictionary* createWithDictionary(CCDictionary* srcDict);
    // Property-list file -> dictionary (the thread-safe form is owned by the caller).
    static CCDictionary* createWithContentsOfFile(const char* pFileName);
    static CCDictionary* createWithContentsOfFileThreadSafe(const char* pFileName);
    // Writes this dictionary as a property list to a full path.
    bool writeToFile(const char* fullPath);

    unsigned int count() const;

    // The value, or null when absent or when the dictionary holds the other kind of key.
    CCObject* objectForKey(const std::string& key) const {
        return objectForStrKey(key.c_str(), key.length());
    }
    CCObject* objectForKey(const char* key) const;
    template <typename Int, std::enable_if_t<std::is_integral<Int>::value, int> = 0>
    CCObject* objectForKey(Int key) const {
        return objectForIntKey(static_cast<intptr_t>(key));
    }

    // The value when it is a CCString; otherwise an empty autoreleased CCString. Never null.
    const CCString* valueForKey(const std::string& key) const { return stringOrEmpty(objectForKey(key)); }
    const CCString* valueForKey(const char* key) const { return stringOrEmpty(objectForKey(key)); }
    template <typename Int, std::enable_if_t<std::is_integral<Int>::value, int> = 0>
    const CCString* valueForKey(Int key) const {
        return stringOrEmpty(objectForKey(key));
    }

    // The keys in insertion order (CCString or CCInteger of the low 32 bits); null when empty.
    CCArray* allKeys() const;
    // The keys whose value is this very object; null when the dictionary is empty.
    CCArray* allKeysForObject(CCObject* object) const;
    // A value picked at random; null when empty.
    CCObject* randomObject() const;

    // The first insertion fixes the key kind. Setting another object under an existing key moves
    // the key to the end of the order; setting the same object again changes nothing.
    void setObject(CCObject* pObject, const std::string& key) {
        setObjectForStrKey(pObject, key.c_str(), key.length());
    }
    void setObject(CCObject* pObject, const char* key);
    template <typename Int, std::enable_if_t<std::is_integral<Int>::value, int> = 0>
    void setObject(CCObject* pObject, Int key) {
        setObjectForIntKey(pObject, static_cast<intptr_t>(key));
    }

    void removeObjectForKey(const std::string& key) {
        removeElement(findStrElement(key.c_str(), key.length()));
    }
    void removeObjectForKey(const char* key);
    template <typename Int, std::enable_if_t<std::is_integral<Int>::value, int> = 0>
    void removeObjectForKey(Int key) {
        removeElement(findIntElement(static_cast<intptr_t>(key)));
    }
    // Removes each text key of the array (of CCString) in order.
    void removeObjectsForKeys(CCArray* pKeyArray);
    // Unlinks the element, releases its value and deletes it; null is ignored.
    void removeElement(CCDictElement* pElement);
    // The key kind stays.
    void removeAllObjects();

    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    // Head of the table and of the insertion order; public for the walking macro.
    CCDictElement* m_pElements = nullptr;
    CCDictType m_eDictType = kCCDictUnknown;

private:
    CCObject* objectForStrKey(const char* key, size_t len) const;
    CCObject* objectForIntKey(intptr_t key) const;
    CCDictElement* findStrElement(const char* key, size_t len) const;
    CCDictElement* findIntElement(intptr_t key) const;
    void setObjectForStrKey(CCObject* pObject, const char* key, size_t len);
    void setObjectForIntKey(CCObject* pObject, intptr_t key);
    // Stores the value (retained) as a new last element without looking for the key.
    void setObjectUnchecked(CCObject* pObject, const char* key);
    void setObjectUnchecked(CCObject* pObject, intptr_t key);
    // Adds the value under the key, or replaces the value of the element found for it.
    template <typename Key>
    void storeObject(CCDictElement* pExisting, CCObject* pObject, Key key);
    // Appends the key of the element, boxed as CCString or CCInteger.
    void appendKey(CCArray* pArray, const CCDictElement* pElement) const;
    bool acceptsKeyKind(CCDictType type);
    static const CCString* stringOrEmpty(CCObject* pObject);
};

// The first element of a walk (null for a null or empty dictionary) and the one after an element
// (null after the last, or for null).
inline CCDictElement* ccDictWalkFirst(const CCDictionary* pDict) {
    return pDict ? pDict->m_pElements : nullptr;
}
inline CCDictElement* ccDictWalkNext(const CCDictElement* pElement) {
    return pElement ? static_cast<CCDictElement*>(pElement->hh.next) : nullptr;
}

}  // namespace tarra
