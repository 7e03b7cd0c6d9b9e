/*
 * Checks the dictionary's rules: the key kind chosen by the first insertion, insertion order kept
 * through replacement and table growth, text keys cut to a maximum length, pointer-wide integer
 * keys, key lists, random picks, removal while walking, destruction and copying. Every test runs
 * under the pool fixture, which purges the pool manager before and after it, and objects made with
 * new are released by hand. Most ordering checks go through textKeys, which walks a dictionary
 * with CCDICT_FOREACH and returns the text keys in walking order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tracked.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCInteger.h"
#include "base/CCSet.h"
#include "base/CCString.h"

using namespace tarra;
using tarra_test::PoolTest;
using tarra_test::Tracked;

namespace {

using DictionaryTest = PoolTest;

// Reads getStrKey from each element, so it is used only on dictionaries keyed by text.
std::vector<std::string> textKeys(CCDictionary* dict) {
    std::vector<std::string> keys;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(dict, el) { keys.push_back(el->getStrKey()); }
    return keys;
}

TEST_F(DictionaryTest, FirstInsertionFixesTheKeyKindForGood) {
    CCDictionary* dict = CCDictionary::create();
    // A new dictionary has no key kind yet, so lookups of either kind give null and a removal
    // changes nothing, leaving the count at 0.
    EXPECT_EQ(dict->m_eDictType, CCDictionary::kCCDictUnknown);
    EXPECT_EQ(dict->objectForKey("a"), nullptr);
    EXPECT_EQ(dict->objectForKey(1), nullptr);
    dict->removeObjectForKey("a");  // key kind undecided: nothing
    EXPECT_EQ(dict->count(), 0u);

    CCString* v = CCString::create("v");
    dict->setObject(v, "a");
    EXPECT_EQ(dict->m_eDictType, CCDictionary::kCCDictStr);
    dict->setObject(v, 5);  // the other kind is refused, not stored
    EXPECT_EQ(dict->count(), 1u);
    EXPECT_EQ(dict->objectForKey(5), nullptr);
    // Emptying the dictionary does not reset its key kind, so the dictionary stays text-keyed with
    // no elements.
    dict->removeAllObjects();
    EXPECT_EQ(dict->m_eDictType, CCDictionary::kCCDictStr);
    EXPECT_EQ(dict->count(), 0u);
}

TEST_F(DictionaryTest, ResettingAKeyMovesItToTheEnd) {
    CCDictionary* dict = CCDictionary::create();
    CCString* v1 = CCString::create("1");
    CCString* v2 = CCString::create("2");
    dict->setObject(v1, "A");
    dict->setObject(v1, "B");
    dict->setObject(v1, "A");  // same object: nothing changes
    EXPECT_EQ(textKeys(dict), (std::vector<std::string>{"A", "B"}));
    // A different object under an existing key drops the old element and appends a new one, so A
    // moves behind B while the count stays 2. A std::string key and a const char* key reach the
    // same entry.
    dict->setObject(v2, std::string("A"));
    EXPECT_EQ(textKeys(dict), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(dict->objectForKey("A"), v2);
    EXPECT_EQ(dict->count(), 2u);
}

// Records what the dictionary held under its key at the moment it died.
class Witness : public CCObject {
public:
    // Holds raw pointers only, so the dictionary and the pointed-to slot must outlive the witness.
    Witness(CCDictionary* dict, CCObject** seen) : m_dict(dict), m_seen(seen) {}
    // Runs at the moment of destruction, so it shows what key "k" held while the old value was
    // being released.
    ~Witness() override { *m_seen = m_dict->objectForKey("k"); }

private:
    CCDictionary* m_dict;
    CCObject** m_seen;
};

TEST_F(DictionaryTest, ReplacedValueDiesAfterTheNewOneIsStored) {
    // Made with new rather than create so the test decides when each release happens and the
    // dictionary is still alive when the witness dies.
    CCDictionary* dict = new CCDictionary();
    CCObject* seen = nullptr;
    Witness* old = new Witness(dict, &seen);
    dict->setObject(old, "k");
    old->release();  // the dictionary holds the only reference
    CCString* fresh = new CCString("new");
    // The dictionary held the only reference to the witness, so this replacement destroys it. Its
    // destructor already sees fresh, which means the new value was stored before the old one was
    // released.
    dict->setObject(fresh, "k");
    EXPECT_EQ(seen, fresh);
    fresh->release();
    dict->release();
}

TEST_F(DictionaryTest, ReplacingThroughTheStoredKeyOfTheElement) {
    // The key text handed in may live inside the element that the replacement removes.
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("1"), "A");
    dict->setObject(CCString::create("2"), "B");
    CCDictElement* first = nullptr;
    // Keeps the first element in walking order, key A, and stops.
    CCDICT_FOREACH(dict, first) { break; }
    ASSERT_NE(first, nullptr);
    CCString* fresh = CCString::create("new");
    // The key text points into the element being replaced. The test expects the new value to still
    // land under A, at the end, so that text must stay usable for the whole replacement.
    dict->setObject(fresh, first->getStrKey());
    EXPECT_EQ(textKeys(dict), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(dict->objectForKey("A"), fresh);
}

TEST_F(DictionaryTest, LongTextKeysKeepTheirLastCharacters) {
    CCDictionary* dict = CCDictionary::create();
    CCString* v = CCString::create("v");
    // 256 characters: the test expects a key of exactly this length to be kept whole.
    const std::string exact(256, 'e');
    std::string longKey(44, 'x');
    longKey += std::string(255, 'y') + "z";  // 300 characters
    // The last 256 characters, since 300 - 44 = 256, the same length as exact.
    const std::string tail = longKey.substr(44);

    dict->setObject(v, exact);
    dict->setObject(v, longKey);
    EXPECT_EQ(dict->objectForKey(exact), v);
    // The full 300-character key no longer matches because only its tail was stored.
    EXPECT_EQ(dict->objectForKey(longKey), nullptr);
    EXPECT_EQ(dict->objectForKey(tail), v);
    EXPECT_EQ(textKeys(dict), (std::vector<std::string>{exact, tail}));

    // Setting the long key again replaces its element instead of adding a twin.
    CCString* w = CCString::create("w");
    // The long key is cut the same way on every call, so this call finds the tail entry and
    // replaces it. No second entry appears.
    dict->setObject(w, longKey);
    EXPECT_EQ(dict->count(), 2u);
    EXPECT_EQ(dict->objectForKey(tail), w);
    dict->removeObjectForKey(tail);
    EXPECT_EQ(dict->count(), 1u);
}

TEST_F(DictionaryTest, IntegerKeysArePointerWide) {
    CCDictionary* dict = CCDictionary::create();
    CCString* a = CCString::create("a");
    CCString* b = CCString::create("b");
    const intptr_t wide = static_cast<intptr_t>(0x123456789abLL);
    // Fixes the dictionary to integer keys. After this, text lookups give null.
    dict->setObject(a, wide);
    dict->setObject(b, 0x789ab);  // same low 32 bits, a different key
    dict->setObject(b, -1);
    EXPECT_EQ(dict->m_eDictType, CCDictionary::kCCDictInt);
    EXPECT_EQ(dict->objectForKey(wide), a);
    EXPECT_EQ(dict->objectForKey(0x789ab), b);
    EXPECT_EQ(dict->objectForKey(-1L), b);
    EXPECT_EQ(dict->objectForKey("a"), nullptr);

    // Keys come back in insertion order, each boxed as a CCInteger holding an int. A key wider
    // than 32 bits comes back cut to its low 32 bits, so 0x123456789ab gives 0x456789ab.
    CCArray* keys = dict->allKeys();
    ASSERT_EQ(keys->count(), 3u);
    EXPECT_EQ(static_cast<CCInteger*>(keys->objectAtIndex(0))->getValue(), 0x456789ab);  // low 32 bits
    EXPECT_EQ(static_cast<CCInteger*>(keys->objectAtIndex(2))->getValue(), -1);

    // Matches by pointer and gives the keys 0x789ab and -1, in insertion order.
    CCArray* forB = dict->allKeysForObject(b);
    ASSERT_EQ(forB->count(), 2u);
    EXPECT_EQ(static_cast<CCInteger*>(forB->objectAtIndex(0))->getValue(), 0x789ab);
    EXPECT_EQ(dict->allKeysForObject(CCString::create("b"))->count(), 0u);  // pointer identity

    // Removing an integer key leaves the other two entries.
    dict->removeObjectForKey(-1);
    EXPECT_EQ(dict->count(), 2u);
}

TEST_F(DictionaryTest, ValueForKeyIsNeverNull) {
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("text"), "s");
    dict->setObject(CCInteger::create(3), "i");
    EXPECT_STREQ(dict->valueForKey("s")->getCString(), "text");
    // A stored value that is not a CCString gives the same empty string as an absent key.
    EXPECT_STREQ(dict->valueForKey("i")->getCString(), "");
    EXPECT_STREQ(dict->valueForKey("absent")->getCString(), "");
    // An integer lookup on a dictionary with no key kind also gives an empty string rather than
    // null.
    EXPECT_STREQ(CCDictionary::create()->valueForKey(4)->getCString(), "");
}

TEST_F(DictionaryTest, KeyListsAndRandomPicks) {
    CCDictionary* dict = CCDictionary::create();
    // An empty dictionary gives null, not an empty array, for both key lists, and null for a
    // random pick.
    EXPECT_EQ(dict->allKeys(), nullptr);
    EXPECT_EQ(dict->allKeysForObject(nullptr), nullptr);
    EXPECT_EQ(dict->randomObject(), nullptr);

    CCString* only = CCString::create("only");
    dict->setObject(only, "k");
    EXPECT_EQ(dict->randomObject(), only);
    dict->setObject(CCString::create("other"), "j");
    CCArray* keys = dict->allKeys();
    ASSERT_EQ(keys->count(), 2u);
    // Text keys come back as CCString boxes in insertion order, k then j.
    EXPECT_STREQ(static_cast<CCString*>(keys->objectAtIndex(1))->getCString(), "j");
    EXPECT_EQ(keys->objectAtIndex(0)->retainCount(), 1u);  // the array holds the only reference

    CCDictionary* ints = CCDictionary::create();
    // The same object can be a value in two dictionaries. Here it is stored under the negative
    // integer key -7.
    ints->setObject(only, -7);
    EXPECT_EQ(ints->randomObject(), only);  // the boxed key is sign-extended back
}

TEST_F(DictionaryTest, RemovalsByKeyListAndDuringAWalk) {
    CCDictionary* dict = CCDictionary::create();
    for (const char* k : {"a", "b", "c", "d", "e"}) dict->setObject(CCString::create(k), k);
    // Keys that are not present, such as zz, are skipped. A null array and an empty array remove
    // nothing.
    dict->removeObjectsForKeys(
        CCArray::createWithObjects(CCString::create("b"), CCString::create("zz"), nullptr));
    dict->removeObjectsForKeys(nullptr);
    dict->removeObjectsForKeys(CCArray::create());
    EXPECT_EQ(textKeys(dict), (std::vector<std::string>{"a", "c", "d", "e"}));

    CCDictElement* el = nullptr;
    std::vector<std::string> visited;
    // Removing the element being visited does not break the walk, so every key is still visited
    // once. The removals at visits 1 and 3 drop a and d, which leaves c and e.
    CCDICT_FOREACH(dict, el) {
        visited.push_back(el->getStrKey());
        if (visited.size() % 2 == 1) dict->removeElement(el);  // only the current one
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(textKeys(dict), (std::vector<std::string>{"c", "e"}));
    // A null element is ignored.
    dict->removeElement(nullptr);

    CCDictionary* none = nullptr;
    int visits = 0;
    // A null dictionary gives zero iterations.
    CCDICT_FOREACH(none, el) { ++visits; }
    EXPECT_EQ(visits, 0);
    CCDictionary byValue;  // dictionaries held as members are walked through their address
    byValue.setObject(CCString::create("v"), "k");
    CCDICT_FOREACH(&byValue, el) { ++visits; }
    EXPECT_EQ(visits, 1);
}

TEST_F(DictionaryTest, DestroyingReleasesEveryValue) {
    std::vector<int> died;
    CCDictionary* dict = new CCDictionary();
    for (int i = 0; i < 3; ++i) {
        Tracked* t = new Tracked(i, &died);
        dict->setObject(t, i);
        // After this release the dictionary holds the only reference, so releasing the dictionary
        // destroys each value.
        t->release();
    }
    dict->release();
    EXPECT_EQ(died, (std::vector<int>{0, 1, 2}));  // insertion order
}

TEST_F(DictionaryTest, CopyKeepsKeysAndOrderWithCopiedValues) {
    CCDictionary* src = CCDictionary::create();
    src->setObject(CCString::create("1"), "one");
    src->setObject(CCString::create("2"), "two");
    src->setObject(CCSet::create(), "set");  // cannot be copied: left out
    // Each value is copied through the copy protocol. A value whose copy is null, like the set, is
    // left out, while the other keys keep their order.
    CCDictionary* copy = CCDictionary::createWithDictionary(src);
    EXPECT_EQ(textKeys(copy), (std::vector<std::string>{"one", "two"}));
    EXPECT_NE(copy->objectForKey("one"), src->objectForKey("one"));
    EXPECT_TRUE(copy->objectForKey("two")->isEqual(src->objectForKey("two")));
    // The copy owns the only reference to each new value.
    EXPECT_EQ(copy->objectForKey("one")->retainCount(), 1u);

    CCDictionary* ints = CCDictionary::create();
    ints->setObject(CCString::create("x"), 9);
    // Copying an integer-keyed dictionary keeps the key kind. The copy is released by hand here.
    CCDictionary* intCopy = static_cast<CCDictionary*>(ints->copy());
    EXPECT_EQ(intCopy->m_eDictType, CCDictionary::kCCDictInt);
    EXPECT_STREQ(intCopy->valueForKey(9)->getCString(), "x");
    intCopy->release();

    // A dictionary with no key kind copies to one that still has none.
    CCDictionary* undecided = static_cast<CCDictionary*>(CCDictionary::create()->copy());
    EXPECT_EQ(undecided->m_eDictType, CCDictionary::kCCDictUnknown);
    undecided->release();
}

TEST_F(DictionaryTest, ManyKeysSurviveTableGrowth) {
    CCDictionary* dict = CCDictionary::create();
    for (int i = 0; i < 2000; ++i) dict->setObject(CCInteger::create(i), "key" + std::to_string(i));
    ASSERT_EQ(dict->count(), 2000u);
    // Samples every 97th key to check that lookups still find the right value after 2000
    // insertions.
    for (int i = 0; i < 2000; i += 97) {
        EXPECT_EQ(static_cast<CCInteger*>(dict->objectForKey("key" + std::to_string(i)))->getValue(), i);
    }
    // Insertion order also survives growth, so the walk starts at key0 and ends at key1999.
    std::vector<std::string> keys = textKeys(dict);
    EXPECT_EQ(keys.front(), "key0");
    EXPECT_EQ(keys.back(), "key1999");
}

}  // namespace
