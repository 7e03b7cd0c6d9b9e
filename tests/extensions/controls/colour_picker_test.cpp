// Colour picker built from the generated sheet in resources/extensions: start state, hue ring and
// saturation/brightness picks through the touch dispatcher, setColor, disabling, a missing sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "ControlTest.h"
#include "controls/CCControlColourPicker.h"
#include "controls/CCControlHuePicker.h"
#include "controls/CCControlSaturationBrightnessPicker.h"
#include "platform/CCFileUtils.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"

namespace control_test {
namespace {

// (568, 320) is half of the 1136 x 640 view, so the picker is centred on the screen.
constexpr float kX = 568, kY = 320;  // the picker's position: its panel's centre

class ColourPickerTest : public ControlTest {
protected:
    // The resources directory is added to the search paths so the picker's sprite sheet can be
    // found. TearDown restores the saved paths and empties the frame cache, so no later test
    // inherits the frames.
    void SetUp() override {
        ControlTest::SetUp();
        savedPaths = tarra::CCFileUtils::sharedFileUtils()->getSearchPaths();
        tarra::CCFileUtils::sharedFileUtils()->addSearchPath(TARRA_FIXTURES_DIR "/../../resources");
    }
    void TearDown() override {
        tarra::CCFileUtils::sharedFileUtils()->setSearchPaths(savedPaths);
        tarra::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        ControlTest::TearDown();
    }
    CCControlColourPicker* makePicker() {
        CCControlColourPicker* picker = CCControlColourPicker::create();
        picker->setPosition(CCPoint(kX, kY));
        return picker;
    }
    // A touch at a point of the picker's own space.
    void tap(float x, float y) { began(kX + x, kY + y); }

    std::vector<std::string> savedPaths;
};

// Ring and square positions below are in the picker's own space.
TEST_F(ColourPickerTest, StartsAtHueZeroWithTheSquareKnobBottomRight) {
    CCControlColourPicker* picker = makePicker();
    ASSERT_NE(picker->getHuePicker(), nullptr);
    ASSERT_NE(picker->getcolourPicker(), nullptr);
    EXPECT_GEOM_EQ(picker->getContentSize(), CCSize(216, 196));
    CCControlHuePicker* ring = picker->getHuePicker();
    CCControlSaturationBrightnessPicker* square = picker->getcolourPicker();
    EXPECT_GEOM_EQ(ring->getStartPos(), CCPoint(-100, -90));
    EXPECT_GEOM_EQ(square->getStartPos(), CCPoint(-80, -70));
    // The ring's knob sits 75 points from (-10, 0). At hue 0 it lies straight to the left, at
    // (-85, 0).
    EXPECT_NEAR(ring->getSlider()->getPositionX(), -85, 1e-4);  // hue 0: left of the ring
    EXPECT_NEAR(ring->getSlider()->getPositionY(), 0, 1e-4);
    EXPECT_GEOM_EQ(square->getSlider()->getPosition(), CCPoint(25, -35));
    // The knob's x is clamped one point inside the box, so saturation never reaches 0.
    EXPECT_NEAR(square->getSaturation(), 1.0f / 70, 1e-6);
    EXPECT_FLOAT_EQ(square->getBrightness(), 0.0f);
    // At hue 0 the square's background is tinted pure red.
    const tarra::ccColor3B tint = square->getBackground()->getColor();
    EXPECT_EQ(tint.r, 255);
    EXPECT_EQ(tint.g, 0);
    EXPECT_EQ(tint.b, 0);
}

TEST_F(ColourPickerTest, RingClaimsOnlyItsBandAndTakesTheHueFromTheAngle) {
    struct Case {
        const char* name;
        float x, y;
        bool claimed;
        float hue;
        CCPoint knob;
    };
    // The ring is centred at (-10, 0). A point exactly 80 away is not claimed, while one at 79 is.
    // Angles map to hue going clockwise from the left: the top is 270 and the bottom is 90. Just
    // inside the left edge, the hue reads 360 rather than 0.
    const Case cases[] = {
        {"outer edge, distance 80", -90, 0, false, 0, CCPoint(-85, 0)},
        {"just inside the outer edge", -89, 0, true, 360, CCPoint(-85, 0)},
        {"top of the ring", -10, 75, true, 270, CCPoint(-10, 75)},
        {"bottom of the ring", -10, -75, true, 90, CCPoint(-10, -75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCControlColourPicker* picker = makePicker();
        EventRecorder* r = recorder();
        r->watch(picker);
        run(picker);
        // The log is cleared after run(), so it stays empty only when the picker claims the tap;
        // otherwise the backstop logs it.
        log.clear();
        tap(c.x, c.y);
        EXPECT_EQ(log.empty(), c.claimed);
        EXPECT_NEAR(picker->getHuePicker()->getHue(), c.hue, 1e-3);
        EXPECT_NEAR(picker->getHuePicker()->getSlider()->getPositionX(), c.knob.x, 1e-3);
        EXPECT_NEAR(picker->getHuePicker()->getSlider()->getPositionY(), c.knob.y, 1e-3);
        EXPECT_EQ(r->events.size(), c.claimed ? 1u : 0u);
        // Releasing the touch before teardown keeps a claimed touch from leaking into the next
        // case.
        ended(0, 0);
        scene->onExit();
        scene->removeAllChildrenWithCleanup(true);
        dispatcher->removeDelegate(backstop);
    }
}

TEST_F(ColourPickerTest, RingInnerEdgeAndHoleAreNotClaimed) {
    tarra::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
        "extensions/CCControlColourPickerSpriteSheet.plist");
    // The ring is built alone, with the picker's start position, inside a holder placed at the
    // picker's position, so tap() offsets land where they would on the full picker.
    CCControlHuePicker* ring = CCControlHuePicker::create(tarra::CCNode::create(), CCPoint(-100, -90));
    ring->setPosition(CCPoint(0, 0));
    tarra::CCNode* holder = tarra::CCNode::create();
    holder->setPosition(CCPoint(kX, kY));
    holder->addChild(ring);
    run(holder);
    // Taps at 59 and 0 points from the ring's centre fall through to the backstop.
    for (float x : {-69.0f, -10.0f}) {
        log.clear();
        tap(x, 0);
        EXPECT_EQ(log, menu_test::Log{"backstop:began"}) << x;
        ended(0, 0);
    }
}

TEST_F(ColourPickerTest, SquarePicksSaturationAndBrightnessInsideItsCircle) {
    CCControlColourPicker* picker = makePicker();
    EventRecorder* r = recorder();
    r->watch(picker);
    run(picker);
    CCControlSaturationBrightnessPicker* square = picker->getcolourPicker();

    tap(-10, 0);  // the centre of the box (x -45..24, y -35..35)
    EXPECT_FLOAT_EQ(square->getSaturation(), 0.5f);
    EXPECT_FLOAT_EQ(square->getBrightness(), 0.5f);
    const tarra::ccColor3B colour = picker->getColor();
    EXPECT_EQ(colour.r, 127);  // hue 0: 255 * 0.5 and 255 * 0.25, truncated
    EXPECT_EQ(colour.g, 63);
    EXPECT_EQ(colour.b, 63);
    EXPECT_EQ(r->events.size(), 1u);

    // The knob follows the touch to (55, 0), but the saturation is clamped as at start, to 1/70.
    moved(kX + 55, kY);  // far right, inside the circle: clamped into the box
    EXPECT_NEAR(square->getSaturation(), 1.0f / 70, 1e-6);
    EXPECT_GEOM_EQ(square->getSlider()->getPosition(), CCPoint(55, 0));
    moved(kX - 10, kY + 65);  // top: brightness exactly 1
    EXPECT_FLOAT_EQ(square->getBrightness(), 1.0f);
    // A move outside the square's circle changes nothing. The knob stays where the previous move
    // left it, and the three events are the tap plus the two accepted moves.
    moved(kX + 200, kY + 200);  // outside the circle: nothing changes
    EXPECT_GEOM_EQ(square->getSlider()->getPosition(), CCPoint(-10, 65));
    EXPECT_EQ(r->events.size(), 3u);
    ended(0, 0);
}

TEST_F(ColourPickerTest, SetColorMovesBothKnobsWithoutEvents) {
    CCControlColourPicker* picker = makePicker();
    EventRecorder* r = recorder();
    r->watch(picker);
    // setColor works without the picker being run. Green means hue 120, so the ring knob sits at
    // -60 degrees on the radius-75 circle around (-10, 0). Full saturation and brightness put the
    // square's knob at the box's top-left corner, (-45, 35).
    picker->setColor(tarra::ccc3(0, 255, 0));
    EXPECT_NEAR(picker->getHuePicker()->getHue(), 120, 1e-3);
    const CCPoint knob = picker->getHuePicker()->getSlider()->getPosition();
    EXPECT_NEAR(knob.x, -10 + 75 * std::cos(-M_PI / 3), 1e-3);
    EXPECT_NEAR(knob.y, 75 * std::sin(-M_PI / 3), 1e-3);
    CCControlSaturationBrightnessPicker* square = picker->getcolourPicker();
    EXPECT_GEOM_EQ(square->getSlider()->getPosition(), CCPoint(-45, 35));
    EXPECT_FLOAT_EQ(square->getSaturation(), 1.0f);
    EXPECT_FLOAT_EQ(square->getBrightness(), 1.0f);
    EXPECT_EQ(square->getBackground()->getColor().g, 255);
    EXPECT_EQ(square->getBackground()->getColor().r, 0);
    EXPECT_EQ(picker->getColor().g, 255);
    EXPECT_TRUE(r->events.empty());
}

TEST_F(ColourPickerTest, DisablingDimsBothKnobsAndRefusesTouches) {
    CCControlColourPicker* picker = makePicker();
    run(picker);
    // Disabling the picker reaches both child pickers, which dim their knobs to 128. Re-enabling
    // restores 255.
    picker->setEnabled(false);
    EXPECT_FALSE(picker->getHuePicker()->isEnabled());
    EXPECT_FALSE(picker->getcolourPicker()->isEnabled());
    EXPECT_EQ(picker->getHuePicker()->getSlider()->getOpacity(), 128);
    EXPECT_EQ(picker->getcolourPicker()->getSlider()->getOpacity(), 128);
    tap(-10, 0);
    EXPECT_EQ(log, menu_test::Log{"backstop:began"});
    ended(0, 0);
    picker->setEnabled(true);
    EXPECT_EQ(picker->getHuePicker()->getSlider()->getOpacity(), 255);
}

TEST_F(ColourPickerTest, PickersWithoutTheirFramesAreLoggedAndInert) {
    // With the frame cache emptied, both pickers log the missing frames yet are still created.
    // They have no background sprites.
    tarra::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    CCControlHuePicker* ring = nullptr;
    CCControlSaturationBrightnessPicker* square = nullptr;
    const std::string out = capturedLog([&] {
        ring = CCControlHuePicker::create(tarra::CCNode::create(), CCPoint(-100, -90));
        square = CCControlSaturationBrightnessPicker::create(tarra::CCNode::create(), CCPoint(-80, -70));
    });
    EXPECT_NE(out.find("CCControlHuePicker: the sprite-frame cache lacks"), std::string::npos) << out;
    EXPECT_NE(out.find("CCControlSaturationBrightnessPicker: the sprite-frame cache lacks"),
              std::string::npos);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(ring->getBackground(), nullptr);
    // setHue still stores the hue, and the square's placement and tint calls run on the frameless
    // picker. Taps on the square's centre and inside the ring's band then both reach the backstop
    // unclaimed.
    ring->setHue(90);
    EXPECT_FLOAT_EQ(ring->getHue(), 90);
    square->placeDraggerForHSV(ccHSVColor{0, 1, 1});
    square->applyHueToBackground(ccHSVColor{0, 1, 1});
    tarra::CCNode* holder = tarra::CCNode::create();
    holder->setPosition(CCPoint(kX, kY));
    holder->addChild(ring);
    holder->addChild(square);
    run(holder);
    tap(-10, 0);
    ended(0, 0);
    tap(-89, 0);
    ended(0, 0);
    EXPECT_EQ(log, (menu_test::Log{"backstop:began", "backstop:began"}));
}

}  // namespace
}  // namespace control_test
