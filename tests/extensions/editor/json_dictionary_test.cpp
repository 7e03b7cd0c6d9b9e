// JSON dictionary wrapper: presence, typed getters and their defaults, array elements, editing,
// deep copies, text that does not parse, and the value helper's null-safe families.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "editor/DictionaryValueHelper.h"
#include "editor/EditorJsonDictionary.h"

namespace {

using tarra::extension::DictionaryValueHelper;
using tarra::extension::editor::EditorJsonDictionary;
using Owned = std::unique_ptr<EditorJsonDictionary>;

// Builds a caller-owned dictionary and returns it whatever the parse outcome, so tests can probe
// dictionaries made from null, empty or broken text.
Owned parse(const char* text) {
    Owned d(new EditorJsonDictionary());
    d->initWithJsonText(text);
    return d;
}

// The text mixes a comment with many kinds of value: ints, a negative real, a bool, a numeric
// string and a null. It also holds three numbers past the signed 32-bit range (4294967296, 1e300,
// 3000000000), a mixed eight-element array and a nested object.
const char* const kDocument = R"({
    // comments are allowed
    "real": 2.9, "negative": -2.9, "flag": true, "text": "5", "one": 1, "nothing": null,
    "big": 4294967296, "huge": 1e300, "unsigned": 3000000000,
    "list": [1, "x", 2.5, true, 0, {"k": 7}, [1, 2], null],
    "object": {"a": 1, "b": [true]}
})";

// A null pointer, empty text and the literal null all yield no members. Each getter then returns
// the default it is given, or null or 0 where it takes none.
TEST(EditorJsonDictionary, EmptyDictionariesGiveEveryDefault) {
    for (const char* text : {static_cast<const char*>(nullptr), "", "null"}) {
        Owned d = parse(text);
        EXPECT_EQ(d->getItemCount(), 0);
        EXPECT_TRUE(d->getMemberNames().empty());
        EXPECT_EQ(d->getIntValue("a", 7), 7);
        EXPECT_EQ(d->getFloatValue("a", 1.5), 1.5);
        EXPECT_TRUE(d->getBoolValue("a", true));
        EXPECT_EQ(d->getStringValue("a"), nullptr);
        EXPECT_EQ(d->getSubDictionary("a"), nullptr);
        EXPECT_EQ(d->getArrayItemCount("a"), 0);
        EXPECT_EQ(d->getArrayIntValue("a", 0, 3), 3);
        EXPECT_EQ(d->getItemType("a"), 0);
        EXPECT_FALSE(d->hasItem("a"));
    }
}

// The int getter truncates reals toward zero (2.9 to 2, -2.9 to -2) and maps true to 1. It gives
// the default for text, null, arrays, objects, missing keys and numbers outside the int range. The
// float getter also accepts a bool and 4294967296, the bool getter accepts only booleans, and the
// string getter accepts only strings.
TEST(EditorJsonDictionary, ScalarGettersConvertOnlyTheKindsTheyAccept) {
    Owned d = parse(kDocument);
    struct IntCase {
        const char* key;
        int expected;
    };
    const IntCase ints[] = {{"real", 2},     {"negative", -2}, {"flag", 1},      {"text", -1},
                            {"nothing", -1}, {"list", -1},     {"object", -1},   {"missing", -1},
                            {"big", -1},     {"huge", -1},     {"unsigned", -1}, {"one", 1}};
    for (const IntCase& c : ints) EXPECT_EQ(d->getIntValue(c.key, -1), c.expected) << c.key;
    EXPECT_DOUBLE_EQ(d->getFloatValue("flag", -1), 1.0);
    EXPECT_DOUBLE_EQ(d->getFloatValue("big", -1), 4294967296.0);
    EXPECT_DOUBLE_EQ(d->getFloatValue("text", -1), -1.0);
    EXPECT_FALSE(d->getBoolValue("one", false));  // only a JSON boolean counts here
    EXPECT_TRUE(d->getBoolValue("flag", false));
    EXPECT_STREQ(d->getStringValue("text"), "5");
    EXPECT_EQ(d->getStringValue("one"), nullptr);
    EXPECT_EQ(d->getItemType("real"), 3);
    EXPECT_EQ(d->getItemType("unsigned"), 2);
    EXPECT_EQ(d->getItemType("list"), 6);
}

// A JSON null counts as present: hasItem is true, and the key is valid against the dictionary's
// own value though not against an empty Json::Value. Scalar and array reads still see nothing.
// getSubDictionary gives a new dictionary holding null here, but gives null for a text member.
TEST(EditorJsonDictionary, NullMembersArePresentButHoldNothing) {
    Owned d = parse(kDocument);
    EXPECT_TRUE(d->hasItem("nothing"));
    EXPECT_TRUE(d->isKeyValidate("nothing", d->getValue()));
    EXPECT_FALSE(d->isKeyValidate("nothing", Json::Value()));
    EXPECT_EQ(d->getIntValue("nothing", 4), 4);
    // The returned dictionary is the caller's to delete, hence the Owned wrapper.
    Owned sub(d->getSubDictionary("nothing"));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->getValue().isNull());
    EXPECT_EQ(d->getArrayItemCount("nothing"), 0);
    EXPECT_EQ(d->getSubDictionary("text"), nullptr);
}

// The element count works on objects too, but element reads need an array member and an index from
// 0 to count minus one. The int read truncates 2.5 to 2. The bool read takes any number, nonzero
// as true, and gives the default for text.
TEST(EditorJsonDictionary, ArrayElementsNeedAnArrayAndAnIndexInRange) {
    Owned d = parse(kDocument);
    const int members = d->getItemCount();
    EXPECT_EQ(d->getArrayItemCount("list"), 8);
    EXPECT_EQ(d->getArrayItemCount("object"), 2);
    EXPECT_EQ(d->getArrayIntValue("list", 0, -1), 1);
    EXPECT_EQ(d->getArrayIntValue("list", 2, -1), 2);
    EXPECT_EQ(d->getArrayIntValue("list", 1, -1), -1);
    EXPECT_DOUBLE_EQ(d->getArrayFloatValue("list", 2, -1), 2.5);
    // Any number reads as a bool in an array; text does not.
    EXPECT_TRUE(d->getArrayBoolValue("list", 0, false));
    EXPECT_FALSE(d->getArrayBoolValue("list", 4, true));
    EXPECT_TRUE(d->getArrayBoolValue("list", 3, false));
    EXPECT_TRUE(d->getArrayBoolValue("list", 1, true));
    EXPECT_FALSE(d->getArrayBoolValue("list", 1, false));
    EXPECT_STREQ(d->getArrayStringValue("list", 1), "x");
    EXPECT_EQ(d->getArrayStringValue("list", 0), nullptr);
    EXPECT_EQ(d->getArrayItemType("list", 5), 7);
    EXPECT_EQ(d->getArrayItemType("list", 8), 0);
    // Both -1 and 8 fall outside the eight elements, so reads give the default and
    // validateArrayItem gives null.
    for (int index : {-1, 8}) {
        EXPECT_EQ(d->getArrayIntValue("list", index, -3), -3) << index;
        EXPECT_EQ(d->validateArrayItem("list", index), nullptr);
    }
    for (const char* key : {"object", "text", "missing"})
        EXPECT_EQ(d->getArrayIntValue(key, 0, -3), -3) << key;
    // Missing keys and bad indexes must not leave new members behind.
    EXPECT_EQ(d->getItemCount(), members);

    // An object element and a nested array element both become dictionaries. In [1, 2] item types
    // are read by index, and index 2, past the end, reads 0. An int element gives null.
    Owned element(d->getArraySubDictionary("list", 5));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getIntValue("k", 0), 7);
    Owned nested(d->getArraySubDictionary("list", 6));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getItemCount(), 2);
    EXPECT_EQ(nested->getItemTypeAt(1), 1);
    EXPECT_EQ(nested->getItemTypeAt(2), 0);
    EXPECT_EQ(d->getArraySubDictionary("list", 0), nullptr);
}

// Changes to a fetched sub-dictionary never reach the parent, so a second fetch still has a = 1
// and b. The scalar bool getter gives the default for the array b, while the array getter reads
// its true element.
TEST(EditorJsonDictionary, SubDictionariesAreDeepCopies) {
    Owned d = parse(kDocument);
    Owned sub(d->getSubDictionary("object"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getBoolValue("b", false), false);
    EXPECT_TRUE(sub->getArrayBoolValue("b", 0, false));
    sub->insertItem("a", 99);
    EXPECT_TRUE(sub->deleteItem("b"));
    Owned again(d->getSubDictionary("object"));
    EXPECT_EQ(again->getIntValue("a", 0), 1);
    EXPECT_TRUE(again->hasItem("b"));
}

// insertItem takes ints, reals, text, bools and dictionaries; a null dictionary pointer adds
// nothing, leaving five members. appendToArray creates the array on first use and accepts the same
// kinds. It refuses a null dictionary, and it refuses a member holding text, leaving that member
// unchanged.
TEST(EditorJsonDictionary, EditingBuildsADocument) {
    EditorJsonDictionary d;
    d.insertItem("i", 3);
    d.insertItem("f", 1.25);
    d.insertItem("s", "text");
    d.insertItem("b", true);
    EditorJsonDictionary sub;
    sub.insertItem("x", 1);
    d.insertItem("sub", &sub);
    d.insertItem("none", static_cast<const EditorJsonDictionary*>(nullptr));
    EXPECT_FALSE(d.hasItem("none"));
    EXPECT_EQ(d.getItemCount(), 5);
    EXPECT_EQ(d.getMemberNames().size(), 5u);

    EXPECT_TRUE(d.appendToArray("list", 1));
    EXPECT_TRUE(d.appendToArray("list", 2.5));
    EXPECT_TRUE(d.appendToArray("list", "three"));
    EXPECT_TRUE(d.appendToArray("list", &sub));
    EXPECT_FALSE(d.appendToArray("list", static_cast<const EditorJsonDictionary*>(nullptr)));
    EXPECT_EQ(d.getArrayItemCount("list"), 4);
    EXPECT_STREQ(d.getArrayStringValue("list", 2), "three");
    EXPECT_FALSE(d.appendToArray("s", 1));
    EXPECT_STREQ(d.getStringValue("s"), "text");
    // After a null text pointer is inserted under n, appending still succeeds, and n holds an
    // array whose first element is 4.
    d.insertItem("n", static_cast<const char*>(nullptr));
    EXPECT_TRUE(d.appendToArray("n", 4));
    EXPECT_EQ(d.getArrayIntValue("n", 0, 0), 4);

    EXPECT_FALSE(d.deleteItem("absent"));
    EXPECT_TRUE(d.deleteItem("i"));
    EXPECT_FALSE(d.hasItem("i"));

    // The styled text parses back to the same real and the same four-element list.
    Owned back = parse(d.getStyledText().c_str());
    EXPECT_DOUBLE_EQ(back->getFloatValue("f", 0), 1.25);
    EXPECT_EQ(back->getArrayItemCount("list"), 4);

    d.clear();
    EXPECT_EQ(d.getItemCount(), 0);
}

// When the root is an array, a number or a string, insert, append and delete all do nothing, and
// the styled text stays the same.
TEST(EditorJsonDictionary, EditsOfTheWrongKindOfValueAreRefused) {
    for (const char* text : {"[1, 2]", "5", "\"s\""}) {
        Owned d = parse(text);
        const std::string before = d->getStyledText();
        d->insertItem("k", 1);
        EXPECT_FALSE(d->appendToArray("k", 1));
        EXPECT_FALSE(d->deleteItem("k"));
        EXPECT_TRUE(d->getMemberNames().empty());
        EXPECT_EQ(d->getStyledText(), before) << text;
        d->clear();
    }
}

// Truncated text, a missing colon, reversed braces, an unclosed array and 100000 nested brackets
// must each leave a usable dictionary that returns defaults rather than throwing.
TEST(EditorJsonDictionary, BrokenTextNeverThrows) {
    std::string deep(100000, '[');
    for (const char* text : {"{\"a\": 1,", "{\"a\" 1}", "}{", "{\"a\": [1, 2", deep.c_str()}) {
        Owned d = parse(text);
        EXPECT_EQ(d->getIntValue("zzz", 9), 9) << text;
        (void)d->getItemCount();
    }
}

// shared gives one instance until purge, and shared after purge still yields a helper. With a null
// dictionary, every JSON getter gives 0, 0.0, false or null.
TEST(DictionaryValueHelper, JsonFamilyToleratesANullDictionary) {
    DictionaryValueHelper* h = DictionaryValueHelper::shared();
    EXPECT_EQ(h, DictionaryValueHelper::shared());
    EXPECT_EQ(h->getSubDictionaryJson(nullptr, "a"), nullptr);
    EXPECT_EQ(h->getIntJson(nullptr, "a"), 0);
    EXPECT_EQ(h->getFloatJson(nullptr, "a"), 0.0f);
    EXPECT_FALSE(h->getBoolJson(nullptr, "a"));
    EXPECT_EQ(h->getStringJson(nullptr, "a"), nullptr);
    EXPECT_EQ(h->getArrayCountJson(nullptr, "a"), 0);
    EXPECT_EQ(h->getIntFromArrayJson(nullptr, "a", 0), 0);
    EXPECT_EQ(h->getFloatFromArrayJson(nullptr, "a", 0), 0.0f);
    EXPECT_FALSE(h->getBoolFromArrayJson(nullptr, "a", 0));
    EXPECT_EQ(h->getStringFromArrayJson(nullptr, "a", 0), nullptr);
    EXPECT_EQ(h->getSubDictionaryFromArrayJson(nullptr, "a", 0), nullptr);
    EXPECT_FALSE(h->hasKeyJson(nullptr, "a"));

    Owned d = parse(kDocument);
    // The helper's int read truncates 2.9 to 2, as the dictionary's own getter does.
    EXPECT_EQ(h->getIntJson(d.get(), "real"), 2);
    EXPECT_FLOAT_EQ(h->getFloatJson(d.get(), "negative"), -2.9f);
    EXPECT_TRUE(h->getBoolJson(d.get(), "flag"));
    EXPECT_EQ(h->getArrayCountJson(d.get(), "list"), 8);
    EXPECT_FLOAT_EQ(h->getFloatFromArrayJson(d.get(), "list", 2), 2.5f);
    Owned sub(h->getSubDictionaryFromArrayJson(d.get(), "list", 5));
    ASSERT_NE(sub, nullptr);
    DictionaryValueHelper::purge();
    EXPECT_NE(DictionaryValueHelper::shared(), nullptr);
    DictionaryValueHelper::purge();
}

// The property-list family reads CCString objects as numbers, bools and text, so "12" gives 12,
// true and "12". Missing keys and a null dictionary give 0 or null.
TEST(DictionaryValueHelper, PropertyListFamilyTreatsOtherClassesAsMissing) {
    DictionaryValueHelper* h = DictionaryValueHelper::shared();
    tarra::CCDictionary* dict = tarra::CCDictionary::create();
    dict->setObject(tarra::CCString::create("12"), "n");
    dict->setObject(tarra::CCString::create("0.5"), "f");
    dict->setObject(tarra::CCArray::create(), "list");
    dict->setObject(tarra::CCDictionary::create(), "sub");
    EXPECT_EQ(h->getInt(dict, "n"), 12);
    EXPECT_FLOAT_EQ(h->getFloat(dict, "f"), 0.5f);
    EXPECT_TRUE(h->getBool(dict, "n"));
    EXPECT_STREQ(h->getString(dict, "n"), "12");
    EXPECT_NE(h->getArray(dict, "list"), nullptr);
    EXPECT_NE(h->getSubDictionary(dict, "sub"), nullptr);
    EXPECT_EQ(h->getInt(dict, "missing"), 0);
    EXPECT_EQ(h->getString(dict, "missing"), nullptr);
    EXPECT_EQ(h->getInt(nullptr, "n"), 0);
    // Objects of another class where a text, array or dictionary is expected count as missing.
    EXPECT_EQ(h->getInt(dict, "list"), 0);
    EXPECT_EQ(h->getString(dict, "sub"), nullptr);
    EXPECT_EQ(h->getArray(dict, "n"), nullptr);
    EXPECT_EQ(h->arrayFromObject(h->getObject(dict, "sub")), nullptr);
    EXPECT_EQ(h->getSubDictionary(dict, "list"), nullptr);
    EXPECT_FALSE(h->boolFromObject(nullptr));
    DictionaryValueHelper::purge();
}

}  // namespace
