/*
 * Checks the text the pretty printer builds when an object accepts it as a visitor. print() makes
 * a printer at an indent level, lets the value visit it and returns the result. Scalars print
 * bare, and a plain object prints as its address. Containers print as tags on their own lines,
 * with each child one tab deeper. Array entries get a zero-padded index, and dictionary entries
 * get their text key and a colon.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Tracked.h"
#include "base/CCArray.h"
#include "base/CCBool.h"
#include "base/CCDictionary.h"
#include "base/CCDouble.h"
#include "base/CCFloat.h"
#include "base/CCInteger.h"
#include "base/CCPrettyPrinter.h"
#include "base/CCSet.h"
#include "base/CCString.h"

using namespace tarra;
using tarra_test::PoolTest;

namespace {

using PrettyPrinterTest = PoolTest;

std::string print(CCObject* value, int level = 0) {
    CCPrettyPrinter printer(level);
    value->acceptVisitor(printer);
    return printer.getResult();
}

TEST_F(PrettyPrinterTest, ScalarValues) {
    struct Case {
        CCObject* value;
        const char* text;
    };
    const Case cases[] = {
        {CCBool::create(true), "true"},         {CCBool::create(false), "false"},
        {CCInteger::create(-5), "-5"},          {CCFloat::create(1.5f), "1.500000"},
        {CCDouble::create(-0.25), "-0.250000"}, {CCString::create("te\txt"), "te\txt"},
    };
    // Floats and doubles get six decimals, as printf %f gives. Strings pass through unescaped, tab
    // included.
    for (const Case& c : cases) EXPECT_EQ(print(c.value), c.text);

    CCObject* plain = new CCObject();
    char address[32];
    // The expected text is the object's address formatted with %p.
    std::snprintf(address, sizeof(address), "%p", static_cast<void*>(plain));
    EXPECT_EQ(print(plain), address);
    plain->release();
}

TEST_F(PrettyPrinterTest, EmptyContainers) {
    EXPECT_EQ(print(CCArray::create()), "\n<array>\n\n</array>");
    // Unlike the array and the dictionary, the set's closing tag is followed by a newline.
    EXPECT_EQ(print(CCSet::create()), "\n<set>\n\n</set>\n");
    EXPECT_EQ(print(CCDictionary::create()), "\n<dict>\n\n</dict>");
    // Level 2 puts two tabs before each tag. An empty body still leaves a blank line between the
    // tags.
    EXPECT_EQ(print(CCArray::create(), 2), "\n\t\t<array>\n\n\t\t</array>");
}

TEST_F(PrettyPrinterTest, NestedDictionaryOfArray) {
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCArray::createWithObjects(CCString::create("a"), CCString::create("b"), nullptr), "k");
    dict->setObject(CCInteger::create(3), "n");
    // A nested container starts on the line after its key, at the same depth as the entry, and its
    // items go one tab deeper.
    EXPECT_EQ(print(dict),
              "\n<dict>\n"
              "\tk: \n"
              "\t<array>\n"
              "\t\t00: a\n"
              "\t\t01: b\n"
              "\t</array>\n"
              "\tn: 3\n"
              "</dict>");
}

TEST_F(PrettyPrinterTest, IndexPrefixWidensAndIntegerKeysPrintEmpty) {
    CCArray* arr = CCArray::create();
    for (int i = 0; i < 101; ++i) arr->addObject(CCInteger::create(i));
    const std::string text = print(arr);
    // Indices are padded to two digits, and 100 widens to three.
    EXPECT_NE(text.find("\n\t00: 0\n"), std::string::npos);
    EXPECT_NE(text.find("\n\t10: 10\n"), std::string::npos);
    EXPECT_NE(text.find("\n\t100: 100\n"), std::string::npos);

    CCDictionary* ints = CCDictionary::create();
    ints->setObject(CCString::create("v"), 42);
    // Integer keys are not printed, so the entry begins with an empty key before the colon.
    EXPECT_EQ(print(ints), "\n<dict>\n\t: v\n</dict>");

    CCSet* set = CCSet::create();
    set->addObject(CCString::create("only"));
    // Set members print without an index or key.
    EXPECT_EQ(print(set), "\n<set>\n\tonly\n</set>\n");
}

TEST_F(PrettyPrinterTest, ResultAccumulatesUntilCleared) {
    CCPrettyPrinter printer;
    CCInteger::create(1)->acceptVisitor(printer);
    CCString::create(",")->acceptVisitor(printer);
    CCInteger::create(2)->acceptVisitor(printer);
    // Each visit appends to the same result, so three visits join with no separator.
    EXPECT_EQ(printer.getResult(), "1,2");
    EXPECT_EQ(printer.getResult(), "1,2");  // reading does not empty it
    printer.clear();
    EXPECT_EQ(printer.getResult(), "");
}

}  // namespace
