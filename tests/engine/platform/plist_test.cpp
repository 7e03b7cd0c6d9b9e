/*
 * Checks ccPlistParse on XML and binary property lists, the XML writer, the text for reals, and
 * ccPlistReadDictionaryEntries, which keeps the good entries of a damaged dictionary. dump
 * flattens a value tree into one line so each expectation is a short string. parse runs the parser
 * under captureLog with the name frames.plist and returns the result, the dumped tree and the log
 * text. BplistBuilder methods add objects and return their indices, which containers and build
 * then refer to. The failure tables check both the common "cannot read plist" prefix and a
 * fragment for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BplistBuilder.h"
#include "PlatformTestUtil.h"
#include "platform/ccPlist.h"

using namespace tarra;
using tarra_test::BplistBuilder;
using tarra_test::captureLog;
using Bytes = std::vector<unsigned char>;

namespace {

// Compact text of a value tree: {key=...,...} [...] s:text i:3 r:0.5 b:1.
std::string dump(const ccPlistValue& v) {
    // Dictionaries hold keys and values in parallel vectors at the same index; scalars keep their
    // parsed text. A value left at its default dumps as "s:", which the failure tests use to show
    // that nothing was filled in.
    switch (v.kind) {
        case ccPlistValue::kDictionary: {
            std::string s = "{";
            for (size_t i = 0; i < v.values.size(); ++i)
                s += (i ? "," : "") + v.keys[i] + "=" + dump(v.values[i]);
            return s + "}";
        }
        case ccPlistValue::kArray: {
            std::string s = "[";
            for (size_t i = 0; i < v.values.size(); ++i) s += (i ? "," : "") + dump(v.values[i]);
            return s + "]";
        }
        case ccPlistValue::kString:
            return "s:" + v.text;
        case ccPlistValue::kInteger:
            return "i:" + v.text;
        case ccPlistValue::kReal:
            return "r:" + v.text;
        case ccPlistValue::kBoolean:
            return "b:" + v.text;
    }
    return "?";
}

std::string xml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Opens depth tags, then closes them all: nested("array", 2) gives
// "<array><array></array></array>".
std::string nested(const char* tag, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += std::string("<") + tag + ">";
    for (int i = 0; i < depth; ++i) s += std::string("</") + tag + ">";
    return s;
}

struct ParseResult {
    bool ok;
    std::string tree;
    std::string log;
};

ParseResult parse(const Bytes& data) {
    // Value-initialising the result sets ok to false; the lambda overwrites it while the log is
    // captured, and the tree is dumped afterwards, on failure too.
    ParseResult r{};
    ccPlistValue v;
    r.log = captureLog([&] { r.ok = ccPlistParse(data.data(), data.size(), v, "frames.plist"); });
    r.tree = dump(v);
    return r;
}

ParseResult parse(const std::string& text) { return parse(Bytes(text.begin(), text.end())); }

// A 16-byte integer object, its high and low halves given.
int sixteenBytes(BplistBuilder& b, uint64_t high, uint64_t low) {
    // The marker byte is followed by the high half, then the low half, eight bytes each; raw adds
    // them as one object and returns its index.
    Bytes bytes = {0x14};
    BplistBuilder::append(bytes, high, 8);
    BplistBuilder::append(bytes, low, 8);
    return b.raw(bytes);
}

}  // namespace

TEST(PlistXmlTest, GoodInputsTable) {
    // Integers are trimmed (" 3 " gives 3), reals are rewritten ("0.50" gives 0.5, "2" gives 2),
    // and dates and data vanish from dictionaries and arrays without a log. Entities and CDATA are
    // decoded, blanks and newlines inside strings are kept, and a comment inside a string leaves
    // no trace.
    struct Case {
        const char* name;
        std::string text;
        std::string tree;
    } cases[] = {
        {"all kinds",
         xml("<dict><key>name</key><string>hero</string><key>n</key><integer> 3 </integer>"
             "<key>neg</key><integer>-12</integer><key>x</key><real>0.50</real><key>y</key><real>2</real>"
             "<key>on</key><true/><key>off</key><false/><key>when</key><date>2013-01-01T00:00:00Z</date>"
             "<key>blob</key><data>AAEC</data><key>list</key><array><string>a</string><date/><integer>1</"
             "integer>"
             "</array></dict>"),
         "{name=s:hero,n=i:3,neg=i:-12,x=r:0.5,y=r:2,on=b:1,off=b:0,list=[s:a,i:1]}"},
        {"empty containers", xml("<dict><key>d</key><dict/><key>a</key><array></array></dict>"),
         "{d={},a=[]}"},
        {"no plist wrapper", "<array><string>x</string></array>", "[s:x]"},
        {"entities, blanks and CDATA kept",
         xml("<dict><key>a&amp;b</key><string>  &lt;x&gt; "
             "\n</string><key>c</key><string><![CDATA[<raw>]]></string>"
             "<key>e</key><string></string></dict>"),
         "{a&b=s:  <x> \n,c=s:<raw>,e=s:}"},
        {"comment inside a string", xml("<string>ab<!-- c -->cd</string>"), "s:abcd"},
        {"UTF-8 text", xml("<dict><key>caf\xC3\xA9</key><string>\xE2\x82\xAC</string></dict>"),
         "{caf\xC3\xA9=s:\xE2\x82\xAC}"},
        {"depth at the cap", xml(nested("array", kCCPlistMaxDepth)), ""},
    };
    // Every good input must parse with an empty log; an empty expected tree, used for the depth
    // case, skips the tree comparison.
    for (const Case& c : cases) {
        ParseResult r = parse(c.text);
        EXPECT_TRUE(r.ok) << c.name << ": " << r.log;
        if (!c.tree.empty()) {
            EXPECT_EQ(r.tree, c.tree) << c.name;
        }
        EXPECT_EQ(r.log, "") << c.name;
    }
}

TEST(PlistXmlTest, MalformedInputsFailWithALogLine) {
    const std::string good = xml("<dict><key>a</key><string>b</string></dict>");
    // One level past kCCPlistMaxDepth gets the plist's own nesting message, but 500 levels exceed
    // the XML reader first and come back as malformed XML. A lone date is dropped, leaving no
    // usable top-level value. The UTF-8 cases are a cut-short sequence, an overlong encoding and
    // an encoded surrogate.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "malformed XML"},
        {"empty", "", "malformed XML"},
        {"not XML", "\x89PNG\r\n", "malformed XML"},
        {"empty plist", xml(""), "no top-level value"},
        {"unknown element", xml("<dict><key>a</key><float>1</float></dict>"), "unknown element <float>"},
        {"key without value", xml("<dict><key>a</key></dict>"), "without a value"},
        {"value without key", xml("<dict><string>a</string></dict>"), "without <key>"},
        {"bad integer", xml("<integer>12abc</integer>"), "bad <integer>"},
        {"integer overflow", xml("<integer>99999999999999999999999</integer>"), "bad <integer>"},
        {"empty real", xml("<real/>"), "empty <real>"},
        {"element in string", xml("<string>a<b/>c</string>"), "element inside <string>"},
        {"bad UTF-8 in string", xml("<string>\xC3\x28</string>"), "bad UTF-8"},
        {"overlong UTF-8 in key", xml("<dict><key>\xC0\xAF</key><string>x</string></dict>"), "bad UTF-8"},
        {"surrogate in UTF-8", xml("<string>\xED\xA0\x80</string>"), "bad UTF-8"},
        {"deep nesting", xml(nested("array", kCCPlistMaxDepth + 1)), "nesting deeper"},
        {"deeper than the XML reader allows", xml(nested("array", 500)), "malformed XML"},
        {"top-level date only", xml("<date>2013-01-01T00:00:00Z</date>"), "no usable top-level value"},
    };
    // Each input must fail, leave the default value, and log both the file name and its reason.
    for (const Case& c : cases) {
        ParseResult r = parse(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.tree, "s:") << c.name << ": the value is left empty";
        EXPECT_NE(r.log.find("cannot read plist frames.plist"), std::string::npos) << c.name << ": " << r.log;
        EXPECT_NE(r.log.find(c.reason), std::string::npos) << c.name << ": " << r.log;
    }
}

TEST(PlistXmlTest, WriterOutputReadsBackToTheSameTree) {
    ccPlistValue root;
    root.kind = ccPlistValue::kDictionary;
    // Appends a key and a scalar at the same index, keeping keys and values in step as dump
    // expects.
    auto add = [&](const std::string& key, ccPlistValue::Kind kind, const std::string& text) {
        ccPlistValue v;
        v.kind = kind;
        v.text = text;
        root.keys.push_back(key);
        root.values.push_back(v);
    };
    add("plain", ccPlistValue::kString, "hello");
    add("markup <&> \"q\"", ccPlistValue::kString, "a<b>&c\r\nd\tend  ");
    add("empty", ccPlistValue::kString, "");
    // Text of blanks alone, which the XML parser drops when it stands as it is.
    add("blank", ccPlistValue::kString, " \t\n");
    add(" ", ccPlistValue::kString, "\n");
    add("level", ccPlistValue::kInteger, "-5");
    add("scale", ccPlistValue::kReal, "0.1");
    add("sound", ccPlistValue::kBoolean, "0");
    // The list holds a default value, which dumps as an empty string, and an empty dictionary, so
    // the writer must emit both and the reader must read them back.
    ccPlistValue list;
    list.kind = ccPlistValue::kArray;
    list.values.resize(2);
    list.values[1].kind = ccPlistValue::kDictionary;
    root.keys.push_back("list");
    root.values.push_back(list);

    // Markup characters, CR LF, tabs, trailing blanks and blank-only text must survive writing and
    // reading again, so the dumped trees of input and output match.
    const std::string text = ccPlistWriteXML(root);
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);
    ParseResult r = parse(text);
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.tree, dump(root));
}

TEST(PlistXmlTest, RealsUseTheShortestExactText) {
    // The text is the shortest that reads back as the same double: 3.0 drops its fraction, and the
    // exponent of -2.5e-7 prints with two digits. The float 0.1f widened to double is not 0.1, so
    // it needs 17 significant digits.
    EXPECT_EQ(ccPlistRealText(0.1), "0.1");
    EXPECT_EQ(ccPlistRealText(3.0), "3");
    EXPECT_EQ(ccPlistRealText(-2.5e-7), "-2.5e-07");
    EXPECT_EQ(ccPlistRealText(static_cast<float>(0.1f)), "0.10000000149011612");
}

TEST(PlistBinaryTest, ReadsEveryKindAndDropsDatesAndData) {
    BplistBuilder b;
    // The UTF-16 text holds é and a character outside the BMP, stored as a surrogate pair, and
    // must come back as the UTF-8 bytes C3 A9 and F0 9F 98 80.
    const int kName = b.ascii("name"), vName = b.utf16(u"h\u00e9ro \U0001F600");
    const int kN = b.ascii("n"), vN = b.integer(-42);
    const int kX = b.ascii("x"), vX = b.real(0.25);
    const int kOn = b.ascii("on"), vOn = b.boolean(true);
    // 16 bytes hold an unsigned 64-bit value, or a negative one whose high half extends the sign.
    const int kBig = b.ascii("big"), vBig = sixteenBytes(b, 0, ~0ull);
    // With the high half all ones, a low half of 2^63 reads as −2^63 = −9223372036854775808, while
    // big, with high half 0, reads as 2^64 − 1 = 18446744073709551615.
    const int kLow = b.ascii("low"), vLow = sixteenBytes(b, ~0ull, 1ull << 63);
    const int kWhen = b.ascii("when"), vWhen = b.date();
    const int kBlob = b.ascii("blob"), vBlob = b.data("xyz");
    const int kList = b.ascii("list");
    const int long1 = b.ascii(std::string(40, 'q'));
    const int vList = b.array({long1, vWhen, b.boolean(false)});
    const int top = b.dict({{kName, vName},
                            {kN, vN},
                            {kX, vX},
                            {kOn, vOn},
                            {kBig, vBig},
                            {kLow, vLow},
                            {kWhen, vWhen},
                            {kBlob, vBlob},
                            {kList, vList}});
    // The same objects are laid out with 2-byte and with 8-byte references and offsets; both must
    // give the same tree, with when, blob and the date inside list left out.
    for (unsigned refSize : {2u, 8u}) {
        ParseResult r = parse(b.build(top, refSize, refSize));
        ASSERT_TRUE(r.ok) << r.log;
        EXPECT_EQ(r.tree,
                  "{name=s:h\xC3\xA9ro \xF0\x9F\x98\x80,n=i:-42,x=r:0.25,on=b:1,"
                  "big=i:18446744073709551615,low=i:-9223372036854775808,list=[s:" +
                      std::string(40, 'q') + ",b:0]}");
    }
}

TEST(PlistBinaryTest, MalformedInputsFailWithALogLine) {
    auto simple = [] {
        BplistBuilder b;
        return b.build(b.array({b.ascii("a"), b.integer(1)}));
    };
    const Bytes good = simple();
    // Overwrites bytes counted from the end, which fall in the 32-byte binary plist trailer: 26 is
    // the offset-size byte, 25 the reference-size byte, 24 starts the 8-byte object count, 9 is
    // the last byte of the top object index, and 8 starts the offset table position.
    auto patched = [&](size_t fromEnd, std::vector<unsigned char> bytes) {
        Bytes d = good;
        for (size_t i = 0; i < bytes.size(); ++i) d[d.size() - fromEnd + i] = bytes[i];
        return d;
    };
    // Builds a file whose top object is whatever make adds, so each case supplies only its one bad
    // object.
    auto built = [](auto make) {
        BplistBuilder b;
        int top = make(b);
        return b.build(top);
    };
    Bytes cycle;
    {
        // An array that contains itself.
        BplistBuilder b;
        // Object 0 is the array itself, so its one reference points back to it.
        b.array({0});
        cycle = b.build(0);
    }
    Bytes deep;
    {
        BplistBuilder b;
        int prev = b.array({});
        // An empty array wrapped kCCPlistMaxDepth times, one level more than the XML case that is
        // accepted at the cap.
        for (int i = 0; i < kCCPlistMaxDepth; ++i) prev = b.array({prev});
        deep = b.build(prev);
    }
    Bytes bomb;
    {
        // Each level holds the previous one twice: 2^40 values if expanded.
        BplistBuilder b;
        int prev = b.ascii("leaf");
        for (int i = 0; i < 40; ++i) prev = b.array({prev, prev});
        bomb = b.build(prev);
    }
    // An empty reason accepts any log that carries the common prefix. The raw objects claim counts
    // far beyond the file's size, or give a count that is not an integer.
    struct Case {
        const char* name;
        Bytes data;
        const char* reason;
    } cases[] = {
        {"truncated", Bytes(good.begin(), good.begin() + long(good.size() / 2)), ""},
        {"header only", Bytes(good.begin(), good.begin() + 8), "too short"},
        {"ref size 0", patched(25, {0}), "reference size"},
        {"offset size 9", patched(26, {9}), "offset"},
        {"object count too large", patched(24, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         "object count"},
        {"top out of range", patched(9, {200}), "top object"},
        {"table past the end", patched(8, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0}), "offset table"},
        {"huge array count", built([](BplistBuilder& b) {
             return b.raw({0xAF, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
         }),
         "container entries"},
        {"huge string count", built([](BplistBuilder& b) {
             return b.raw({0x5F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
         }),
         "string past"},
        {"count marker not an integer", built([](BplistBuilder& b) {
             return b.raw({0x5F, 0x23, 0, 0, 0, 0, 0, 0, 0, 1});
         }),
         "bad count"},
        {"reference out of range", built([](BplistBuilder& b) { return b.array({7}); }), "out of range"},
        {"self-containing array", cycle, ""},
        {"deep nesting", deep, "nesting too deep"},
        {"shared-object bomb", bomb, "too many values"},
        {"lone surrogate",
         built([](BplistBuilder& b) { return b.utf16(std::u16string(1, char16_t(0xD800))); }), "surrogate"},
        {"non-ASCII in ASCII string", built([](BplistBuilder& b) {
             return b.raw({0x52, 'a', 0xE9});
         }),
         "non-ASCII"},
        {"integer key", built([](BplistBuilder& b) {
             return b.dict({{b.integer(1), b.ascii("v")}});
         }),
         "key"},
        {"unknown marker", built([](BplistBuilder& b) { return b.raw({0x70}); }), "unknown marker"},
        {"bad integer size", built([](BplistBuilder& b) {
             return b.raw({0x15, 0, 0});
         }),
         "integer size"},
        {"top-level date", built([](BplistBuilder& b) { return b.date(); }), "no usable top-level value"},
        // 2^70 and -2^64 in 16 bytes: their low halves alone would read as 0.
        {"integer beyond 64 bits", built([](BplistBuilder& b) { return sixteenBytes(b, 0x40, 0); }),
         "integer beyond 64 bits"},
        {"negative integer beyond 64 bits", built([](BplistBuilder& b) { return sixteenBytes(b, ~0ull, 0); }),
         "integer beyond 64 bits"},
    };
    // Every case must fail with the default value and a log line that names the file and the
    // reason.
    for (const Case& c : cases) {
        ParseResult r = parse(c.data);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.tree, "s:") << c.name;
        EXPECT_NE(r.log.find("cannot read plist frames.plist"), std::string::npos) << c.name << ": " << r.log;
        EXPECT_NE(r.log.find(c.reason), std::string::npos) << c.name << ": " << r.log;
    }
}

TEST(PlistEntriesTest, CountsWhatItLeavesOut) {
    auto binary = [](auto make) {
        BplistBuilder b;
        const int top = make(b);
        return b.build(top);
    };
    struct Case {
        const char* what;
        Bytes data;
        std::string tree;
        size_t leftOut;
        const char* logged;
    };
    auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    // Each of these succeeds: entries that cannot be kept are dropped, counted and logged by key
    // while the rest of the dictionary survives. Unlike ccPlistParse, a date or data entry here is
    // logged and counted, and an unclosed XML dictionary still yields the entries read before the
    // error.
    const Case cases[] = {
        {"whole", text(xml("<dict><key>a</key><integer>1</integer></dict>")), "{a=i:1}", 0, ""},
        {"a date",
         text(xml(
             "<dict><key>a</key><integer>1</integer><key>t</key><date>2024-01-01T00:00:00Z</date></dict>")),
         "{a=i:1}", 1, "entry t left out: <date>"},
        {"data", text(xml("<dict><key>d</key><data>AAEC</data><key>a</key><integer>1</integer></dict>")),
         "{a=i:1}", 1, "entry d left out: <data>"},
        {"a bad integer",
         text(xml("<dict><key>a</key><integer>1</integer><key>b</key><integer>2x</integer></dict>")),
         "{a=i:1}", 1, "entry b"},
        {"a value without a key",
         text(xml("<dict><integer>3</integer><key>a</key><integer>1</integer></dict>")), "{a=i:1}", 1,
         "without a key"},
        {"a second top-level value", text(xml("<dict><key>a</key><integer>1</integer></dict><dict/>")),
         "{a=i:1}", 1, "follows the top-level dictionary"},
        {"not well-formed, every entry salvaged", text(xml("<dict><key>a</key><integer>1</integer>")),
         "{a=i:1}", 1, "malformed XML"},
        {"binary date", binary([](BplistBuilder& b) {
             return b.dict({{b.ascii("a"), b.integer(1)}, {b.ascii("t"), b.date()}});
         }),
         "{a=i:1}", 1, "entry t left out"},
        {"binary bad value costs only itself", binary([](BplistBuilder& b) {
             return b.dict({{b.ascii("s"), b.utf16(std::u16string(1, char16_t(0xD800)))},
                            {b.ascii("a"), b.integer(1)}});
         }),
         "{a=i:1}", 1, "entry s left out: unpaired surrogate"},
        {"binary non-string key", binary([](BplistBuilder& b) {
             return b.dict({{b.integer(5), b.integer(2)}, {b.ascii("a"), b.integer(1)}});
         }),
         "{a=i:1}", 1, "not a string"},
        {"binary NUL kept in a UTF-16 string", binary([](BplistBuilder& b) {
             // The explicit length of 10 keeps the NUL inside the expected text, so the string
             // must hold é, NUL and c.
             return b.dict({{b.ascii("s"), b.utf16(std::u16string(u"\u00e9\0c", 3))}});
         }),
         std::string("{s=s:\xC3\xA9\0c}", 10), 0, ""},
    };
    for (const Case& c : cases) {
        ccPlistValue v;
        // leftOut starts at 99 so the test can see it overwritten, with zero as well when nothing
        // was left out.
        size_t leftOut = 99;
        bool ok = false;
        const std::string log = captureLog(
            [&] { ok = ccPlistReadDictionaryEntries(c.data.data(), c.data.size(), v, "s.plist", &leftOut); });
        EXPECT_TRUE(ok) << c.what << ": " << log;
        EXPECT_EQ(dump(v), c.tree) << c.what;
        EXPECT_EQ(leftOut, c.leftOut) << c.what << ": " << log;
        // An empty expected fragment matches any log, an empty one included.
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
    }
}
