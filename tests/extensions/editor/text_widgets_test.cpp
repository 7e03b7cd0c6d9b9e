// Text labels and the text field: fitting to the text, touch zoom, character maps and bitmap fonts
// that arrive late, maximum length in whole characters, password masks and polled input events.
#include <gtest/gtest.h>

#include <cstring>

#include "WidgetTest.h"
#include "editor/UICCLabelAtlas.h"
#include "editor/UICCTextField.h"
#include "editor/UILabel.h"
#include "editor/UILabelAtlas.h"
#include "editor/UILabelBMFont.h"
#include "editor/UITextField.h"
#include "labels/CCLabelBMFont.h"
#include "labels/CCLabelTTF.h"

namespace widget_test {
namespace {

using LabelTest = WidgetTest;
using TextFieldTest = WidgetTest;

// Ignore size is on for a new label, so the widget size tracks the renderer's content size at
// scale 1. Once it is off, a set size stretches the renderer: twice the text width and three times
// its height give scales 2 and 3.
TEST_F(LabelTest, IgnoreSizeFollowsTheTextAndOtherwiseStretchesIt) {
    UILabel* label = UILabel::create();
    EXPECT_STREQ(label->getStringValue(), "");
    auto* ttf = static_cast<tarra::CCLabelTTF*>(label->getRenderer());
    EXPECT_STREQ(ttf->getFontName(), "Helvetica");
    label->setText("Hello");
    EXPECT_GT(ttf->getContentSize().width, 0);
    EXPECT_GEOM_EQ(label->getSize(), ttf->getContentSize());
    EXPECT_GEOM_EQ(scaleOf(ttf), CCPoint(1, 1));
    EXPECT_EQ(label->getStringLength(), 5);

    // A null text is dropped and "Hello" stays, while the empty string set at the end is accepted.
    label->setText(nullptr);
    EXPECT_STREQ(label->getStringValue(), "Hello");
    const CCSize text = ttf->getContentSize();
    label->setIgnoreSize(false);
    label->setSize(CCSize(text.width * 2, text.height * 3));
    EXPECT_NEAR(ttf->getScaleX(), 2, 1e-4);
    EXPECT_NEAR(ttf->getScaleY(), 3, 1e-4);
    label->setText("");
    EXPECT_STREQ(label->getStringValue(), "");
}

// A press adds 0.5 to the scale that is current when the touch begins: 2 becomes 2.5 while pressed
// and returns to 2 on release. After setScale(3), a press and release end at 3, so the normal
// scale follows the latest setScale.
TEST_F(LabelTest, TouchZoomAddsHalfToTheNormalScales) {
    UILabel* label = UILabel::create();
    label->setScale(2);
    label->setTouchScaleChangeEnabled(true);
    label->onTouchBegan(label->getWorldPosition());
    EXPECT_FLOAT_EQ(label->getContainerNode()->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(label->getContainerNode()->getScaleY(), 2.5f);
    label->onTouchEnded(label->getWorldPosition());
    EXPECT_FLOAT_EQ(label->getContainerNode()->getScaleX(), 2);
    label->setScale(3);
    label->onTouchBegan(label->getWorldPosition());
    label->onTouchEnded(label->getWorldPosition());
    EXPECT_FLOAT_EQ(label->getContainerNode()->getScaleY(), 3);
}

// The copy's renderer gets the stored font name, which differs from the default a fresh label's
// renderer reports in the first test. The font size and text are carried over too.
TEST_F(LabelTest, CloneAppliesTheStoredFontName) {
    UILabel* label = UILabel::create();
    label->setText("abc");
    label->setFontSize(30);
    auto* copy = dynamic_cast<UILabel*>(label->clone());
    ASSERT_NE(copy, nullptr);
    auto* ttf = static_cast<tarra::CCLabelTTF*>(copy->getRenderer());
    EXPECT_STREQ(ttf->getFontName(), "Thonburi");
    EXPECT_FLOAT_EQ(ttf->getFontSize(), 30);
    EXPECT_STREQ(copy->getStringValue(), "abc");
}

// The text is kept, but no character map is built, even after the scene has been drawn once.
TEST_F(LabelTest, AtlasLabelWithoutCharacterMapIsInert) {
    UILabelAtlas* label = UILabelAtlas::create();
    label->setStringValue("123");
    run(label->getContainerNode());
    tarra::CCDirector::sharedDirector()->drawScene();
    EXPECT_FALSE(static_cast<UICCLabelAtlas*>(label->getRenderer())->hasCharMap());

    // Cells without area from a widget file are not handed to the character map.
    label->setProperty("12", fixture("sprites/digits.png").c_str(), 0, 8, ".");
    EXPECT_FALSE(static_cast<UICCLabelAtlas*>(label->getRenderer())->hasCharMap());
    // A negative cell width is refused in the same way as a zero one.
    label->setProperty("12", fixture("sprites/digits.png").c_str(), -8, 8, ".");
    EXPECT_FALSE(static_cast<UICCLabelAtlas*>(label->getRenderer())->hasCharMap());
    // Null texts are refused.
    label->setProperty(nullptr, nullptr, 8, 8, nullptr);
    label->setStringValue(nullptr);
    EXPECT_FALSE(static_cast<UICCLabelAtlas*>(label->getRenderer())->hasCharMap());
}

// Size is the text length times the cell size: four 8x8 cells give 32x8 and two give 16x8.
TEST_F(LabelTest, AtlasLabelSizesToItsCellsAndTakesItsParentsOpacity) {
    UILabelAtlas* label = UILabelAtlas::create();
    label->setProperty("1234", fixture("sprites/digits.png").c_str(), 8, 8, ".");
    EXPECT_STREQ(label->getStringValue(), "1234");
    EXPECT_GEOM_EQ(label->getSize(), CCSize(32, 8));
    label->setStringValue("12");
    EXPECT_GEOM_EQ(label->getSize(), CCSize(16, 8));
    // Opacity set on the widget reaches the atlas renderer unchanged.
    label->setOpacity(128);
    EXPECT_EQ(static_cast<UICCLabelAtlas*>(label->getRenderer())->getOpacity(), 128);

    // An empty start map uses character code 0 for the first cell.
    UILabelAtlas* zero = UILabelAtlas::create();
    zero->setProperty("", fixture("sprites/digits.png").c_str(), 8, 8, "");
    EXPECT_TRUE(static_cast<UICCLabelAtlas*>(zero->getRenderer())->hasCharMap());
}

// Text set before any font file is stored but lays out to a zero size. Loading the font then lays
// it out, and a clone reports the same size.
TEST_F(LabelTest, BitmapFontTextWaitsForTheFontFile) {
    UILabelBMFont* label = UILabelBMFont::create();
    label->setText("AB");
    EXPECT_STREQ(label->getStringValue(), "AB");
    EXPECT_GEOM_EQ(label->getSize(), CCSize(0, 0));
    label->setFntFile(fixture("labels/test.fnt").c_str());
    EXPECT_GT(label->getSize().width, 0);
    EXPECT_STREQ(dynamic_cast<tarra::CCLabelBMFont*>(label->getRenderer())->getString(), "AB");
    auto* copy = dynamic_cast<UILabelBMFont*>(label->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_GEOM_EQ(copy->getSize(), label->getSize());
}

// A text field whose renderer has entered, so that it is its own delegate.
class TextFieldFixture : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        field = UITextField::create();
        // The fixture holds its own reference to the field; TearDown gives it back with release.
        field->retain();
        renderer = static_cast<UICCTextField*>(field->getRenderer());
        renderer->onEnter();
    }
    // Undoes SetUp in reverse: the renderer leaves first and updates stop before the fixture's
    // reference is released.
    void TearDown() override {
        renderer->onExit();
        field->setUpdateEnabled(false);
        field->release();
        WidgetTest::TearDown();
    }
    UITextField* field = nullptr;
    UICCTextField* renderer = nullptr;
};

// With a limit of 5, "abcd" and then "e" fill the field and "f" is refused. The insert flag,
// cleared just before, reads true again after the refused insert.
TEST_F(TextFieldFixture, MaxLengthAdmitsWholeCharactersUpToTheRoomLeft) {
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    renderer->insertText("abcd", 4);
    renderer->insertText("e", 1);
    EXPECT_STREQ(field->getStringValue(), "abcde");
    renderer->setInsertText(false);
    renderer->insertText("f", 1);
    EXPECT_STREQ(field->getStringValue(), "abcde");
    EXPECT_TRUE(renderer->getInsertText());

    struct Case {
        int max;
        const char* start;
        const char* insert;
        const char* result;
    };
    // Each case sets a start text and a limit, then inserts. "ab" plus "cdefgh" under a limit of 5
    // keeps three more characters. In the escaped cases the limit counts whole escaped groups,
    // never single bytes: a limit of 2 keeps six of nine bytes. A limit of 0 admits nothing.
    for (Case c : {Case{5, "ab", "cdefgh", "abcde"},
                   Case{2, "", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"},
                   Case{3, "a", "\xC3\xA9\xC3\xA9\xC3\xA9", "a\xC3\xA9\xC3\xA9"}, Case{0, "", "x", ""}}) {
        field->setText(c.start);
        field->setMaxLength(c.max);
        renderer->insertText(c.insert, int(std::strlen(c.insert)));
        EXPECT_STREQ(field->getStringValue(), c.result) << c.insert;
    }
    // A negative limit is stored as 0.
    field->setMaxLength(-4);
    EXPECT_EQ(field->getMaxLength(), 0);
}

// Events wait in the renderer until update delivers them. The order is fixed by kind: attach,
// detach, insert, delete, whatever order they happened in. Each kind calls its own callback first,
// then the general listener with codes 0 to 3. A second update finds nothing left to send.
TEST_F(TextFieldFixture, ReturnDetachesWithoutInsertingAndEventsArriveInOrderOnUpdate) {
    Recorder* rec = recorder();
    field->addEventListener(rec, textfieldeventselector(Recorder::onText));
    field->addAttachWithIMEEvent(rec, static_cast<SEL_TextFieldSingleEvent>(&Recorder::onAttach));
    field->addDetachWithIMEEvent(rec, static_cast<SEL_TextFieldSingleEvent>(&Recorder::onDetach));
    field->addInsertTextEvent(rec, static_cast<SEL_TextFieldSingleEvent>(&Recorder::onInsert));
    field->addDeleteBackwardEvent(rec, static_cast<SEL_TextFieldSingleEvent>(&Recorder::onDelete));

    // Deleting from empty text leaves the delete flag false, so this call queues no delete event.
    renderer->deleteBackward();
    EXPECT_FALSE(renderer->getDeleteBackward());
    field->attachWithIME();
    renderer->insertText("hi", 2);
    renderer->deleteBackward();
    // The newline detaches and is not added; "hi" with one character deleted leaves "h".
    renderer->insertText("\n", 1);
    EXPECT_STREQ(field->getStringValue(), "h");
    field->update(0);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"attach", "text:0", "detach", "text:1", "insert", "text:2",
                                                  "delete", "text:3"}));
    rec->log.clear();
    field->update(0);
    EXPECT_TRUE(rec->log.empty());
}

TEST_F(TextFieldFixture, PasswordMaskHasOneStyleCharacterPerByte) {
    field->setPasswordEnabled(true);
    renderer->insertText("\xC3\xA9", 2);
    // The qualified call skips any override in the renderer and reads the text the label actually
    // shows.
    EXPECT_STREQ(static_cast<tarra::CCLabelTTF*>(renderer)->tarra::CCLabelTTF::getString(), "**");
    EXPECT_STREQ(field->getStringValue(), "\xC3\xA9");

    // Each of these style texts is refused, and the default "*" stays.
    for (const char* refused : {"ab", " ", "", "\xC3"}) {
        field->setPasswordStyleText(refused);
        EXPECT_STREQ(renderer->getPasswordStyleText(), "*") << refused;
    }
    // An accepted style is used for text set afterwards: three characters show as three "#".
    field->setPasswordStyleText("#");
    field->setText("abc");
    EXPECT_STREQ(static_cast<tarra::CCLabelTTF*>(renderer)->tarra::CCLabelTTF::getString(), "###");
}

TEST_F(TextFieldFixture, CloneCopiesTextLimitsPasswordAndPendingFlags) {
    field->setText("abc");
    field->setPlaceHolder("name");
    field->setMaxLengthEnabled(true);
    field->setMaxLength(7);
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("#");
    // The pending insert flag is one of the values the clone copies, as checked below.
    renderer->setInsertText(true);
    auto* copy = dynamic_cast<UITextField*>(field->clone());
    ASSERT_NE(copy, nullptr);
    auto* other = static_cast<UICCTextField*>(copy->getRenderer());
    EXPECT_STREQ(copy->getStringValue(), "abc");
    EXPECT_STREQ(other->getPlaceHolder(), "name");
    EXPECT_EQ(copy->getMaxLength(), 7);
    EXPECT_TRUE(copy->isPasswordEnabled());
    EXPECT_STREQ(other->getPasswordStyleText(), "#");
    EXPECT_TRUE(other->getInsertText());
    // The copy is not held by the fixture, so its updates are switched off here, as TearDown does
    // for the fixture's field.
    copy->setUpdateEnabled(false);
}

}  // namespace
}  // namespace widget_test
