// Text fields take typed text from the text-input dispatcher while attached: insertion, deletion by
// whole UTF-8 characters, the placeholder, secure entry, the line feed that ends input and the
// delegate's vetoes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../scene/DirectorGLTest.h"
#include "director/CCIMEDispatcher.h"
#include "text_input_node/CCTextFieldTTF.h"

using namespace tarra;

namespace {

// The shared dispatcher delivers input only to the field attached to it.
CCIMEDispatcher* ime() { return CCIMEDispatcher::sharedDispatcher(); }

// Sends all the bytes as one insertion, with the length taken from the string, so embedded line
// feeds travel with the text.
void type(const std::string& text) { ime()->dispatchInsertText(text.data(), static_cast<int>(text.size())); }

// Answers each question with the flag set for it and logs what it was asked.
class Delegate : public CCTextFieldDelegate {
public:
    // Returning true from a callback vetoes that step. All flags start false, so by default
    // everything goes through.
    bool onTextFieldAttachWithIME(CCTextFieldTTF*) override { return vetoAttach; }
    bool onTextFieldDetachWithIME(CCTextFieldTTF*) override { return vetoDetach; }
    bool onTextFieldInsertText(CCTextFieldTTF*, const char* text, int len) override {
        asked.push_back("insert:" + std::string(text, static_cast<size_t>(len)));
        // A line feed is recognised by the first byte only, so any insertion starting with one is
        // answered with vetoLineFeed.
        return text[0] == '\n' ? vetoLineFeed : vetoInsert;
    }
    bool onTextFieldDeleteBackward(CCTextFieldTTF*, const char* text, int len) override {
        asked.push_back("delete:" + std::string(text, static_cast<size_t>(len)));
        return vetoDelete;
    }
    bool onDraw(CCTextFieldTTF*) override { return vetoDraw; }

    bool vetoAttach = false, vetoDetach = false, vetoInsert = false, vetoLineFeed = false, vetoDelete = false,
         vetoDraw = false;
    // Insert and delete questions are recorded in order, each prefixed by its kind, for the tests
    // to compare.
    std::vector<std::string> asked;
};

class TextFieldTest : public tarra_test::DirectorGLTest {
protected:
    // The delegate is cleared before detaching because the Delegate objects live on a test's stack
    // and are gone by TearDown. Detaching releases the shared dispatcher's hold on the field
    // before the next test.
    void TearDown() override {
        if (field) {
            field->setDelegate(nullptr);
            field->detachWithIME();
        }
        DirectorGLTest::TearDown();
    }

    // No delegate is set yet, so attaching must succeed.
    CCTextFieldTTF* attachedField(const char* placeholder = "name?") {
        field = CCTextFieldTTF::createWithPlaceHolder(placeholder, "DejaVu Sans", 24);
        EXPECT_NE(field, nullptr);
        EXPECT_TRUE(field->attachWithIME());
        return field;
    }

    // What the label shows: the placeholder, the typed text or its bullets.
    static std::string shown(CCTextFieldTTF* f) { return f->CCLabelTTF::getString(); }

    CCTextFieldTTF* field = nullptr;
};

TEST_F(TextFieldTest, TypingAndDeletingThroughTheDispatcher) {
    CCTextFieldTTF* f = attachedField();
    EXPECT_STREQ(f->getString(), "") << "the placeholder is not the text";
    EXPECT_EQ(shown(f), "name?");

    type("a");
    type("b");
    EXPECT_STREQ(f->getString(), "ab");
    EXPECT_STREQ(ime()->getContentText(), "ab");
    EXPECT_EQ(shown(f), "ab");
    // getCharCount counts characters, not bytes.
    EXPECT_EQ(f->getCharCount(), 2);

    ime()->dispatchDeleteBackward();
    EXPECT_STREQ(f->getString(), "a");
    EXPECT_EQ(f->getCharCount(), 1);
    ime()->dispatchDeleteBackward();
    EXPECT_STREQ(f->getString(), "");
    EXPECT_EQ(f->getCharCount(), 0);
    EXPECT_EQ(shown(f), "name?");
    ime()->dispatchDeleteBackward();  // nothing left to delete
    EXPECT_STREQ(f->getString(), "");

    // A field that is not attached receives nothing.
    EXPECT_TRUE(f->detachWithIME());
    type("x");
    EXPECT_STREQ(f->getString(), "");
}

// Deletion takes the whole last character; secure entry shows one bullet per byte.
TEST_F(TextFieldTest, MultiByteCharactersAndSecureEntry) {
    CCTextFieldTTF* f = attachedField();
    // The two-byte sequence forms one character, so the count is 2 and a single deletion removes
    // both bytes.
    type("a\xC3\xA9");  // a, e acute
    EXPECT_EQ(f->getCharCount(), 2);
    ime()->dispatchDeleteBackward();
    EXPECT_STREQ(f->getString(), "a");

    type("\xE2\x82\xAC");  // euro sign, three bytes
    f->setSecureTextEntry(true);
    // The bullets count bytes: a plus the three-byte sign makes four bytes, hence four bullets
    // against two characters.
    EXPECT_EQ(f->getCharCount(), 2);
    EXPECT_EQ(shown(f), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_STREQ(f->getString(), "a\xE2\x82\xAC");
    f->setSecureTextEntry(false);
    EXPECT_EQ(shown(f), "a\xE2\x82\xAC");

    // A text of continuation bytes only goes in one deletion, never reading before its start.
    f->setString("\x80\x80");
    ime()->dispatchDeleteBackward();
    EXPECT_STREQ(f->getString(), "");
}

TEST_F(TextFieldTest, ALineFeedEndsInputUnlessTheDelegateTakesIt) {
    CCTextFieldTTF* f = attachedField();
    // The text before the line feed is inserted, the rest is dropped, and the field detaches.
    type("hi\nthere");
    EXPECT_STREQ(f->getString(), "hi");
    type("x");
    EXPECT_STREQ(f->getString(), "hi") << "detached at the line feed";

    Delegate delegate;
    f->setDelegate(&delegate);
    ASSERT_TRUE(f->attachWithIME());
    delegate.vetoLineFeed = true;
    type("\nyo");
    // With the line feed vetoed, the delegate is asked only about the line feed. The text after it
    // is dropped, yet the field stays attached.
    EXPECT_EQ(delegate.asked, std::vector<std::string>({"insert:\n"})) << "nothing before the line feed";
    type("!");
    EXPECT_STREQ(f->getString(), "hi!") << "still attached";

    // A vetoed insertion keeps the text and swallows the line feed that came with it.
    delegate.asked.clear();
    delegate.vetoInsert = true;
    delegate.vetoLineFeed = false;
    type("no\n");
    // Only the text before the line feed reaches the delegate.
    EXPECT_EQ(delegate.asked, std::vector<std::string>({"insert:no"}));
    EXPECT_STREQ(f->getString(), "hi!");
    delegate.vetoInsert = false;
    type("?");
    EXPECT_STREQ(f->getString(), "hi!?") << "still attached";
}

TEST_F(TextFieldTest, TheDelegateVetoesAttachDetachAndDelete) {
    Delegate delegate;
    field = CCTextFieldTTF::createWithPlaceHolder("p", "DejaVu Sans", 24);
    field->setDelegate(&delegate);

    delegate.vetoAttach = true;
    // A vetoed attach is reported as false and leaves the field detached.
    EXPECT_FALSE(field->attachWithIME());
    delegate.vetoAttach = false;
    ASSERT_TRUE(field->attachWithIME());

    type("ab\xC3\xA9");
    delegate.vetoDelete = true;
    ime()->dispatchDeleteBackward();
    EXPECT_STREQ(field->getString(), "ab\xC3\xA9");
    // The delegate is given the whole last character, both of its bytes, to approve.
    EXPECT_EQ(delegate.asked.back(), "delete:\xC3\xA9");

    delegate.vetoDetach = true;
    // A vetoed detach reports false, so the field stays attached for TearDown to detach.
    EXPECT_FALSE(field->detachWithIME());
    delegate.vetoDetach = false;
}

TEST_F(TextFieldTest, PlaceholderShowsOnlyWhileNothingIsTyped) {
    CCTextFieldTTF* f = attachedField("first");
    type("x");
    f->setPlaceHolder("second");
    EXPECT_EQ(shown(f), "x");
    EXPECT_STREQ(f->getPlaceHolder(), "second");
    ime()->dispatchDeleteBackward();
    EXPECT_EQ(shown(f), "second");
    // A null placeholder leaves the label empty.
    f->setPlaceHolder(nullptr);
    EXPECT_EQ(shown(f), "");

    CCTextFieldTTF* boxed = CCTextFieldTTF::createWithPlaceHolder("box", CCSize(200, 40),
                                                                  kCCTextAlignmentRight, "DejaVu Sans", 20);
    ASSERT_NE(boxed, nullptr);
    EXPECT_STREQ(boxed->getString(), "");
    EXPECT_EQ(shown(boxed), "box");
    EXPECT_EQ(boxed->getHorizontalAlignment(), kCCTextAlignmentRight);

    // The initialiser sets its placeholder through setString, so it is typed text as well.
    auto* initialised = new CCTextFieldTTF();
    ASSERT_TRUE(initialised->initWithPlaceHolder("typed", "DejaVu Sans", 20));
    EXPECT_STREQ(initialised->getString(), "typed");
    EXPECT_STREQ(initialised->getPlaceHolder(), "typed");
    initialised->release();
}

// Brightest red over the field's area on screen.
int brightestRed(CCNode* node) {
    // Reads from the framebuffer origin over the content size. This covers the field only because
    // it is drawn with anchor zero at position zero.
    const CCSize size = node->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4));
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int brightest = 0;
    // Only the red byte of each RGBA pixel is considered.
    for (size_t i = 0; i < pixels.size(); i += 4) brightest = std::max<int>(brightest, pixels[i]);
    return brightest;
}

TEST_F(TextFieldTest, PlaceholderIsDrawnInItsColourAndTheDelegateMayDrawInstead) {
    field = CCTextFieldTTF::createWithPlaceHolder("MMMM", "DejaVu Sans", 48);
    ASSERT_NE(field, nullptr);
    field->setAnchorPoint(CCPointZero);
    field->setColor(ccc3(255, 255, 255));

    field->visit();
    const int placeholderRed = brightestRed(field);
    // The placeholder is drawn at about half red, near 127, even though the field's colour is
    // white.
    EXPECT_NEAR(placeholderRed, 127, 3);
    EXPECT_EQ(field->getColor().r, 255) << "the field's own colour comes back after the draw";

    glClear(GL_COLOR_BUFFER_BIT);
    field->setString("MMMM");
    field->visit();
    // Typed text is drawn in the field's own white colour.
    EXPECT_GT(brightestRed(field), 240);

    Delegate delegate;
    delegate.vetoDraw = true;
    field->setDelegate(&delegate);
    glClear(GL_COLOR_BUFFER_BIT);
    field->visit();
    // A delegate whose onDraw returns true stops the field's own drawing, leaving the buffer
    // cleared.
    EXPECT_EQ(brightestRed(field), 0);
    // The delegate is cleared before the stack-held object goes out of scope.
    field->setDelegate(nullptr);
}

}  // namespace
