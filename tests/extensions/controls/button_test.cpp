// Control button: touch event sequences through the director's touch dispatcher, zoom, states and
// the layout of label and background.
#include <gtest/gtest.h>

#include "ControlTest.h"
#include "base/CCString.h"
#include "controls/CCControlButton.h"
#include "controls/CCScale9Sprite.h"
#include "sprites/CCSpriteFrame.h"

namespace control_test {
namespace {

class ButtonTest : public ControlTest {
protected:
    // A 60 x 20 label on a white nine-slice background, centred at (300, 200): 76 x 24 with the
    // default margins, so its box spans x 262..338 and y 188..212.
    CCControlButton* makeButton() {
        // The label is kept so tests can inspect the string, colour and position the button gives
        // it.
        label = ProbeLabel::make(60, 20, "Go");
        // The background's texture is only 30 x 30. The button stretches the nine-slice to fit the
        // label plus margins, which gives the 76 x 24 box used by the touch cases.
        CCControlButton* button = CCControlButton::create(
            label, CCScale9Sprite::createWithSpriteFrame(tarra::CCSpriteFrame::createWithTexture(
                       solidTexture(30, 30, {255, 255, 255, 255}), CCRect(0, 0, 30, 30))));
        button->setPosition(CCPoint(300, 200));
        return button;
    }
    ProbeLabel* label = nullptr;
};

TEST_F(ButtonTest, TouchSequencesSendTheirEvents) {
    enum Phase { kBegan, kMoved, kEnded, kCancelled };
    struct Step {
        Phase phase;
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<CCControlEvent> events;
    };
    // Events are recorded as bit values. In "moves inside and outside", a move inside gives 2,
    // leaving gives 16, a move while outside gives 4, and ending outside gives 64. A touch that
    // begins outside the box is never claimed, so its end reports nothing. The box's corners count
    // as inside.
    const Case cases[] = {
        {"tap", {{kBegan, 300, 200}, {kEnded, 300, 200}}, {1, 32}},
        {"out and back in",
         {{kBegan, 300, 200}, {kMoved, 300, 300}, {kMoved, 300, 200}, {kEnded, 300, 200}},
         {1, 16, 8, 32}},
        {"moves inside and outside",
         {{kBegan, 300, 200}, {kMoved, 301, 201}, {kMoved, 500, 500}, {kMoved, 500, 400}, {kEnded, 500, 500}},
         {1, 2, 16, 4, 64}},
        {"begins outside", {{kBegan, 10, 10}, {kEnded, 300, 200}}, {}},
        {"cancelled", {{kBegan, 300, 200}, {kCancelled, 300, 200}}, {1, 128}},
        {"edge of the box", {{kBegan, 262, 188}, {kEnded, 338, 212}}, {1, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCControlButton* button = makeButton();
        EventRecorder* r = recorder();
        r->watch(button);
        run(button);
        for (const Step& s : c.steps) {
            switch (s.phase) {
                case kBegan:
                    began(s.x, s.y);
                    break;
                case kMoved:
                    moved(s.x, s.y);
                    break;
                case kEnded:
                    ended(s.x, s.y);
                    break;
                case kCancelled:
                    cancelled(s.x, s.y);
                    break;
            }
        }
        EXPECT_EQ(r->events, c.events);
        EXPECT_FALSE(button->isPushed());
        EXPECT_EQ(button->getState(), CCControlStateNormal);
        // Each case empties the scene and unregisters the backstop, so the next case's run()
        // starts from the same dispatcher state.
        scene->onExit();
        scene->removeAllChildrenWithCleanup(true);
        dispatcher->removeDelegate(backstop);
    }
}

TEST_F(ButtonTest, PressZoomsInAndReleaseZoomsBack) {
    CCControlButton* button = makeButton();
    run(button);
    began(300, 200);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getState(), CCControlStateHighlighted);
    // advance lets the zoom action finish, so the scale reads its final value of 1.1 and, after
    // release, 1.0.
    advance(0.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    ended(300, 200);
    advance(0.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    button->setZoomOnTouchDown(false);
    began(300, 200);
    // With zoom off, pressing starts no action at all.
    EXPECT_EQ(button->numberOfRunningActions(), 0u);
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsClaimNothing) {
    CCControlButton* button = makeButton();
    tarra::CCNode* parent = tarra::CCNode::create();
    parent->addChild(button);
    EventRecorder* r = recorder();
    r->watch(button);
    run(parent);
    // A disabled button and a button whose parent is hidden both leave the touch to the backstop,
    // which logs one "began" for each attempt.
    button->setEnabled(false);
    began(300, 200);
    button->setEnabled(true);
    parent->setVisible(false);
    began(300, 200);
    EXPECT_TRUE(r->events.empty());
    EXPECT_EQ(log, (menu_test::Log{"backstop:began", "backstop:began"}));
}

TEST_F(ButtonTest, EndingAlwaysReportsAndLeavesTheStateNormal) {
    CCControlButton* button = makeButton();
    EventRecorder* r = recorder();
    r->watch(button);
    run(button);
    began(300, 200);
    button->setSelected(true);
    moved(300, 201);  // selected: only unhighlights
    EXPECT_FALSE(button->isHighlighted());
    // Disabling the button before release does not suppress the final event: the ending still
    // reports 32 and resets the state to normal.
    button->setEnabled(false);
    ended(300, 200);
    EXPECT_EQ(r->events, (std::vector<CCControlEvent>{1, 32}));
    EXPECT_EQ(button->getState(), CCControlStateNormal);
}

TEST_F(ButtonTest, BackgroundFollowsLabelMarginsAndPreferredSize) {
    struct Case {
        const char* name;
        int marginH, marginV;
        CCSize preferred;
        CCSize background;
    };
    // Without a preferred size, the background is the label plus twice each margin: 60 + 2 × 8 =
    // 76 and 20 + 2 × 2 = 24, or 80 x 28 with margins of 10 and 4. A height-only preference gives
    // 60 x 40, not the label width plus margins. In every case the label sits at the background's
    // centre.
    const Case cases[] = {
        {"default margins", 8, 2, CCSize(0, 0), CCSize(76, 24)},
        {"wider margins", 10, 4, CCSize(0, 0), CCSize(80, 28)},
        {"preferred size", 8, 2, CCSize(100, 40), CCSize(100, 40)},
        {"preferred height only", 8, 2, CCSize(0, 40), CCSize(60, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCControlButton* button = makeButton();
        button->setMargins(c.marginH, c.marginV);
        button->setPreferredSize(c.preferred);
        // The background follows the label only when both preferred dimensions are zero.
        EXPECT_EQ(button->doesAdjustBackgroundImage(), c.preferred.width == 0 && c.preferred.height == 0);
        EXPECT_GEOM_EQ(button->getBackgroundSprite()->getContentSize(), c.background);
        EXPECT_GEOM_EQ(button->getContentSize(), c.background);
        EXPECT_GEOM_EQ(label->getPosition(), CCPoint(c.background.width / 2, c.background.height / 2));
    }
}

TEST_F(ButtonTest, PerStateTitlesFallBackToNormal) {
    CCControlButton* button = makeButton();
    run(button);
    button->setTitleForState(tarra::CCString::create("Pressed"), CCControlStateHighlighted);
    button->setTitleColorForState(tarra::ccc3(1, 2, 3), CCControlStateHighlighted);
    EXPECT_STREQ(label->getString(), "Go");
    began(300, 200);
    EXPECT_STREQ(label->getString(), "Pressed");
    EXPECT_TRUE(tarra::ccc3BEqual(label->getColor(), tarra::ccc3(1, 2, 3)));
    // Clearing the highlighted title makes the pressed button show the normal title again, and a
    // state with no title of its own (disabled) also reports the normal one.
    button->setTitleForState(nullptr, CCControlStateHighlighted);
    EXPECT_STREQ(label->getString(), "Go");
    EXPECT_STREQ(button->getTitleForState(CCControlStateDisabled)->getCString(), "Go");
    // The button was built around a ProbeLabel, and its normal state reports an empty font name.
    EXPECT_STREQ(button->getTitleTTFForState(CCControlStateNormal), "");
}

TEST_F(ButtonTest, DefaultButtonsUseTheirFonts) {
    // The two factory functions give different default title fonts and sizes.
    CCControlButton* plain = CCControlButton::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->getTitleTTFForState(CCControlStateNormal), "Helvetica");
    EXPECT_FLOAT_EQ(plain->getTitleTTFSizeForState(CCControlStateNormal), 12);
    CCControlButton* withBackground = CCControlButton::create(CCScale9Sprite::create());
    EXPECT_STREQ(withBackground->getTitleTTFForState(CCControlStateNormal), "Arial");
    EXPECT_FLOAT_EQ(withBackground->getTitleTTFSizeForState(CCControlStateNormal), 30);
}

}  // namespace
}  // namespace control_test
