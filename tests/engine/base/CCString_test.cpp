/*
 * Checks the string class: number and boolean conversions against C library parsing, formatting
 * with a length cut, building from raw bytes, equality, comparison, copying and assignment, and
 * the values held by the boxed scalar types. In the table, conversions read a leading number and
 * ignore whatever follows it. boolValue is false only for the empty string, "0" and "false" in
 * that exact spelling; "False", "0.0" and any other text give true.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "Tracked.h"
#include "base/CCBool.h"
#include "base/CCDouble.h"
#include "base/CCFloat.h"
#include "base/CCInteger.h"
#include "base/CCString.h"

using namespace tarra;
using tarra_test::PoolTest;

namespace {

using StringTest = PoolTest;

TEST_F(StringTest, ConversionsFollowTheCLibrary) {
    struct Case {
        const char* text;
        int i;
        unsigned int u;
        float f;
        double d;
        bool b;
    };
    const Case cases[] = {
        {"", 0, 0, 0.0f, 0.0, false},
        {"0", 0, 0, 0.0f, 0.0, false},
        {"false", 0, 0, 0.0f, 0.0, false},
        {"False", 0, 0, 0.0f, 0.0, true},
        {"no", 0, 0, 0.0f, 0.0, true},
        {"1", 1, 1, 1.0f, 1.0, true},
        {"0.0", 0, 0, 0.0f, 0.0, true},
        {"42abc", 42, 42, 42.0f, 42.0, true},
        {"abc", 0, 0, 0.0f, 0.0, true},
        {"3.5", 3, 3, 3.5f, 3.5, true},
        {"2.5", 2, 2, 2.5f, 2.5, true},
        {"  -7", -7, 4294967289u, -7.0f, -7.0, true},
        {"+12e1x", 12, 12, 120.0f, 120.0, true},
        {"0.1", 0, 0, 0.1f, 0.1, true},
    };
    for (const Case& c : cases) {
        CCString s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << '"' << c.text << '"';
        EXPECT_EQ(s.uintValue(), c.u) << '"' << c.text << '"';
        EXPECT_EQ(s.floatValue(), c.f) << '"' << c.text << '"';
        EXPECT_EQ(s.doubleValue(), c.d) << '"' << c.text << '"';
        EXPECT_EQ(s.boolValue(), c.b) << '"' << c.text << '"';
    }
}

TEST_F(StringTest, FormattingJoinsAndCutsAtTheLimit) {
    EXPECT_STREQ(CCString::createWithFormat("%d-%s", 7, "x")->getCString(), "7-x");
    const std::string big(200000, 'q');
    CCString* cut = CCString::createWithFormat("ab%s", big.c_str());
    // "ab" plus 200000 characters is 200002 characters, and the test expects the result cut to
    // 102399 characters with its start kept.
    EXPECT_EQ(cut->length(), 102399u);
    EXPECT_EQ(cut->m_sString.substr(0, 3), "abq");

    CCString s("old");
    EXPECT_TRUE(s.initWithFormat("%05.1f", 2.25));
    // 2.25 is exact in binary, so the C library rounds the tie to the even digit and gives 2.2,
    // padded to five characters.
    EXPECT_STREQ(s.getCString(), "002.2");
}

TEST_F(StringTest, DataEndsAtTheFirstZeroByte) {
    const unsigned char bytes[] = {'a', 0, 'b'};
    EXPECT_STREQ(CCString::createWithData(bytes, 3)->getCString(), "a");
    const unsigned char plain[] = {'x', 'y', 'z'};  // no terminator in the input at all
    // Only the given length is read, so the input needs no terminator.
    EXPECT_STREQ(CCString::createWithData(plain, 2)->getCString(), "xy");
    // Null data gives no string object at all, while a zero length gives an empty string.
    EXPECT_EQ(CCString::createWithData(nullptr, 3), nullptr);
    EXPECT_STREQ(CCString::createWithData(plain, 0)->getCString(), "");
    EXPECT_STREQ(CCString(static_cast<const char*>(nullptr)).getCString(), "");
}

TEST_F(StringTest, EqualityCopyAndAssignment) {
    CCString* a = CCString::create("same");
    CCString* b = CCString::create("same");
    EXPECT_TRUE(a->isEqual(b));
    EXPECT_FALSE(a->isEqual(CCString::create("Same")));
    EXPECT_FALSE(a->isEqual(CCInteger::create(0)));
    EXPECT_FALSE(a->isEqual(nullptr));
    EXPECT_EQ(a->compare("same"), 0);
    EXPECT_LT(a->compare("t"), 0);

    CCString* c = static_cast<CCString*>(a->copy());
    EXPECT_NE(c, a);
    EXPECT_TRUE(c->isEqual(a));
    EXPECT_EQ(c->retainCount(), 1u);
    EXPECT_EQ(c->getAutoreleaseCount(), 0u);
    c->release();

    CCString d(*a);
    // Copy construction makes a new object with its own id and count 1.
    EXPECT_NE(d.m_uID, a->m_uID);
    EXPECT_EQ(d.retainCount(), 1u);
    CCString e("other");
    const unsigned int id = e.m_uID;
    e = *a;  // text only
    EXPECT_STREQ(e.getCString(), "same");
    // The assignment keeps the target's id and count, unlike the base object's assignment, which
    // copies both.
    EXPECT_EQ(e.m_uID, id);
    EXPECT_EQ(e.retainCount(), 1u);
}

TEST_F(StringTest, BoxedValuesKeepTheirValueAndCannotBeCopied) {
    EXPECT_EQ(CCInteger::create(-5)->getValue(), -5);
    EXPECT_TRUE(CCBool::create(true)->getValue());
    EXPECT_EQ(CCFloat::create(1.5f)->getValue(), 1.5f);
    EXPECT_EQ(CCDouble::create(DBL_MAX)->getValue(), DBL_MAX);
    // A boxed integer has no copy, unlike a string.
    EXPECT_EQ(CCInteger::create(1)->copy(), nullptr);
}

}  // namespace
