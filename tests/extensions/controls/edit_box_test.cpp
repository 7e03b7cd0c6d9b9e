// Edit box: what reaches the platform implementation and when, keyboard notifications, and the
// Linux text field fed through the IME dispatcher (events, UTF-16 length limit, bad UTF-8,
// return key, leaving and re-entering the scene).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ControlTest.h"
#include "controls/CCEditBox.h"
#include "controls/CCScale9Sprite.h"
#include "controls/linux/CCEditBoxImplLinux.h"
#include "director/CCIMEDispatcher.h"
#include "labels/CCLabelTTF.h"
#include "sprites/CCSpriteFrame.h"

namespace control_test {
namespace {

using Calls = std::vector<std::string>;

// Records the calls the box makes of its implementation.
class RecordingImpl : public CCEditBoxImpl {
public:
    // Every setter that matters appends a string to a Calls vector owned by the test, so that
    // vector must outlive this implementation. getMaxLength, isEditing and getText return fixed
    // values.
    RecordingImpl(CCEditBox* box, Calls* calls) : CCEditBoxImpl(box), m_calls(calls) {}
    bool initWithSize(const CCSize&) override { return true; }
    void setFont(const char* name, int size) override {
        add("font " + std::string(name) + " " + std::to_string(size));
    }
    void setFontColor(const tarra::ccColor3B&) override { add("fontColor"); }
    void setPlaceholderFont(const char* name, int size) override {
        add("placeholderFont " + std::string(name) + " " + std::to_string(size));
    }
    void setPlaceholderFontColor(const tarra::ccColor3B&) override { add("placeholderColor"); }
    void setInputMode(int mode) override { add("inputMode " + std::to_string(mode)); }
    void setInputFlag(int flag) override { add("inputFlag " + std::to_string(flag)); }
    void setMaxLength(int length) override { add("maxLength " + std::to_string(length)); }
    int getMaxLength() override { return -1; }
    void setReturnType(int type) override { add("returnType " + std::to_string(type)); }
    bool isEditing() override { return false; }
    void setText(const char* text) override { add("text " + std::string(text)); }
    const char* getText() override { return fieldText; }
    void setPlaceHolder(const char* text) override { add("placeholder " + std::string(text)); }
    void doAnimationWhenKeyboardMove(float duration, float distance) override {
        add("move " + std::to_string(duration) + " " + std::to_string(distance));
    }
    void openKeyboard() override { add("open"); }
    void closeKeyboard() override { add("close"); }
    void setPosition(const CCPoint&) override {}
    void setVisible(bool visible) override { add(visible ? "show" : "hide"); }
    void setContentSize(const CCSize&) override {}
    void setAnchorPoint(const CCPoint&) override {}
    void visit() override {}
    void onEnter() override { add("enter"); }

    // getText returns this no matter what setText received, so tests can tell when the box reads
    // its text back from the implementation.
    const char* fieldText = "typed";

private:
    void add(const std::string& call) { m_calls->push_back(call); }
    Calls* m_calls;
};

class ProbeBox : public CCEditBox {
public:
    // The implementation made during init is deleted and replaced, so only calls made after record
    // are logged. The box keeps ownership of the new implementation.
    RecordingImpl* record(Calls* calls) {
        delete m_pEditBoxImpl;
        auto* impl = new RecordingImpl(this, calls);
        m_pEditBoxImpl = impl;
        return impl;
    }
};

// Stores delegate callbacks as strings in the order they arrive, with the new text attached to
// each change.
class EventLog : public CCEditBoxDelegate {
public:
    void editBoxEditingDidBegin(CCEditBox*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(CCEditBox*) override { calls.push_back("ended"); }
    void editBoxTextChanged(CCEditBox*, const std::string& text) override {
        calls.push_back("changed " + text);
    }
    void editBoxReturn(CCEditBox*) override { calls.push_back("return"); }
    Calls calls;
};

class EditBoxTest : public ControlTest {
protected:
    static CCScale9Sprite* background() {
        return CCScale9Sprite::createWithSpriteFrame(tarra::CCSpriteFrame::createWithTexture(
            solidTexture(30, 30, {255, 255, 255, 255}), CCRect(0, 0, 30, 30)));
    }
    // A 200 x 40 box centred at (300, 200): x 200..400, y 180..220.
    CCEditBox* makeBox() {
        // Every box from here reports to the fixture's events, which lives as long as the test.
        CCEditBox* box = CCEditBox::create(CCSize(200, 40), background());
        box->setPosition(CCPoint(300, 200));
        box->setDelegate(&events);
        return box;
    }
    ProbeBox* makeProbeBox(Calls* calls) {
        auto* box = new ProbeBox();
        // The box is autoreleased before its implementation is swapped, so init's own calls to the
        // original implementation are not recorded.
        EXPECT_TRUE(box->initWithSizeAndBackgroundSprite(CCSize(200, 40), background()));
        box->autorelease();
        box->record(calls);
        return box;
    }
    // Valid only for boxes from makeBox, because a probe box holds a RecordingImpl instead.
    static CCEditBoxImplLinux* field(CCEditBox* box) {
        return static_cast<CCEditBoxImplLinux*>(box->getImpl());
    }
    static void type(const char* text) {
        // The text goes through the shared dispatcher with its byte length, so it reaches
        // whichever field is attached at that moment, if any.
        tarra::CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text, int(std::strlen(text)));
    }
    EventLog events;
};

TEST_F(EditBoxTest, SettingsReachTheImplementationOnlyThroughTheirSetters) {
    CCEditBox* box = makeBox();
    // Defaults: input mode 6, flag 4, return type 0, font size -1, max length 0 and a placeholder
    // colour with red 166. The implementation reports its own length, -1.
    EXPECT_EQ(box->getInputMode(), 6);
    EXPECT_EQ(box->getInputFlag(), 4);
    EXPECT_EQ(box->getReturnType(), 0);
    EXPECT_EQ(box->getFontSize(), -1);
    EXPECT_EQ(box->getMaxLength(), 0);
    EXPECT_EQ(box->getPlaceholderFontColor().r, 166);
    EXPECT_EQ(box->getImpl()->getMaxLength(), -1);  // the field keeps its own: unlimited

    Calls calls;
    ProbeBox* probe = makeProbeBox(&calls);
    struct Step {
        const char* name;
        void (*apply)(CCEditBox*);
        Calls expected;
    };
    // The steps run in order on one probe, so settings carry over between them. A font call goes
    // out only once both name and size are known: the name alone sends nothing, and the later size
    // sends "font Arial 12". The placeholder font works the same way from the other side. Null
    // texts are not passed on.
    const Step steps[] = {
        {"font name without a size", [](CCEditBox* b) { b->setFontName("Arial"); }, {}},
        {"then a size", [](CCEditBox* b) { b->setFontSize(12); }, {"font Arial 12"}},
        {"placeholder size without a name", [](CCEditBox* b) { b->setPlaceholderFontSize(20); }, {}},
        {"then a placeholder name",
         [](CCEditBox* b) { b->setPlaceholderFontName("Arial"); },
         {"placeholderFont Arial 20"}},
        {"null texts", [](CCEditBox* b) { b->setText(nullptr), b->setPlaceHolder(nullptr); }, {}},
        {"texts", [](CCEditBox* b) { b->setText("a"), b->setPlaceHolder("p"); }, {"text a", "placeholder p"}},
        {"keyboard settings",
         [](CCEditBox* b) { b->setInputMode(1), b->setInputFlag(2), b->setReturnType(3); },
         {"inputMode 1", "inputFlag 2", "returnType 3"}},
        {"length", [](CCEditBox* b) { b->setMaxLength(9); }, {"maxLength 9"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        calls.clear();
        s.apply(probe);
        EXPECT_EQ(calls, s.expected);
    }
    // setReturnType(3) reached the implementation, but the box still reports 0.
    EXPECT_EQ(probe->getReturnType(), 0);     // passed on, not stored
    EXPECT_STREQ(probe->getText(), "typed");  // the field's text, not the last one set
    EXPECT_STREQ(probe->getPlaceHolder(), "p");

    // A fresh probe has no font name, so a size alone produces no call.
    CCEditBox* empty = makeProbeBox(&calls);
    calls.clear();
    empty->setFontSize(14);  // no name yet
    EXPECT_EQ(calls.size(), 0u);
}

TEST_F(EditBoxTest, KeyboardCoveringTheBoxMovesTheViewByTheOverlap) {
    Calls calls;
    ProbeBox* box = makeProbeBox(&calls);
    box->setPosition(CCPoint(300, 200));  // y 180..220
    struct Case {
        const char* name;
        float keyboardTop;
        bool moves;
        float adjust;
    };
    // The box's bottom is at 180, and the adjustment is the keyboard top minus 176 (4 below that
    // bottom). 176 gives 0 and still moves, 200 gives 24, and 170 would be -6, so no move happens.
    const Case cases[] = {
        {"reaches 4 below the box", 176, true, 0},
        {"overlaps by 20", 200, true, 24},
        {"stays below", 170, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        tarra::CCIMEKeyboardNotificationInfo info;
        info.end = CCRect(0, 0, 1136, c.keyboardTop);
        info.duration = 0.25f;
        box->keyboardWillShow(info);
        if (c.moves) {
            // std::to_string prints six decimals, which is where the expected strings come from.
            EXPECT_EQ(calls, Calls{"move 0.250000 " + std::to_string(c.adjust)});
            EXPECT_FLOAT_EQ(box->getAdjustHeight(), c.adjust);
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
    calls.clear();
    tarra::CCIMEKeyboardNotificationInfo info;
    info.duration = 0.5f;
    // The third case did not move, so the stored adjustment is still the 24 from the second case,
    // and hiding moves back by -24.
    box->keyboardWillHide(info);
    EXPECT_EQ(calls, Calls{"move 0.500000 -24.000000"});
}

TEST_F(EditBoxTest, TapOpensTheFieldAndTypedTextArrivesThroughTheIMEDispatcher) {
    CCEditBox* box = makeBox();
    box->setPlaceHolder("name");
    run(box);
    // Before any typing, the field's label shows the placeholder.
    EXPECT_STREQ(field(box)->getLabel()->getString(), "name");
    began(300, 200);
    EXPECT_TRUE(events.calls.empty());  // opens on release inside
    ended(300, 200);
    EXPECT_TRUE(field(box)->isEditing());
    type("ab");
    // The dispatched length counts bytes, so é adds two. The following delete backward removes the
    // whole two-byte character and leaves "abc".
    type("c\xC3\xA9");
    tarra::CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_STREQ(box->getText(), "abc");
    EXPECT_STREQ(field(box)->getLabel()->getString(), "abc");
    // Text before the newline is inserted ("changed abcd"). The newline then ends editing with
    // "ended" and then "return", and the rest is dropped.
    type("d\nignored");
    EXPECT_FALSE(field(box)->isEditing());
    EXPECT_EQ(events.calls, (Calls{"began", "changed ab", "changed abc\xC3\xA9", "changed abc",
                                   "changed abcd", "ended", "return"}));
    type("x");  // no longer attached
    EXPECT_STREQ(box->getText(), "abcd");
}

TEST_F(EditBoxTest, LengthLimitCountsUTF16UnitsAndBadUTF8IsRefused) {
    CCEditBox* box = makeBox();
    // The limit counts UTF-16 units, and an insertion that would pass it is refused whole rather
    // than cut. "abcd" plus "ef" would be 6, and the emoji counts 2, which would also give 6.
    // Invalid UTF-8 is refused before length is checked.
    box->setMaxLength(5);
    box->setText("abcd");
    run(box);
    // touchDownAction starts editing directly, with no touch object needed.
    box->touchDownAction(nullptr, 0);
    struct Case {
        const char* name;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"two past the limit", "ef", "abcd"},
        {"a character outside the BMP counts two", "\xF0\x9F\x98\x80", "abcd"},
        {"a truncated sequence", "\xC3", "abcd"},
        {"an overlong form", "\xC0\xAF", "abcd"},
        {"one fits", "e", "abcde"},
        {"full", "f", "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(c.typed);
        EXPECT_STREQ(box->getText(), c.after);
    }
    // A limit of 0 refuses every insertion, while -1 removes the limit.
    box->setMaxLength(0);
    box->setText("");
    type("a");
    EXPECT_STREQ(box->getText(), "");
    box->setMaxLength(-1);
    type("\xF0\x9F\x98\x80");
    EXPECT_STREQ(box->getText(), "\xF0\x9F\x98\x80");
}

TEST_F(EditBoxTest, FieldFollowsTheBoxAndWorksAgainAfterReentering) {
    CCEditBox* box = makeBox();
    // The frame matches the box's rectangle, x 200..400 and y 180..220. The font size of 26.667
    // matches two thirds of the 40-point height.
    EXPECT_GEOM_EQ(field(box)->getFieldFrame(), CCRect(200, 180, 200, 40));
    EXPECT_NEAR(field(box)->getFieldFontSize(), 26.667f, 1e-3);
    box->setContentSize(CCSize(300, 60));  // the field keeps its creation size
    EXPECT_GEOM_EQ(field(box)->getFieldFrame().size, CCSize(200, 40));
    box->setContentSize(CCSize(200, 40));
    box->setAnchorPoint(CCPoint(0, 0));
    // With anchor (0, 0), the frame's origin moves to the box's position (300, 200).
    EXPECT_GEOM_EQ(field(box)->getFieldFrame().origin, CCPoint(300, 200));

    run(box);
    box->touchDownAction(nullptr, 0);
    ASSERT_TRUE(field(box)->isEditing());
    // Leaving the scene ends editing and sends "ended" and then "return", just as the return key
    // does.
    scene->onExit();  // leaving the scene closes the field
    EXPECT_FALSE(field(box)->isEditing());
    EXPECT_EQ(events.calls, (Calls{"began", "ended", "return"}));
    // After re-entering, the field can open again and receives typed text.
    scene->onEnter();
    box->touchDownAction(nullptr, 0);
    EXPECT_TRUE(field(box)->isEditing());
    type("z");
    EXPECT_STREQ(box->getText(), "z");
}

TEST_F(EditBoxTest, BoxDestroyedWhileEditingFreesTheKeyboardQuietly) {
    CCEditBox* box = makeBox();
    box->retain();
    box->touchDownAction(nullptr, 0);
    ASSERT_TRUE(field(box)->isEditing());
    // The last reference goes while editing is open. Only "began" is logged, so the delegate hears
    // nothing more.
    box->release();
    EXPECT_EQ(events.calls, Calls{"began"});
    type("x");  // nothing is attached any more
    // A new box can attach to the dispatcher and receive text after the old one is gone.
    CCEditBox* other = makeBox();
    other->touchDownAction(nullptr, 0);
    type("y");
    EXPECT_STREQ(other->getText(), "y");
}

TEST_F(EditBoxTest, FieldIsDrawnOverTheBox) {
    CCEditBox* box = makeBox();
    box->setFontColor(tarra::ccc3(255, 0, 0));
    box->setText("WWWW");
    scene->addChild(box);
    scene->visit();
    // The background is white; red text starts 5 points in from the box's top-left corner.
    bool red = false;
    // A region is searched for any strongly red pixel rather than one fixed point, because exact
    // glyph positions are not pinned down.
    for (int x = 205; x < 260 && !red; ++x) {
        for (int y = 190; y < 215 && !red; ++y) {
            const tarra_test::Rgba p = readPixel(x, y);
            red = p.r > 200 && p.g < 80 && p.b < 80;
        }
    }
    EXPECT_TRUE(red);
    // (390, 185) lies inside the box near its bottom-right corner, where the background shows
    // white with no text over it.
    EXPECT_TRUE(pixelNear(390, 185, {255, 255, 255, 255}));
}

}  // namespace
}  // namespace control_test
