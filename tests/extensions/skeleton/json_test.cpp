/*
 * Checks the JSON parser behind Json_create: where syntax errors are reported, how numbers and
 * string escapes decode, how the getters look items up, and how nesting depth is bounded.
 * Json_getError is read after each Json_create and is expected to point into the input at the
 * first character the parser refused, or to be nullptr after a successful parse. Each parsed tree
 * is held by a JsonPtr so it is released when its scope ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkeletonTestSupport.h"

namespace skeleton_test {
namespace {

TEST(SkeletonJsonText, SyntaxErrorsStopAtTheOffendingCharacter) {
    struct Case {
        const char* text;
        const char* rest;  // the text from the error position on
    };
    // Empty or whitespace-only input fails at its end; "[nullable]" fails after "null" is taken as
    // a literal; a leading dot does not start a number; object keys must be strings.
    const Case cases[] = {
        {"", ""},
        {"  \n\t ", ""},
        {"[1,2,]", "]"},
        {"[1 2]", "2]"},
        {"{\"a\" 1}", "1}"},
        {"{\"a\":1 \"b\":2}", "\"b\":2}"},
        {"[nullable]", "able]"},
        {".5", ".5"},
        {"{\"a\":}", "}"},
        {"{1:2}", "1:2}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonPtr root(Json_create(c.text));
        EXPECT_EQ(root, nullptr);
        ASSERT_NE(Json_getError(), nullptr);
        EXPECT_STREQ(Json_getError(), c.rest);
    }
    // At the top level, text after one complete value is not examined.
    JsonPtr ok(Json_create("{} trailing words"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->type, Json_Object);
    EXPECT_EQ(Json_getError(), nullptr);
}

TEST(SkeletonJsonText, NumbersReadInSinglePrecision) {
    struct Case {
        const char* text;
        float value;
        int intValue;
    };
    // valueInt truncates toward zero (-3.9 gives -3, -0.25 gives 0); an overflowing exponent gives
    // HUGE_VALF with the int capped at 2147483647; a lone minus reads as -0.
    const Case cases[] = {
        {"1e3", 1000.0f, 1000}, {"-2.5E-1", -0.25f, 0}, {"7.", 7.0f, 7},
        {"0123", 123.0f, 123},  {"-", -0.0f, 0},        {"12.75", 12.75f, 12},
        {"-3.9", -3.9f, -3},    {"1e+2", 100.0f, 100},  {"1e99999999999", HUGE_VALF, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonPtr root(Json_create(c.text));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->type, Json_Number);
        EXPECT_FLOAT_EQ(root->valueFloat, c.value);
        EXPECT_EQ(root->valueInt, c.intValue);
    }
    // "00" is a 0 followed by text that is not looked at at the top level, but rejected in an array.
    JsonPtr array(Json_create("[00]"));
    EXPECT_EQ(array, nullptr);
    EXPECT_STREQ(Json_getError(), "0]");
}

TEST(SkeletonJsonText, StringEscapesDecodeToUtf8) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    // Escapes that decode to U+0000 or to a lone low surrogate are dropped, a high surrogate
    // survives only together with a low surrogate, and an unknown escape such as \q yields its
    // letter; an unterminated string runs to the end of the text.
    const Case cases[] = {
        {"\"caf\\u00e9\"", "caf\xC3\xA9"},
        {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
        {"\"a\\u0000b\\udc00c\"", "abc"},
        {"\"\\ud83dx\"", "x"},
        {"\"\\ud83d\\u0041\"", ""},
        {"\"\\b\\f\\n\\r\\t\\/\\\"\\\\\\q\"", "\b\f\n\r\t/\"\\q"},
        {"\"\\u20ac\"", "\xE2\x82\xAC"},
        {"\"unterminated", "unterminated"},
        // A short escape never reads past the quote or the end of the text.
        {"\"\\u4\"", "\x04"},
        {"\"\\u12", "\x12"},
        {"\"end\\", "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonPtr root(Json_create(c.text));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->type, Json_String);
        EXPECT_STREQ(root->valueString, c.decoded);
    }
}

TEST(SkeletonJsonText, GettersIgnoreKeyCaseAndKeepTheirTypes) {
    JsonPtr root(Json_create("{\"Bones\":[1,2,3],\"flag\":true,\"n\":4.5,\"s\":\"x\",\"n\":9,\"nil\":null}"));
    ASSERT_NE(root, nullptr);
    // Keys match regardless of letter case, so both lookups find the same item.
    EXPECT_EQ(Json_getItem(root.get(), "bones"), Json_getItem(root.get(), "BONES"));
    Json* bones = Json_getItem(root.get(), "bones");
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(Json_getSize(bones), 3);
    EXPECT_EQ(Json_getItemAt(bones, 2)->valueInt, 3);
    EXPECT_EQ(Json_getItemAt(bones, -4)->valueInt, 1);
    EXPECT_EQ(Json_getItemAt(bones, 3), nullptr);
    EXPECT_EQ(Json_getItem(bones, "0"), nullptr);  // array elements have no names

    // A true value reads as 1 through Json_getInt but as 0 through Json_getFloat.
    EXPECT_EQ(Json_getInt(root.get(), "flag", 7), 1);
    EXPECT_FLOAT_EQ(Json_getFloat(root.get(), "flag", 7), 0);
    EXPECT_FLOAT_EQ(Json_getFloat(root.get(), "N", 0), 4.5f);  // the first of duplicate keys
    // A present key of the wrong type gives nullptr, not the default; the default comes back only
    // when the key is absent.
    EXPECT_EQ(Json_getString(root.get(), "n", "default"), nullptr);
    EXPECT_STREQ(Json_getString(root.get(), "s", nullptr), "x");
    EXPECT_STREQ(Json_getString(root.get(), "absent", "default"), "default");
    EXPECT_EQ(Json_getItem(root.get(), "nil")->type, Json_NULL);
    EXPECT_EQ(Json_getSize(nullptr), 0);
    EXPECT_EQ(Json_getItem(nullptr, "a"), nullptr);

    // Two null strings compare equal; null against a string does not.
    EXPECT_EQ(Json_strcasecmp(nullptr, nullptr), 0);
    EXPECT_NE(Json_strcasecmp(nullptr, "a"), 0);
    EXPECT_NE(Json_strcasecmp("a", nullptr), 0);
}

TEST(SkeletonJsonText, DeepNestingFailsInsteadOfExhaustingTheStack) {
    // 100000 opening brackets must fail with an error rather than recurse that deep.
    const std::string deep(100000, '[');
    JsonPtr root(Json_create(deep.c_str()));
    EXPECT_EQ(root, nullptr);
    EXPECT_NE(Json_getError(), nullptr);

    // Exactly kJsonMaxDepth levels of nesting are still accepted.
    std::string fine = std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']');
    JsonPtr ok(Json_create(fine.c_str()));
    EXPECT_NE(ok, nullptr);
}

}  // namespace
}  // namespace skeleton_test
