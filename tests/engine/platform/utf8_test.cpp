/*
 * Checks the UTF-8 and UTF-16 helpers with table-driven cases: counting characters under a byte
 * limit, decoding one character, converting between UTF-8 and UTF-16 in both directions, and
 * trimming and searching UTF-16 vectors. Each row is fed to the function on its own and compared
 * with its expected value, and the input is streamed into the failure message. Malformed input
 * gets as much attention as well-formed input: cut sequences, lone continuation bytes, lone
 * surrogates and null pointers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/ccUTF8.h"

using namespace tarra;

using Units = std::vector<unsigned short>;

// The limit counts bytes, not characters. With limit 2, "a\xC3\xA9" keeps 'a' and only the first
// byte of é, and the cut character is not counted, giving 1. A limit of -1 reads to the 0 byte.
TEST(UTF8Test, CharCountStopsAtLimitAndZeroByte) {
    const char text[] = "a\xC3\xA9";  // a, é
    struct Case {
        const char* text;
        int limit;
        long expected;
    } cases[] = {
        {text, 2, 1},  // é is cut by the limit
        {text, 3, 2},
        {text, -1, 2},
        {text, 0, 0},
        {"", 5, 0},
        {"ab\xE2", -1, 3},                 // a 3-byte lead right before the 0 byte counts once
        {"\xE2", 1, 0},                    // cut by the limit: not counted
        {"\xF8\x80\x80\x80\x80Z", -1, 2},  // 5-byte form steps 5 bytes
        {"\x80\x80", -1, 2},               // lone continuation bytes step one byte each
        {nullptr, 4, 0},
    };
    // The ternary is needed for the null row, because streaming a null char pointer into the
    // message is undefined behaviour.
    for (const Case& c : cases) {
        EXPECT_EQ(ccUTF8CharCount(c.text, c.limit), c.expected)
            << (c.text ? c.text : "(null)") << " " << c.limit;
    }
}

// The result is the code point, or -1 for a bad lead byte or a missing continuation. For example,
// C3 A9 keeps the bits 00011 and 101001, which join to 0xE9.
TEST(UTF8Test, DecodeCharTable) {
    struct Case {
        const char* bytes;
        long expected;
    } cases[] = {
        {"A", 0x41},
        {"\xC3\xA9", 0xE9},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"\x80", -1},
        {"\xFE", -1},
        {"\xC3(", -1},
        {"\xE2\x82", -1},  // 0 byte where a continuation belongs
        {"\xC0\x80", 0},   // overlong forms are not rejected
    };
    for (const Case& c : cases) EXPECT_EQ(ccUTF8DecodeChar(c.bytes), c.expected) << c.bytes;
}

// Each source character becomes exactly one 16-bit unit, so U+1F600 keeps only its low bits,
// 0xF600, and the stray 0x80 becomes 0xFFFF. The count leaves out the terminating 0 unit, which is
// why six units are compared for a count of 5.
TEST(UTF8Test, ToUTF16MakesOneUnitPerCharacterAndMarksBadOnes) {
    int count = -1;
    std::unique_ptr<unsigned short[]> out(ccUTF8ToUTF16("a\xC3\xA9\x80z\xF0\x9F\x98\x80", -1, &count));
    ASSERT_EQ(count, 5);
    EXPECT_EQ(Units(out.get(), out.get() + 6), (Units{'a', 0xE9, 0xFFFF, 'z', 0xF600, 0}));

    // A truncated 3-byte sequence at the end decodes to 0xFFFF without reading past the 0 byte.
    std::unique_ptr<char[]> heap(new char[3]{'x', '\xE2', '\0'});
    // The heap block is exactly three bytes long, so any read past the 0 byte would fall outside
    // the allocation, where a memory checker would see it.
    std::unique_ptr<unsigned short[]> cut(ccUTF8ToUTF16(heap.get(), -1, &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(cut[1], 0xFFFF);
    EXPECT_EQ(cut[2], 0);
}

TEST(UTF8Test, UnicharToUTF8Lengths) {
    char buf[4];
    EXPECT_EQ(ccUnicharToUTF8(0x41, buf), 1);
    EXPECT_EQ(ccUnicharToUTF8(0xE9, buf), 2);
    EXPECT_EQ(std::memcmp(buf, "\xC3\xA9", 2), 0);
    EXPECT_EQ(ccUnicharToUTF8(0x20AC, nullptr), 3);
    EXPECT_EQ(ccUnicharToUTF8(0x1F600, buf), 4);
    EXPECT_EQ(std::memcmp(buf, "\xF0\x9F\x98\x80", 4), 0);
}

// A valid pair joins into one 4-byte sequence: (0xD83D - 0xD800) << 10 is 0xF400, plus (0xDE00 -
// 0xDC00) and 0x10000, which gives 0x1F600. Here read counts the UTF-16 units consumed.
TEST(UTF8Test, UTF16ToUTF8PairsAndSurrogateErrors) {
    long read = -1, written = -1;
    const unsigned short pair[] = {0xD83D, 0xDE00, 0};
    std::unique_ptr<char[]> out(ccUTF16ToUTF8(pair, -1, &read, &written));
    ASSERT_TRUE(out);
    EXPECT_STREQ(out.get(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(read, 2);
    EXPECT_EQ(written, 4);

    const unsigned short loneLow[] = {0xDC00, 0};
    read = -1;
    // A low surrogate with no high one before it fails the whole call with null, and read reports
    // 0.
    EXPECT_EQ(ccUTF16ToUTF8(loneLow, -1, &read, nullptr), nullptr);
    EXPECT_EQ(read, 0);

    const unsigned short highThenOther[] = {'a', 0xD800, 'b', 0};
    // A high surrogate followed by anything other than a low one also fails, and read comes back
    // as 2, past 'a' and the high surrogate.
    EXPECT_EQ(ccUTF16ToUTF8(highThenOther, -1, &read, nullptr), nullptr);
    EXPECT_EQ(read, 2);

    const unsigned short trailingHigh[] = {'h', 'i', 0xD800, 0};
    // A high surrogate right before the 0 unit gives null when no out-parameters are passed. With
    // read and written passed, the call returns the text before it, "hi", with read 2.
    EXPECT_EQ(ccUTF16ToUTF8(trailingHigh, -1), nullptr);
    std::unique_ptr<char[]> partial(ccUTF16ToUTF8(trailingHigh, -1, &read, &written));
    ASSERT_TRUE(partial);
    EXPECT_STREQ(partial.get(), "hi");
    EXPECT_EQ(read, 2);

    // The limit stops the walk before the 0 unit.
    const unsigned short text[] = {'a', 0xE9, 0x20AC, 0};
    // Limit 2 converts only 'a' (1 byte) and 0xE9 (2 bytes), so 3 bytes are written and 0x20AC is
    // never reached.
    std::unique_ptr<char[]> limited(ccUTF16ToUTF8(text, 2, nullptr, &written));
    EXPECT_STREQ(limited.get(), "a\xC3\xA9");
    EXPECT_EQ(written, 3);
    EXPECT_EQ(ccUTF16ToUTF8(nullptr, -1), nullptr);
}

// Only trailing units that count as space are removed, including the ideographic space 0x3000 and
// the no-break space 0x00A0, and a vector of spaces alone becomes empty.
TEST(UTF16Test, TrimAndSearchHelpers) {
    struct Case {
        Units in, trimmed;
    } cases[] = {
        {{'a', ' ', 'b', ' ', ' '}, {'a', ' ', 'b'}},
        {{' ', 0x3000, '\t'}, {}},
        {{'a', 'b'}, {'a', 'b'}},
        {{}, {}},
        {{'x', 0x00A0}, {'x'}},
    };
    for (Case& c : cases) {
        Units v = c.in;
        ccUTF16TrimTrailingSpaces(&v);
        EXPECT_EQ(v, c.trimmed);
    }
    // The result is the index of the last unit that differs from the given character, or -1 when
    // none does, including for an empty vector.
    EXPECT_EQ(ccUTF16FindLastNotChar({}, 'c'), -1);
    EXPECT_EQ(ccUTF16FindLastNotChar({'c', 'c'}, 'c'), -1);
    EXPECT_EQ(ccUTF16FindLastNotChar({'a', 'c', 'c'}, 'c'), 0);

    Units v = {'a', 'b', 'c'};
    // An index at or past the size, or a negative one, leaves the vector as it is. A valid index
    // erases from there to the end.
    ccUTF16TrimFrom(&v, 3);
    ccUTF16TrimFrom(&v, -1);
    EXPECT_EQ(v.size(), 3u);
    ccUTF16TrimFrom(&v, 1);
    EXPECT_EQ(v, (Units{'a'}));

    const unsigned short s[] = {'h', 'i', 0};
    EXPECT_EQ(ccUTF16Length(s), 2);
    EXPECT_EQ(ccUTF16VectorFromString(s), (Units{'h', 'i'}));
    // The line separator 0x2028 counts as space, while the zero-width space 0x200B does not.
    EXPECT_TRUE(ccIsUnicodeSpace(0x2028));
    EXPECT_FALSE(ccIsUnicodeSpace(0x200B));
}
