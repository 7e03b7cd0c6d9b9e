// Value controls: slider, stepper, potentiometer and switch driven through the touch dispatcher;
// clamping, stepping and wrapping tables; cancelled touches.
#include <gtest/gtest.h>

#include "ControlTest.h"
#include "controls/CCControlPotentiometer.h"
#include "controls/CCControlSlider.h"
#include "controls/CCControlStepper.h"
#include "controls/CCControlSwitch.h"
#include "controls/CCControlSwitchSprite.h"
#include "labels/CCLabelTTF.h"
#include "scene/CCProgressTimer.h"

namespace control_test {
namespace {

class ValueControlTest : public ControlTest {
protected:
    // A 200-point bar with a 20 x 30 thumb, its box at x 400..600, y 300..330.
    CCControlSlider* makeSlider() {
        CCControlSlider* slider =
            CCControlSlider::create(solidSprite(200, 20), solidSprite(200, 20), solidSprite(20, 30));
        slider->setAnchorPoint(CCPoint(0, 0));
        slider->setPosition(CCPoint(400, 300));
        return slider;
    }
    // Minus half x 400..440, plus half x 440..480, y 300..330.
    CCControlStepper* makeStepper() {
        CCControlStepper* stepper = CCControlStepper::create(solidSprite(40, 30), solidSprite(40, 30));
        stepper->setAnchorPoint(CCPoint(0, 0));
        stepper->setPosition(CCPoint(400, 300));
        return stepper;
    }
    // A 100 x 100 dial whose centre is at (450, 250) in the scene.
    CCControlPotentiometer* makeDial() {
        tarra::CCProgressTimer* progress = tarra::CCProgressTimer::create(solidSprite(100, 100));
        progress->setPosition(CCPoint(50, 50));
        // The dial is made with new and init, then autoreleased, so the test never releases it
        // itself.
        auto* dial = new CCControlPotentiometer();
        EXPECT_TRUE(dial->initWithTrackSprite_ProgressTimer_ThumbSprite(solidSprite(100, 100), progress,
                                                                        solidSprite(10, 40)));
        dial->autorelease();
        dial->setAnchorPoint(CCPoint(0, 0));
        dial->setPosition(CCPoint(400, 200));
        return dial;
    }
    // A 60 x 30 switch centred at (300, 200): box x 270..330.
    CCControlSwitch* makeSwitch() {
        CCControlSwitch* control =
            CCControlSwitch::create(solidSprite(60, 30), solidSprite(60, 30, {0, 255, 0, 255}),
                                    solidSprite(60, 30, {255, 0, 0, 255}), solidSprite(30, 30));
        control->setPosition(CCPoint(300, 200));
        return control;
    }
};

// ---- slider -------------------------------------------------------------------------------------

TEST_F(ValueControlTest, SliderDragsTakeTheValueFromTheBar) {
    struct Case {
        const char* name;
        float minAllowed, maxAllowed;  // negative: keep the defaults
        float beginX, moveX;
        float afterBegin, afterMove;
    };
    // The value is (x - 400) / 200, clamped to 0..1 and then to the allowed range. 500 gives 0.5
    // and 700 clamps to 1. 391 lies within half a thumb left of the bar, so it is still claimed
    // and gives 0, and 450 then gives 0.25. With allowed 0.2..0.8, 400 gives 0.2 and 600 gives
    // 0.8.
    const Case cases[] = {
        {"middle then past the right end", -1, -1, 500, 700, 0.5f, 1.0f},
        {"half a thumb left of the box", -1, -1, 391, 450, 0.0f, 0.25f},
        {"allowed range 0.2..0.8", 0.2f, 0.8f, 400, 600, 0.2f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCControlSlider* slider = makeSlider();
        if (c.minAllowed >= 0) {
            slider->setMinimumAllowedValue(c.minAllowed);
            slider->setMaximumAllowedValue(c.maxAllowed);
        }
        EventRecorder* r = recorder();
        r->watch(slider);
        run(slider);
        began(c.beginX, 315);
        EXPECT_FLOAT_EQ(slider->getValue(), c.afterBegin);
        EXPECT_TRUE(slider->isSelected());
        // y 500 is far above the box, yet the held touch still sets the value from x.
        moved(c.moveX, 500);
        EXPECT_FLOAT_EQ(slider->getValue(), c.afterMove);
        // The thumb's x and the progress sprite's width both equal the value times the 200-point
        // bar: 0.25 gives 50.
        EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), c.afterMove * 200);
        EXPECT_FLOAT_EQ(slider->getProgressSprite()->getTextureRect().size.width, c.afterMove * 200);
        ended(0, 0);
        EXPECT_FLOAT_EQ(slider->getValue(), c.afterMove);
        EXPECT_FALSE(slider->isSelected());
        // Began, moved and ended each send one event of type 256.
        EXPECT_EQ(r->events, (std::vector<CCControlEvent>{256, 256, 256}));
        // Exiting the scene, removing its children and removing the backstop delegate give the
        // next case's run an empty scene.
        scene->onExit();
        scene->removeAllChildrenWithCleanup(true);
        dispatcher->removeDelegate(backstop);
    }
}

TEST_F(ValueControlTest, SliderBoundsClampAndAlwaysReport) {
    CCControlSlider* slider = makeSlider();
    EventRecorder* r = recorder();
    r->watch(slider);
    slider->setValue(0);
    // 3 clamps to the maximum 1, and this call still reports, as does the one before.
    slider->setValue(3);
    EXPECT_FLOAT_EQ(slider->getValue(), 1);
    // A minimum above the maximum raises the maximum to 5 + 1 = 6 and pulls the value up to 5,
    // which is the third event. The allowed minimum follows to 5 while the allowed maximum stays
    // 1.
    slider->setMinimumValue(5);
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 6);
    EXPECT_FLOAT_EQ(slider->getMinimumAllowedValue(), 5);
    EXPECT_FLOAT_EQ(slider->getMaximumAllowedValue(), 1);
    EXPECT_FLOAT_EQ(slider->getValue(), 5);
    EXPECT_EQ(r->events.size(), 3u);
}

TEST_F(ValueControlTest, SliderRefusesTouchesWhenDisabledAndLetsGoOnCancel) {
    CCControlSlider* slider = makeSlider();
    run(slider);
    slider->setEnabled(false);
    // Disabling dims the thumb to opacity 128, and the touch falls through to the backstop.
    EXPECT_EQ(slider->getThumbSprite()->getOpacity(), 128);
    began(500, 315);
    EXPECT_EQ(log, menu_test::Log{"backstop:began"});
    slider->setEnabled(true);
    began(500, 315);
    // Cancelling deselects the slider and restores the thumb's white colour.
    cancelled(500, 315);
    EXPECT_FALSE(slider->isSelected());
    EXPECT_TRUE(tarra::ccc3BEqual(slider->getThumbSprite()->getColor(), tarra::ccWHITE));
}

// ---- stepper ------------------------------------------------------------------------------------

TEST_F(ValueControlTest, StepperValuesClampOrWrap) {
    struct Case {
        bool wraps;
        double start, set;
        double expected;
        bool minusDimmed, plusDimmed;
    };
    // The range is 0..100. Without wrapping, 150 clamps to 100 and dims plus, and -1 clamps to 0
    // and dims minus. With wrapping, -1 becomes 100 and 101 becomes 0, with neither label dimmed.
    // Setting the current value 50 still sends one event.
    const Case cases[] = {
        {false, 0, 150, 100, false, true}, {false, 50, -1, 0, true, false},
        {true, 0, -1, 100, false, false},  {true, 100, 101, 0, false, false},
        {false, 50, 50, 50, false, false},
    };
    const tarra::ccColor3B dimmed = tarra::ccc3(147, 147, 147);
    for (const Case& c : cases) {
        CCControlStepper* stepper = makeStepper();
        stepper->setWraps(c.wraps);
        stepper->setValue(c.start);
        EventRecorder* r = recorder();
        r->watch(stepper);
        stepper->setValue(c.set);
        EXPECT_DOUBLE_EQ(stepper->getValue(), c.expected) << c.wraps << " " << c.start << " " << c.set;
        EXPECT_EQ(r->events.size(), 1u);
        EXPECT_EQ(tarra::ccc3BEqual(stepper->getMinusLabel()->getColor(), dimmed), c.minusDimmed);
        EXPECT_EQ(tarra::ccc3BEqual(stepper->getPlusLabel()->getColor(), dimmed), c.plusDimmed);
    }
}

TEST_F(ValueControlTest, StepperTapsStepOnceAndHoldsRepeat) {
    struct Case {
        const char* name;
        float x;
        float hold;
        bool continuous;
        double expected;
        size_t events;
    };
    // A quick tap steps once. A minus tap at the minimum keeps 0 yet reports once. Holding plus
    // for 2.5 s reaches 7 either way, but only a continuous stepper reports every step; otherwise
    // there is a single event.
    const Case cases[] = {
        {"quick tap on plus", 460, 0.2f, true, 1, 1},
        {"tap on minus at the minimum", 420, 0.0f, true, 0, 1},
        {"plus held 2.5 s", 460, 2.5f, true, 7, 7},
        {"plus held 2.5 s, not continuous", 460, 2.5f, false, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCControlStepper* stepper = makeStepper();
        stepper->setContinuous(c.continuous);
        EventRecorder* r = recorder();
        r->watch(stepper);
        run(stepper);
        // x 460 is on the plus half and x 420 on the minus half.
        began(c.x, 315);
        advance(c.hold, 0.05f);
        ended(c.x, 315);
        EXPECT_DOUBLE_EQ(stepper->getValue(), c.expected);
        EXPECT_EQ(r->events.size(), c.events);
        scene->onExit();
        scene->removeAllChildrenWithCleanup(true);
        dispatcher->removeDelegate(backstop);
    }
}

TEST_F(ValueControlTest, StepperStopsRepeatingWhenTheTouchLeavesOrIsCancelled) {
    CCControlStepper* stepper = makeStepper();
    run(stepper);
    began(460, 315);
    moved(700, 315);
    // With the touch moved off the stepper, a whole second passes with no step.
    advance(1.0f, 0.05f);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 0);
    moved(460, 315);
    advance(0.5f, 0.05f);  // a fresh 0.45 s delay, then one step
    EXPECT_DOUBLE_EQ(stepper->getValue(), 1);
    // The cancel ends the press: no step follows in three seconds and no part stays pressed.
    cancelled(460, 315);
    advance(3.0f, 0.05f);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 1);
    EXPECT_EQ(stepper->getPressedPart(), kCCControlStepperPartNone);
}

// ---- potentiometer ------------------------------------------------------------------------------

TEST_F(ValueControlTest, DialTurnsByTheSweptAngle) {
    struct Case {
        const char* name;
        float start;
        CCPoint from, to;
        float expected;
    };
    // The dial is centred at (450, 250) with radius 50, and a full turn spans the 0..1 range, with
    // clockwise raising it. Top (450, 290) to right (490, 250) is a quarter turn, 0.5 + 0.25 =
    // 0.75, and the reverse gives 0.25. Below the centre, (449, 210) to (451, 210) sweeps about 2
    // / 40 radians anticlockwise across the seam, so the value drops by 0.05 / (2 pi), about
    // 0.008, instead of jumping a turn. From 0.9, a quarter turn clamps at 1.
    const Case cases[] = {
        {"quarter turn clockwise", 0.5f, {450, 290}, {490, 250}, 0.75f},
        {"quarter turn anticlockwise", 0.5f, {490, 250}, {450, 290}, 0.25f},
        {"across the seam below the centre",
         0.5f,
         {449, 210},
         {451, 210},
         0.5f - 2 * 0.25f / 40 / 3.14159265f * 2},
        {"past the maximum", 0.9f, {450, 290}, {490, 250}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCControlPotentiometer* dial = makeDial();
        dial->setValue(c.start);
        run(dial);
        began(c.from.x, c.from.y);
        moved(c.to.x, c.to.y);
        EXPECT_NEAR(dial->getValue(), c.expected, 1e-3);
        // The progress timer shows the value as a percentage, so 0.75 reads 75.
        EXPECT_NEAR(dial->getProgressTimer()->getPercentage(), c.expected * 100, 0.1);
        ended(0, 0);
        EXPECT_FALSE(dial->isSelected());
        scene->onExit();
        scene->removeAllChildrenWithCleanup(true);
        dispatcher->removeDelegate(backstop);
    }
}

TEST_F(ValueControlTest, DialClaimsOnlyInsideItsCircle) {
    CCControlPotentiometer* dial = makeDial();
    run(dial);
    // (405, 205) lies about 63.6 from the centre and (450, 300) exactly 50, so both fall outside
    // the open circle and go to the backstop. Once the dial is disabled, even the centre does.
    began(405, 205);  // corner of the box
    began(450, 300);  // exactly on the radius
    dial->setEnabled(false);
    began(450, 250);
    EXPECT_EQ(log, (menu_test::Log{"backstop:began", "backstop:began", "backstop:began"}));
    EXPECT_EQ(dial->getThumbSprite()->getOpacity(), 128);
}

TEST_F(ValueControlTest, DialBoundSettersMoveTheValueToAnEnd) {
    CCControlPotentiometer* dial = makeDial();
    dial->setValue(0.2f);
    EventRecorder* r = recorder();
    r->watch(dial);
    // With value 0.2 and bounds 0..1, setMinimumValue(0.5) leaves the value at the upper end, 1.
    dial->setMinimumValue(0.5f);
    EXPECT_FLOAT_EQ(dial->getValue(), 1.0f);
    // A maximum of 0.25, below the minimum 0.5, moves the minimum to 0.25 - 1 = -0.75 and takes
    // the value with it, the second event.
    dial->setMaximumValue(0.25f);
    EXPECT_FLOAT_EQ(dial->getMinimumValue(), -0.75f);
    EXPECT_FLOAT_EQ(dial->getValue(), -0.75f);
    EXPECT_EQ(r->events.size(), 2u);
}

// ---- switch -------------------------------------------------------------------------------------

TEST_F(ValueControlTest, SwitchTapsToggleAndDragsSettleWhereTheyEnd) {
    enum Phase { kBegan, kMoved, kEnded, kCancelled };
    struct Case {
        const char* name;
        std::vector<std::pair<Phase, float>> steps;  // x at y 200
        bool on;
    };
    // The switch starts on, since a tap turns it off. Its box is x 270..330 with the middle at
    // 300. A drag ending at 300 leaves it on, and one ending at 299 leaves it off. A cancelled tap
    // also turns it off, and each sequence sends one event.
    const Case cases[] = {
        {"tap", {{kBegan, 300}, {kEnded, 300}}, false},
        {"drag ending at the middle", {{kBegan, 320}, {kMoved, 280}, {kEnded, 300}}, true},
        {"drag ending left of the middle", {{kBegan, 320}, {kMoved, 250}, {kEnded, 299}}, false},
        {"cancelled tap", {{kBegan, 300}, {kCancelled, 300}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCControlSwitch* control = makeSwitch();
        EventRecorder* r = recorder();
        r->watch(control);
        run(control);
        for (const auto& [phase, x] : c.steps) {
            switch (phase) {
                case kBegan:
                    began(x, 200);
                    break;
                case kMoved:
                    moved(x, 200);
                    break;
                case kEnded:
                    ended(x, 200);
                    break;
                case kCancelled:
                    cancelled(x, 200);
                    break;
            }
        }
        EXPECT_EQ(control->isOn(), c.on);
        EXPECT_EQ(r->events, std::vector<CCControlEvent>{256});
        // After 0.3 s the strip has slid to the on or off end that matches the state.
        advance(0.3f);
        CCControlSwitchSprite* strip = control->getSwitchSprite();
        EXPECT_FLOAT_EQ(strip->getSliderXPosition(), c.on ? strip->getOnPosition() : strip->getOffPosition());
        scene->onExit();
        scene->removeAllChildrenWithCleanup(true);
        dispatcher->removeDelegate(backstop);
    }
}

TEST_F(ValueControlTest, SwitchStripStaysBetweenItsEnds) {
    CCControlSwitch* control = makeSwitch();
    CCControlSwitchSprite* strip = control->getSwitchSprite();
    // The off end is the thumb's half width 15 minus the 60-point width, -45, and the on end is 0.
    // Positions set outside -45..0 clamp to those ends.
    EXPECT_FLOAT_EQ(strip->getOffPosition(), 15 - 60);
    strip->setSliderXPosition(100);
    EXPECT_FLOAT_EQ(strip->getSliderXPosition(), 0);
    strip->setSliderXPosition(-100);
    EXPECT_FLOAT_EQ(strip->getSliderXPosition(), -45);
    EventRecorder* r = recorder();
    r->watch(control);
    control->setOn(true);
    control->setOn(true);
    // setOn reports each time, even when the state does not change.
    EXPECT_EQ(r->events.size(), 2u);
}

TEST_F(ValueControlTest, DisabledSwitchIsDimmedAndKeepsItsState) {
    CCControlSwitch* control = makeSwitch();
    run(control);
    control->setEnabled(false);
    // Disabling keeps the state normal and halves the strip's opacity to 128, and touches then
    // fall through to the backstop.
    EXPECT_EQ(control->getState(), CCControlStateNormal);
    EXPECT_EQ(control->getSwitchSprite()->getOpacity(), 128);
    began(300, 200);
    EXPECT_EQ(log, menu_test::Log{"backstop:began"});
}

TEST_F(ValueControlTest, SwitchShowsTheOnImageThroughTheMask) {
    CCControlSwitch* control = makeSwitch();
    control->setPosition(CCPoint(100, 100));
    control->visit();
    // On: the green on image fills the left of the window, the thumb (white) sits at its right end.
    EXPECT_TRUE(pixelNear(80, 100, {0, 255, 0, 255}, 4));
    control->setOn(false);
    control->visit();
    // Off: the strip has moved 45 points left; the red off image shows right of the thumb.
    EXPECT_TRUE(pixelNear(120, 100, {255, 0, 0, 255}, 4));
}

}  // namespace
}  // namespace control_test
