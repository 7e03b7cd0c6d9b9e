/*
 * Drives CCSAXParser over small XML strings and files and checks the delegate callbacks it makes.
 * Recorder turns each start, end and text callback into one string, so a whole document compares
 * as a vector. walk builds a parser, initialises it for UTF-8 and attaches the recorder before
 * parsing. It also checks that every callback got the parser itself as its context. The tests
 * cover which constructs make callbacks, parsing only a prefix of the buffer, malformed input that
 * is logged yet still reported as true, and the file-path form.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlatformTestUtil.h"
#include "platform/CCFileUtils.h"
#include "platform/CCSAXParser.h"

using namespace tarra;
using tarra_test::captureLog;

namespace {

class Recorder : public CCSAXDelegator {
public:
    std::vector<std::string> calls;
    void* lastContext = nullptr;

    void startElement(void* ctx, const char* name, const char** atts) override {
        lastContext = ctx;
        std::string s = std::string("start ") + name;
        // The attribute array alternates names and values and ends with a null pointer, so x="1"
        // y="2" becomes " x 1 y 2".
        for (; *atts; ++atts) s += std::string(" ") + *atts;
        calls.push_back(s + " |");  // the terminating null was reached
    }
    void endElement(void* ctx, const char* name) override {
        lastContext = ctx;
        calls.push_back(std::string("end ") + name);
    }
    void textHandler(void* ctx, const char* s, int len) override {
        lastContext = ctx;
        // The text is copied by its length because s need not end in a terminator; the length is
        // appended so split runs show, as in "text < 1" then "text x&y 3".
        calls.push_back("text " + std::string(s, size_t(len)) + " " + std::to_string(len));
    }
};

// A negative length parses the whole string, and a smaller one parses only a prefix; result, when
// given, receives parse's return value.
std::vector<std::string> walk(const std::string& xml, int length = -1, bool* result = nullptr) {
    Recorder r;
    CCSAXParser parser;
    EXPECT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&r);
    bool ok = parser.parse(xml.data(), length < 0 ? int(xml.size()) : length);
    if (result) *result = ok;
    // lastContext stays null when no callback came, for example on empty input, so the context is
    // only checked after at least one call.
    if (!r.calls.empty()) {
        EXPECT_EQ(r.lastContext, &parser);
    }
    return r.calls;
}

using Calls = std::vector<std::string>;

}  // namespace

TEST(CCSAXParserTest, CallbacksFollowTheDocument) {
    struct Case {
        const char* name;
        std::string xml;
        Calls calls;
    } cases[] = {
        {"attributes and text", "<a x=\"1\" y=\"2\">hi</a>", {"start a x 1 y 2 |", "text hi 2", "end a"}},
        {"no attributes, self-closed",
         "<map><layer/></map>",
         {"start map |", "start layer |", "end layer", "end map"}},
        {"declarations, doctypes and comments are silent",
         "<?xml version=\"1.0\"?><!-- c --><!DOCTYPE a><a><!-- d --></a>",
         {"start a |", "end a"}},
        {"CDATA and entities",
         "<d>&lt;<![CDATA[x&y]]></d>",
         {"start d |", "text < 1", "text x&y 3", "end d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(walk(c.xml), c.calls) << c.name;
}

TEST(CCSAXParserTest, ParsesOnlyTheGivenLength) {
    const std::string xml = "<a>one</a><b>two</b>";
    bool ok = false;
    Calls calls;
    // 10 is the length of "<a>one</a>", so the parser never sees the second element.
    std::string log = captureLog([&] { calls = walk(xml, 10, &ok); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(calls, (Calls{"start a |", "text one 3", "end a"}));
}

TEST(CCSAXParserTest, MalformedXmlIsLoggedAndStillReportsTrue) {
    // The four inputs are a mismatched end tag, an unquoted attribute value, bytes that form no
    // document, and empty input; each must log a parse error yet return true.
    for (const std::string xml : {"<a><b></a>", "<a x=1></a>", "\xFF\xFE<", ""}) {
        bool ok = false;
        std::string log = captureLog([&] { walk(xml, -1, &ok); });
        EXPECT_TRUE(ok) << xml;
        EXPECT_NE(log.find("xml: parse error"), std::string::npos) << xml;
    }
}

TEST(CCSAXParserTest, FileFormReadsThroughTheLookupAndFailsOnMissingOrEmptyFiles) {
    tarra_test::TempDir dir;
    const std::string path = dir.write("map.tmx", "<map w=\"3\"/>");
    const std::string empty = dir.write("empty.tmx", "");
    Recorder r;
    CCSAXParser parser;
    parser.setDelegator(&r);
    EXPECT_TRUE(parser.parse(path.c_str()));
    EXPECT_EQ(r.calls, (Calls{"start map w 3 |", "end map"}));
    r.calls.clear();
    std::string log = captureLog([&] {
        EXPECT_FALSE(parser.parse((dir.path() + "/none.tmx").c_str()));
        EXPECT_FALSE(parser.parse(empty.c_str()));
    });
    // Neither the missing nor the empty file produced a callback, and each failure is logged with
    // the file's name.
    EXPECT_TRUE(r.calls.empty());
    EXPECT_NE(log.find("none.tmx"), std::string::npos);
    EXPECT_NE(log.find("empty.tmx"), std::string::npos);
    // Purges the shared CCFileUtils instance used by the file-path parses above.
    CCFileUtils::purgeFileUtils();
}
