// Check box, loading bar and slider: toggling by touch, state looks, cropping by percent, ball
// placement and the percent of a touch.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "controls/CCScale9Sprite.h"
#include "editor/UICheckBox.h"
#include "editor/UILoadingBar.h"
#include "editor/UISlider.h"
#include "sprites/CCSprite.h"

namespace widget_test {
namespace {

using CheckBoxTest = WidgetTest;
using LoadingBarTest = WidgetTest;
using SliderTest = WidgetTest;

// Loads all five images by frame name, so each test registers frames of these names with frame()
// before calling it.
UICheckBox* makeBox() {
    UICheckBox* box = UICheckBox::create();
    box->loadTextures("box", "boxSel", "cross", "boxDis", "crossDis", TEX_TYPE_PLIST);
    return box;
}

tarra::CCSprite* img(UICheckBox* box, UICheckBox::Image which) { return box->getImageRenderer(which); }

// For each tap the log shows touch 0 on begin and 2 on end, then the check event: 0 when it
// becomes selected, 1 when it is cleared.
TEST_F(CheckBoxTest, TapTogglesAfterTheReleaseEventAndTellsTheListener) {
    frame("box", 40, 40), frame("boxSel", 40, 40), frame("cross", 30, 30), frame("boxDis", 40, 40),
        frame("crossDis", 30, 30);
    Recorder* rec = recorder();
    UICheckBox* box = makeBox();
    box->addTouchEventListener(rec, toucheventselector(Recorder::onTouch));
    box->addEventListener(rec, checkboxselectedeventselector(Recorder::onCheck));
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_FALSE(img(box, UICheckBox::FRONT_CROSS)->isVisible());

    box->onTouchBegan(box->getWorldPosition());
    box->onTouchEnded(box->getWorldPosition());
    EXPECT_TRUE(box->getSelectedState());
    EXPECT_TRUE(img(box, UICheckBox::FRONT_CROSS)->isVisible());
    box->onTouchBegan(box->getWorldPosition());
    box->onTouchEnded(box->getWorldPosition());
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_FALSE(img(box, UICheckBox::FRONT_CROSS)->isVisible());
    EXPECT_EQ(rec->log,
              (std::vector<std::string>{"touch:0", "touch:2", "check:0", "touch:0", "touch:2", "check:1"}));

    // A touch that leaves the box ends without a toggle and without an end or cancel event.
    rec->log.clear();
    // Moving outside the box logs touch 1, and the release there adds neither 2 nor 3.
    box->onTouchBegan(box->getWorldPosition());
    box->onTouchMoved(box->getWorldPosition() + CCPoint(500, 0));
    box->onTouchEnded(box->getWorldPosition() + CCPoint(500, 0));
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"touch:0", "touch:1"}));

    // Setting the state from code is silent.
    rec->log.clear();
    // The state can be set to the same value twice without any listener being called.
    box->setSelectedState(true);
    box->setSelectedState(true);
    EXPECT_TRUE(rec->log.empty());
}

// With the look disabled, the disabled background and disabled cross show while the normal ones
// hide. Turning brightness back on restores the background, but no cross shows until the state
// goes to false and back to true.
TEST_F(CheckBoxTest, DisabledLookHidesTheCrossUntilTheStateChanges) {
    UICheckBox* box = UICheckBox::create();
    box->setSelectedState(true);
    box->setBright(false);
    EXPECT_TRUE(img(box, UICheckBox::BACKGROUND_DISABLED)->isVisible());
    EXPECT_TRUE(img(box, UICheckBox::FRONT_CROSS_DISABLED)->isVisible());
    EXPECT_FALSE(img(box, UICheckBox::FRONT_CROSS)->isVisible());
    EXPECT_FALSE(img(box, UICheckBox::BACKGROUND)->isVisible());
    box->setBright(true);
    EXPECT_TRUE(img(box, UICheckBox::BACKGROUND)->isVisible());
    EXPECT_FALSE(img(box, UICheckBox::FRONT_CROSS)->isVisible());
    EXPECT_FALSE(img(box, UICheckBox::FRONT_CROSS_DISABLED)->isVisible());
    box->setSelectedState(false);
    box->setSelectedState(true);
    EXPECT_TRUE(img(box, UICheckBox::FRONT_CROSS)->isVisible());
}

// The widget takes the background size of 40x40. With ignore size off, every image is stretched to
// the widget size on its own: the background by 80/40 = 2 and the cross by 80/30.
TEST_F(CheckBoxTest, BackgroundSizesTheWidgetAndEveryImageStretches) {
    frame("box", 40, 40), frame("boxSel", 40, 40), frame("cross", 30, 30), frame("boxDis", 40, 40),
        frame("crossDis", 30, 30);
    UICheckBox* box = makeBox();
    EXPECT_GEOM_EQ(box->getSize(), CCSize(40, 40));
    EXPECT_GEOM_EQ(scaleOf(img(box, UICheckBox::FRONT_CROSS)), CCPoint(1, 1));
    box->setIgnoreSize(false);
    box->setSize(CCSize(80, 80));
    EXPECT_GEOM_EQ(scaleOf(img(box, UICheckBox::BACKGROUND)), CCPoint(2, 2));
    EXPECT_GEOM_EQ(scaleOf(img(box, UICheckBox::FRONT_CROSS)), CCPoint(80.0f / 30, 80.0f / 30));

    box->setFlipY(true);
    EXPECT_TRUE(box->isFlipY());
    // A flip set on the box reaches every one of the IMAGE_COUNT images.
    for (int i = 0; i < UICheckBox::IMAGE_COUNT; ++i) {
        EXPECT_TRUE(img(box, UICheckBox::Image(i))->isFlipY());
    }
}

// The copy keeps the selected state and the size, but not the listener: a tap toggles the copy and
// logs nothing.
TEST_F(CheckBoxTest, CloneHasTheImagesAndStateButNoListener) {
    frame("box", 40, 40), frame("boxSel", 40, 40), frame("cross", 30, 30), frame("boxDis", 40, 40),
        frame("crossDis", 30, 30);
    Recorder* rec = recorder();
    UICheckBox* box = makeBox();
    box->setSelectedState(true);
    box->addEventListener(rec, checkboxselectedeventselector(Recorder::onCheck));
    auto* copy = dynamic_cast<UICheckBox*>(box->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getSelectedState());
    EXPECT_GEOM_EQ(copy->getSize(), CCSize(40, 40));
    copy->onTouchBegan(copy->getWorldPosition());
    copy->onTouchEnded(copy->getWorldPosition());
    EXPECT_TRUE(rec->log.empty());
    EXPECT_STREQ(copy->getDescription(), "CheckBox");
}

tarra::CCSprite* barSprite(UILoadingBar* bar) { return static_cast<tarra::CCSprite*>(bar->getRenderer()); }

// A 200x20 bar at 25% shows a 50-wide rectangle. The renderer sits at -100, its left edge, so the
// bar grows from the left.
TEST_F(LoadingBarTest, PercentCropsTheBarFromItsFixedEnd) {
    UILoadingBar* bar = UILoadingBar::create();
    bar->loadTexture(frame("bar", 200, 20), TEX_TYPE_PLIST);
    EXPECT_FLOAT_EQ(bar->getTotalLength(), 200);
    bar->setPercent(25);
    EXPECT_GEOM_EQ(barSprite(bar)->getTextureRect().size, CCSize(50, 20));
    EXPECT_GEOM_EQ(bar->getRenderer()->getPosition(), CCPoint(-100, 0));

    // Growing from the right flips the sprite and moves the anchor and the position to the right
    // edge, at +100.
    bar->setDirection(LOADINGBAR_TYPE_RIGHT);
    EXPECT_TRUE(barSprite(bar)->isFlipX());
    EXPECT_GEOM_EQ(bar->getRenderer()->getAnchorPoint(), CCPoint(1, 0.5f));
    EXPECT_GEOM_EQ(bar->getRenderer()->getPosition(), CCPoint(100, 0));

    // Out of range values change nothing; 0 leaves an empty rectangle.
    for (int refused : {101, -1}) {
        bar->setPercent(refused);
        EXPECT_EQ(bar->getPercent(), 25) << refused;
    }
    // Zero is accepted and leaves a zero-width rectangle.
    bar->setPercent(0);
    EXPECT_FLOAT_EQ(barSprite(bar)->getTextureRect().size.width, 0);
}

// Before any texture the bar has no length, so 40 is refused and the percent stays at 100.
TEST_F(LoadingBarTest, PercentIsRefusedBeforeTheBarHasALength) {
    UILoadingBar* bar = UILoadingBar::create();
    bar->setPercent(40);
    EXPECT_EQ(bar->getPercent(), 100);
}

// A frame at (8,4) in its sheet keeps that origin when cropped: 50% gives (8,4,50,10).
TEST_F(LoadingBarTest, SheetFramesAreCroppedInPlace) {
    UILoadingBar* bar = UILoadingBar::create();
    bar->loadTexture(frame("bar", 100, 10, CCPoint(8, 4)), TEX_TYPE_PLIST);
    bar->setPercent(50);
    EXPECT_TRUE(barSprite(bar)->getTextureRect().equals(CCRect(8, 4, 50, 10)));
}

// In nine-slice mode the content width is the widget width times the percent: 300 x 0.4 = 120.
// After a reload it is still 300 x 0.5 = 150, independent of the new image's width.
TEST_F(LoadingBarTest, NineSliceBarIsSizedByPercentAndReloadsKeepThePercent) {
    UILoadingBar* bar = UILoadingBar::create();
    bar->loadTexture(frame("bar", 30, 10), TEX_TYPE_PLIST);
    bar->setScale9Enabled(true);
    bar->setSize(CCSize(300, 30));
    bar->setPercent(40);
    EXPECT_GEOM_EQ(bar->getRenderer()->getContentSize(), CCSize(120, 30));
    bar->setPercent(50);
    bar->loadTexture(frame("bar2", 40, 10), TEX_TYPE_PLIST);
    EXPECT_GEOM_EQ(bar->getRenderer()->getContentSize(), CCSize(150, 30));

    // In sprite mode a new image shows whole, while the percent is kept.
    UILoadingBar* plain = UILoadingBar::create();
    // The frames "bar" (30x10) and "bar2" (40x10) were registered above in this test.
    plain->loadTexture("bar", TEX_TYPE_PLIST);
    plain->setPercent(50);
    plain->loadTexture("bar2", TEX_TYPE_PLIST);
    EXPECT_EQ(plain->getPercent(), 50);
    EXPECT_GEOM_EQ(barSprite(plain)->getTextureRect().size, CCSize(40, 10));
}

// The copy carries the 30% and shows 0.3 x 200 = 60, but reports growth from the left instead of
// the source's right.
TEST_F(LoadingBarTest, CloneGrowsFromTheLeftWithTheSourcePercent) {
    UILoadingBar* bar = UILoadingBar::create();
    bar->loadTexture(frame("bar", 200, 20), TEX_TYPE_PLIST);
    bar->setDirection(LOADINGBAR_TYPE_RIGHT);
    bar->setPercent(30);
    auto* copy = dynamic_cast<UILoadingBar*>(bar->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPercent(), 30);
    EXPECT_EQ(copy->getDirection(), LOADINGBAR_TYPE_LEFT);
    EXPECT_NEAR(barSprite(copy)->getTextureRect().size.width, 60, 1e-4);
}

UISlider* makeSlider(float length) {
    UISlider* slider = UISlider::create();
    slider->loadBarTexture("sbar", TEX_TYPE_PLIST);
    slider->loadProgressBarTexture("sprog", TEX_TYPE_PLIST);
    slider->loadBallTextures("ball", "ball", "ball", TEX_TYPE_PLIST);
    // Each caller passes the bar length that the registered "sbar" frame should give.
    EXPECT_FLOAT_EQ(slider->getBarLength(), length);
    return slider;
}

// Percents are clamped to 0 to 100. The ball sits at -100 + 2 x percent, so 100 puts it at +100
// and 0 at -100. At 30% the progress shows 60 of 200, anchored at -100.
TEST_F(SliderTest, PercentIsClampedAndPlacesBallAndProgress) {
    frame("sbar", 200, 10), frame("sprog", 200, 10), frame("ball", 10, 10);
    UISlider* slider = makeSlider(200);
    slider->setPercent(150);
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_GEOM_EQ(slider->getBallRenderer()->getPosition(), CCPoint(100, 0));
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_GEOM_EQ(slider->getBallRenderer()->getPosition(), CCPoint(-100, 0));
    slider->setPercent(30);
    auto* progress = static_cast<tarra::CCSprite*>(slider->getProgressBarRenderer());
    EXPECT_NEAR(progress->getTextureRect().size.width, 60, 1e-4);
    EXPECT_GEOM_EQ(progress->getPosition(), CCPoint(-100, 0));
    EXPECT_EQ(slider->getRenderer()->getContentSize().width, 200);
    EXPECT_GEOM_EQ(slider->getContentSize(), CCSize(200, 10));
}

// Percent is (x + 100) / 200 x 100, truncated and clamped: -98.002 gives 0.999, then 0; 99 gives
// 99.5, then 99; -300 and 1e30 clamp to 0 and 100.
TEST_F(SliderTest, TouchesSetTruncatedPercentsAndFireOnEveryMove) {
    frame("sbar", 200, 10), frame("sprog", 200, 10), frame("ball", 10, 10);
    UISlider* slider = makeSlider(200);
    Recorder* rec = recorder();
    slider->addEventListener(rec, sliderpercentchangedselector(Recorder::onSlider));
    const CCPoint origin = slider->getWorldPosition();
    struct Case {
        float x;
        int percent;
    };
    // Node-space x of the touch and the percent it gives (the bar runs from -100 to 100).
    for (Case c : {Case{-100 + 0.999f * 2, 0}, Case{0, 50}, Case{-300, 0}, Case{1e30f, 100}, Case{99, 99}}) {
        slider->onTouchBegan(origin + CCPoint(c.x, 0));
        EXPECT_EQ(slider->getPercent(), c.percent) << c.x;
    }
    rec->log.clear();
    // Each move fires an event, with code 0, even when the percent does not change.
    slider->onTouchMoved(origin + CCPoint(0, 0));
    slider->onTouchMoved(origin + CCPoint(0, 0));
    EXPECT_EQ(rec->log, (std::vector<std::string>{"slider:0", "slider:0"}));
    rec->log.clear();
    // setPercent from code is silent.
    slider->setPercent(10);
    EXPECT_TRUE(rec->log.empty());
}

// With no bar texture the length is 0, so touches change nothing and fire nothing.
TEST_F(SliderTest, BarWithoutLengthIgnoresTouches) {
    UISlider* slider = UISlider::create();
    Recorder* rec = recorder();
    slider->addEventListener(rec, sliderpercentchangedselector(Recorder::onSlider));
    slider->onTouchBegan(CCPoint(10, 10));
    slider->onTouchMoved(CCPoint(20, 10));
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_TRUE(rec->log.empty());
}

// Nine-slice forces ignore size off and refuses to turn it on. Leaving nine-slice brings back the
// earlier true. The clone still reports a bar length of 200.
TEST_F(SliderTest, NineSliceKeepsIgnoreSizeOffAndRestoresTheFlag) {
    frame("sbar", 200, 10), frame("sprog", 200, 10), frame("ball", 10, 10);
    UISlider* slider = makeSlider(200);
    slider->setScale9Enabled(true);
    EXPECT_FALSE(slider->isIgnoreSize());
    slider->setIgnoreSize(true);
    EXPECT_FALSE(slider->isIgnoreSize());
    EXPECT_NE(dynamic_cast<CCScale9Sprite*>(slider->getRenderer()), nullptr);
    slider->setScale9Enabled(false);
    EXPECT_TRUE(slider->isIgnoreSize());
    slider->loadBarTexture("", TEX_TYPE_LOCAL);
    auto* copy = dynamic_cast<UISlider*>(slider->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getBarLength(), 200);
}

// Without textures, a touch still shows the pressed ball, and a disabled look shows the disabled
// ball in place of the pressed one.
TEST_F(SliderTest, BallShowsTheImageOfTheState) {
    UISlider* slider = UISlider::create();
    slider->onTouchBegan(slider->getWorldPosition());
    EXPECT_TRUE(slider->getBallPressedRenderer()->isVisible());
    EXPECT_FALSE(slider->getBallNormalRenderer()->isVisible());
    slider->setBright(false);
    EXPECT_TRUE(slider->getBallDisabledRenderer()->isVisible());
    EXPECT_FALSE(slider->getBallPressedRenderer()->isVisible());
}

}  // namespace
}  // namespace widget_test
