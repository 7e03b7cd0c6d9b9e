// Image view and button: loading, fitting under ignore-size, nine-slice switching, state looks,
// double clicks, title placement and clones.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "controls/CCScale9Sprite.h"
#include "editor/UIButton.h"
#include "editor/UIImageView.h"
#include "labels/CCLabelTTF.h"
#include "sprites/CCSprite.h"

namespace widget_test {
namespace {

using ImageViewTest = WidgetTest;
using ButtonTest = WidgetTest;

// Under ignore-size the widget takes its picture's own size and leaves the renderer unscaled. The
// empty and null names loaded afterwards are refused, so the frame name, its plist type and the 64
// by 32 size all remain.
TEST_F(ImageViewTest, LoadingSizesTheWidgetUnderIgnoreSizeAndKeepsPictureOnEmptyName) {
    UIImageView* view = UIImageView::create();
    EXPECT_TRUE(view->isIgnoreSize());
    EXPECT_GEOM_EQ(view->getSize(), CCSize(0, 0));
    view->loadTexture(frame("pic", 64, 32), TEX_TYPE_PLIST);
    EXPECT_GEOM_EQ(view->getSize(), CCSize(64, 32));
    EXPECT_GEOM_EQ(scaleOf(view->getRenderer()), CCPoint(1, 1));

    // Both loads must be no-ops. If either cleared the picture, the name, type and size checks
    // below would fail.
    view->loadTexture("", TEX_TYPE_LOCAL);
    view->loadTexture(nullptr, TEX_TYPE_LOCAL);
    EXPECT_EQ(view->getTextureFile(), "pic");
    EXPECT_EQ(view->getTextureType(), TEX_TYPE_PLIST);
    EXPECT_GEOM_EQ(view->getSize(), CCSize(64, 32));
}

// The one-argument form is given a file path. The fixture image is 32 by 24 pixels, which becomes
// the widget size because ignore-size is on for a new view.
TEST_F(ImageViewTest, LoadsImageFilesThroughTheTextureCache) {
    UIImageView* view = UIImageView::create();
    view->loadTexture(fixture("sprites/digits.png").c_str());
    EXPECT_GEOM_EQ(view->getSize(), CCSize(32, 24));
    // A file that does not exist leaves an empty picture and no division by its zero size.
    UIImageView* missing = UIImageView::create();
    // Turning ignore-size off and setting 10 by 10 first makes the failed load go through the
    // fitting step rather than resizing the widget.
    missing->setIgnoreSize(false);
    missing->setSize(CCSize(10, 10));
    missing->loadTexture("no/such/image.png");
    EXPECT_GEOM_EQ(scaleOf(missing->getRenderer()), CCPoint(1, 1));
}

// Without ignore-size a plain sprite is scaled per axis to the widget: 128 / 64 = 2 across and 128
// / 32 = 4 up. A nine-slice renderer is not scaled at all; it takes the widget size as its content
// size instead.
TEST_F(ImageViewTest, StretchesSpritesAndSizesNineSlices) {
    UIImageView* view = UIImageView::create();
    view->setIgnoreSize(false);
    view->setSize(CCSize(128, 128));
    view->loadTexture(frame("pic", 64, 32), TEX_TYPE_PLIST);
    EXPECT_GEOM_EQ(scaleOf(view->getRenderer()), CCPoint(2, 4));

    view->setScale9Enabled(true);
    auto* nine = dynamic_cast<CCScale9Sprite*>(view->getRenderer());
    ASSERT_NE(nine, nullptr);
    EXPECT_GEOM_EQ(scaleOf(nine), CCPoint(1, 1));
    EXPECT_GEOM_EQ(nine->getContentSize(), CCSize(128, 128));
}

// While nine-slice is on, ignore-size is forced off and requests for ignore-size and horizontal
// flip are both refused. Leaving nine-slice brings back ignore-size, which a new view has on, and
// flipping works again on the plain sprite.
TEST_F(ImageViewTest, NineSliceModeRunsWithoutIgnoreSizeAndRestoresItAfterwards) {
    UIImageView* view = UIImageView::create();
    view->setScale9Enabled(true);
    EXPECT_FALSE(view->isIgnoreSize());
    EXPECT_NE(dynamic_cast<CCScale9Sprite*>(view->getRenderer()), nullptr);

    view->setIgnoreSize(true);
    EXPECT_FALSE(view->isIgnoreSize());
    view->setFlipX(true);
    EXPECT_FALSE(view->isFlipX());

    view->setScale9Enabled(false);
    EXPECT_TRUE(view->isIgnoreSize());
    EXPECT_NE(dynamic_cast<tarra::CCSprite*>(view->getRenderer()), nullptr);
    view->setFlipX(true);
    EXPECT_TRUE(view->isFlipX());
}

// Each switch builds a new renderer and loads the same frame into it. The widget keeps the cap
// insets and hands them to the nine-slice renderer. The 10 by 10 texture rect, however, lived only
// on the first sprite, so the sprite built on the way back shows the full 30 by 30 frame.
TEST_F(ImageViewTest, SwitchingNineSliceReloadsImageAndCapInsets) {
    UIImageView* view = UIImageView::create();
    view->loadTexture(frame("pic", 30, 30), TEX_TYPE_PLIST);
    view->setCapInsets(CCRect(5, 5, 20, 20));
    view->setTextureRect(CCRect(0, 0, 10, 10));
    view->setScale9Enabled(true);
    auto* nine = dynamic_cast<CCScale9Sprite*>(view->getRenderer());
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->getCapInsets().equals(CCRect(5, 5, 20, 20)));
    view->setScale9Enabled(false);
    auto* sprite = dynamic_cast<tarra::CCSprite*>(view->getRenderer());
    ASSERT_NE(sprite, nullptr);
    // The texture rect set earlier is gone with the old renderer.
    EXPECT_GEOM_EQ(sprite->getTextureRect().size, CCSize(30, 30));
}

// The release of a first tap is held back while a second tap may still come. A second tap in time
// becomes a double click and the release is dropped. Otherwise the release is logged late, on a
// later checkDoubleClick call fed the elapsed time.
TEST_F(ImageViewTest, DoubleClickWindow) {
    Recorder* rec = recorder();
    UIImageView* view = UIImageView::create();
    view->addTouchEventListener(rec, toucheventselector(Recorder::onTouch));
    view->setDoubleClickEnabled(true);
    // This local subclass counts double clicks. Because create() would return a plain UIImageView,
    // it is built with new, init and autorelease in that order, then wired to the same recorder.
    struct DoubleClickCounter : UIImageView {
        int count = 0;
        void doubleClickEvent() override { ++count; }
    };
    // Two quick taps: a double click at the second end and no release event.
    auto* probe = new DoubleClickCounter();
    probe->init();
    probe->autorelease();
    probe->addTouchEventListener(rec, toucheventselector(Recorder::onTouch));
    probe->setDoubleClickEnabled(true);
    probe->onTouchBegan(CCPoint());
    probe->onTouchEnded(CCPoint());
    // This short check keeps the second tap inside the window, so the next end counts as a double
    // click.
    probe->checkDoubleClick(50);
    probe->onTouchBegan(CCPoint());
    probe->onTouchEnded(CCPoint());
    EXPECT_EQ(probe->count, 1);
    // Neither a long nor a short later check adds anything to the log, because the double click
    // consumed the pending release.
    probe->checkDoubleClick(300);
    probe->checkDoubleClick(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"touch:0", "touch:0"}));

    // One tap: the release event comes at the first check after the window has closed.
    rec->log.clear();
    view->onTouchBegan(CCPoint());
    view->onTouchEnded(CCPoint());
    // After 150 and then 60 more, 210 in all, no release has been logged yet. It appears only on
    // the following check of 1.
    view->checkDoubleClick(150);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"touch:0"}));
    view->checkDoubleClick(60);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"touch:0"}));
    view->checkDoubleClick(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"touch:0", "touch:2"}));
}

// Clone carries the frame name, nine-slice mode and cap insets, and its description still reads
// ImageView. The double-click flag, however, comes back off on the copy.
TEST_F(ImageViewTest, CloneCopiesPictureModeAndInsetsButNotDoubleClick) {
    UIImageView* view = UIImageView::create();
    view->loadTexture(frame("pic", 30, 20), TEX_TYPE_PLIST);
    view->setScale9Enabled(true);
    view->setCapInsets(CCRect(2, 2, 10, 10));
    view->setDoubleClickEnabled(true);
    auto* copy = dynamic_cast<UIImageView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTextureFile(), "pic");
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_TRUE(copy->getCapInsets().equals(CCRect(2, 2, 10, 10)));
    EXPECT_FALSE(copy->isDoubleClickEnabled());
    EXPECT_STREQ(copy->getDescription(), "ImageView");
}

// A new button has all three state images, with only the normal one visible, and a title with
// empty text in Helvetica at size 12.
TEST_F(ButtonTest, NewButtonShowsNormalImageAndDefaultTitle) {
    UIButton* button = UIButton::create();
    EXPECT_TRUE(button->getNormalRenderer()->isVisible());
    EXPECT_FALSE(button->getPressedRenderer()->isVisible());
    EXPECT_FALSE(button->getDisabledRenderer()->isVisible());
    EXPECT_STREQ(button->getTitleText(), "");
    EXPECT_STREQ(button->getTitleFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 12);
    EXPECT_STREQ(button->getDescription(), "Button");
}

// Under ignore-size only the normal image sets the widget size, 100 by 40, even though the pressed
// image is 120 by 50. Once a size is set, each image is fitted to it on its own: normal is 200 /
// 100 = 2 by 100 / 40 = 2.5, and pressed is 200 / 120 by 100 / 50 = 2.
TEST_F(ButtonTest, NormalImageSizesTheWidgetUnderIgnoreSize) {
    UIButton* button = UIButton::create();
    // The empty name leaves the disabled image unloaded.
    button->loadTextures(frame("n", 100, 40), frame("p", 120, 50), "", TEX_TYPE_PLIST);
    EXPECT_GEOM_EQ(button->getSize(), CCSize(100, 40));
    EXPECT_GEOM_EQ(scaleOf(button->getNormalRenderer()), CCPoint(1, 1));
    EXPECT_GEOM_EQ(scaleOf(button->getPressedRenderer()), CCPoint(1, 1));

    button->setIgnoreSize(false);
    button->setSize(CCSize(200, 100));
    EXPECT_GEOM_EQ(scaleOf(button->getNormalRenderer()), CCPoint(2, 2.5f));
    EXPECT_GEOM_EQ(scaleOf(button->getPressedRenderer()), CCPoint(200.0f / 120, 2));
    // The disabled image was never loaded: zero size falls back to scale 1.
    EXPECT_GEOM_EQ(scaleOf(button->getDisabledRenderer()), CCPoint(1, 1));
}

// Pressing shows the pressed image and zooms all three images to 1.1, hidden ones included.
// Releasing shows the normal image again and zooms back to 1 over the next 0.1 of advanced time.
TEST_F(ButtonTest, PressedActionZoomsImagesAndReleaseZoomsBack) {
    UIButton* button = UIButton::create();
    button->setIgnoreSize(false);
    button->setSize(CCSize(100, 40));
    button->loadTextures(frame("n", 50, 40), frame("p", 50, 40), frame("d", 50, 40), TEX_TYPE_PLIST);
    button->setPressedActionEnabled(true);
    run(button->getContainerNode());

    button->onTouchBegan(button->getWorldPosition());
    EXPECT_TRUE(button->getPressedRenderer()->isVisible());
    EXPECT_FALSE(button->getNormalRenderer()->isVisible());
    advance(0.1f);
    for (tarra::CCNode* image :
         {button->getNormalRenderer(), button->getPressedRenderer(), button->getDisabledRenderer()}) {
        EXPECT_NEAR(image->getScaleX(), 1.1f, 1e-4);
        EXPECT_NEAR(image->getScaleY(), 1.1f, 1e-4);
    }
    button->onTouchEnded(button->getWorldPosition());
    EXPECT_TRUE(button->getNormalRenderer()->isVisible());
    advance(0.1f);
    EXPECT_NEAR(button->getNormalRenderer()->getScaleX(), 1.0f, 1e-4);

    // Disabling shows the disabled image with no zoom.
    button->getNormalRenderer()->setScale(0.5f);
    // The normal image was set to 0.5 beforehand so that any zoom started by disabling would
    // change it. It still reads 0.5 after advancing.
    button->setBright(false);
    EXPECT_TRUE(button->getDisabledRenderer()->isVisible());
    EXPECT_EQ(button->getRenderer(), button->getDisabledRenderer());
    advance(0.1f);
    EXPECT_FLOAT_EQ(button->getNormalRenderer()->getScaleX(), 0.5f);
}

// With the pressed action off, pressing makes the pressed image visible and current, but its scale
// stays at 1 even after time passes.
TEST_F(ButtonTest, WithoutPressedActionStatesOnlySwitchVisibility) {
    UIButton* button = UIButton::create();
    button->loadTextures(frame("n", 50, 40), frame("p", 50, 40), "", TEX_TYPE_PLIST);
    run(button->getContainerNode());
    button->onTouchBegan(button->getWorldPosition());
    advance(0.1f);
    EXPECT_TRUE(button->getPressedRenderer()->isVisible());
    EXPECT_EQ(button->getRenderer(), button->getPressedRenderer());
    EXPECT_FLOAT_EQ(button->getPressedRenderer()->getScaleX(), 1.0f);
}

// The button colour reaches the normal image but not the title, which stays white. The title moves
// only when something re-places it. Setting the anchor puts it at (50, 20) for 100 by 40, a later
// size of 200 by 80 leaves it there, and loading a normal image moves it to the new centre (100,
// 40).
TEST_F(ButtonTest, TitleKeepsItsColourAndSitsAtTheCentreWhenTheAnchorIsApplied) {
    UIButton* button = UIButton::create();
    button->setColor(tarra::ccc3(255, 0, 0));
    auto* normal = static_cast<tarra::CCSprite*>(button->getNormalRenderer());
    EXPECT_TRUE(tarra::ccc3BEqual(normal->getDisplayedColor(), tarra::ccc3(255, 0, 0)));
    EXPECT_TRUE(tarra::ccc3BEqual(button->getTitleColor(), tarra::ccWHITE));

    EXPECT_GEOM_EQ(button->getTitleRenderer()->getPosition(), CCPoint(0, 0));
    button->setIgnoreSize(false);
    button->setSize(CCSize(100, 40));
    button->setAnchorPoint(CCPoint(0, 0));
    EXPECT_GEOM_EQ(button->getTitleRenderer()->getPosition(), CCPoint(50, 20));
    button->setSize(CCSize(200, 80));
    EXPECT_GEOM_EQ(button->getTitleRenderer()->getPosition(), CCPoint(50, 20));
    button->loadTextureNormal(frame("n", 10, 10), TEX_TYPE_PLIST);
    EXPECT_GEOM_EQ(button->getTitleRenderer()->getPosition(), CCPoint(100, 40));
}

// Switching on nine-slice reloads all three images as nine-slice renderers with the 80 by 60
// widget size as their content size. It keeps ignore-size off and keeps the disabled image
// showing, because the button is not bright.
TEST_F(ButtonTest, NineSliceModeReloadsImagesStretchedToTheWidget) {
    UIButton* button = UIButton::create();
    button->loadTextures(frame("n", 30, 30), frame("p", 30, 30), frame("d", 30, 30), TEX_TYPE_PLIST);
    button->setIgnoreSize(false);
    button->setSize(CCSize(80, 60));
    button->setBright(false);
    button->setScale9Enabled(true);
    EXPECT_FALSE(button->isIgnoreSize());
    for (tarra::CCNode* image :
         {button->getNormalRenderer(), button->getPressedRenderer(), button->getDisabledRenderer()}) {
        ASSERT_NE(dynamic_cast<CCScale9Sprite*>(image), nullptr);
        EXPECT_GEOM_EQ(image->getContentSize(), CCSize(80, 60));
    }
    EXPECT_TRUE(button->getDisabledRenderer()->isVisible());
    EXPECT_FALSE(button->getNormalRenderer()->isVisible());
    // The button refuses the flip in nine-slice mode, yet its title renderer is still flipped.
    button->setFlipX(true);
    EXPECT_FALSE(button->isFlipX());
    EXPECT_TRUE(button->getTitleRenderer()->isFlipX());
}

// Clone copies the title text, font size and colour, and the pressed action. The copy's 30 by 20
// size comes from its normal image under ignore-size.
TEST_F(ButtonTest, CloneCopiesImagesTitleAndZoom) {
    UIButton* button = UIButton::create();
    button->loadTextures(frame("n", 30, 20), frame("p", 30, 20), frame("d", 30, 20), TEX_TYPE_PLIST);
    button->setTitleText("Go");
    button->setTitleFontSize(20);
    button->setTitleColor(tarra::ccc3(1, 2, 3));
    button->setPressedActionEnabled(true);
    auto* copy = dynamic_cast<UIButton*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getTitleText(), "Go");
    EXPECT_FLOAT_EQ(copy->getTitleFontSize(), 20);
    EXPECT_TRUE(tarra::ccc3BEqual(copy->getTitleColor(), tarra::ccc3(1, 2, 3)));
    EXPECT_TRUE(copy->isPressedActionEnabled());
    EXPECT_GEOM_EQ(copy->getSize(), CCSize(30, 20));
}

}  // namespace
}  // namespace widget_test
