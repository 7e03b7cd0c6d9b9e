// Label menu items: the label as the item's child and size, the zoom while selected, the disabled
// colour, and the character-map item that builds its own label.
#include <gtest/gtest.h>

#include <string>

#include "../sprites/SpriteTest.h"
#include "MenuTest.h"
#include "actions/CCActionManager.h"
#include "labels/CCLabelAtlas.h"
#include "labels/CCLabelTTF.h"
#include "menus/CCMenuItemAtlasFont.h"
#include "menus/CCMenuItemFont.h"
#include "menus/CCMenuItemLabel.h"

using namespace tarra;

namespace {

constexpr int kZoomTag = 0x7A225002;

std::string rgb(const ccColor3B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class MenuItemLabelTest : public menu_test::MenuTest {
protected:
    // digits.png: 8 x 8 cells for "./0123456789" from '.'.
    static CCLabelAtlas* digits(const char* text) {
        const std::string file = std::string(TARRA_FIXTURES_DIR "/sprites/") + "digits.png";
        return CCLabelAtlas::create(text, file.c_str(), 8, 8, '.');
    }

    // A label item in a running menu, so that its actions step.
    CCMenuItemLabel* runningItem(const char* text) {
        CCMenuItemLabel* item = CCMenuItemLabel::create(digits(text));
        run(CCMenu::createWithItem(item));
        return item;
    }

    static void step(float dt) { CCDirector::sharedDirector()->getActionManager()->update(dt); }

    // Runs the item's zoom (0.1 s) to its end; the first step of an action only starts it.
    static void finishZoom() {
        step(0);
        step(0.1f);
    }
};

TEST_F(MenuItemLabelTest, TheLabelIsAChildAtTheOriginAndGivesTheItemItsSize) {
    CCLabelAtlas* label = digits("123");
    CCMenuItemLabel* item = CCMenuItemLabel::create(label);
    EXPECT_GEOM_EQ(item->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    EXPECT_GEOM_EQ(item->getContentSize(), CCSize(24, 8));
    EXPECT_EQ(label->getParent(), item);
    EXPECT_GEOM_EQ(label->getPosition(), CCPointZero);
    EXPECT_GEOM_EQ(label->getAnchorPoint(), CCPointZero);
    EXPECT_EQ(rgb(item->getDisabledColor()), rgb(ccc3(126, 126, 126)));
    EXPECT_TRUE(item->isCascadeColorEnabled());
    EXPECT_TRUE(item->isCascadeOpacityEnabled());

    item->setString("12345");
    EXPECT_STREQ(label->getString(), "12345");
    EXPECT_GEOM_EQ(item->getContentSize(), CCSize(40, 8));

    item->setLabel(label);  // the current label again: nothing changes
    EXPECT_EQ(label->getParent(), item);
    EXPECT_EQ(item->getChildrenCount(), 1u);

    CCLabelAtlas* other = digits("9");
    item->setLabel(other);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(item->getLabel(), other);
    EXPECT_EQ(item->getChildrenCount(), 1u);
    EXPECT_GEOM_EQ(item->getContentSize(), CCSize(8, 8));
}

TEST_F(MenuItemLabelTest, SelectionZoomsFromTheBaseScale) {
    CCMenuItemLabel* item = runningItem("1");
    item->selected();
    ASSERT_NE(item->getActionByTag(kZoomTag), nullptr);
    finishZoom();
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);

    item->unselected();
    step(0);
    step(0.05f);  // half way back
    EXPECT_NEAR(item->getScale(), 1.1f, 1e-4);

    // Selected again during the zoom-out: the zoom goes to 1.2 x the base, not the current scale.
    item->selected();
    EXPECT_EQ(item->numberOfRunningActions(), 1u);
    finishZoom();
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);

    item->unselected();
    finishZoom();
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);

    // A scale set while at rest becomes the new base.
    item->setScale(2.0f);
    item->selected();
    finishZoom();
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
}

class Counter : public CCObject {
public:
    void onTap(CCObject* sender) {
        scaleSeen = static_cast<CCNode*>(sender)->getScale();
        ++taps;
    }
    float scaleSeen = 0;
    int taps = 0;
};

TEST_F(MenuItemLabelTest, ActivationCutsTheZoomShortAtTheBaseScale) {
    Counter counter;
    CCMenuItemLabel* item = CCMenuItemLabel::create(digits("1"), &counter, menu_selector(Counter::onTap));
    run(CCMenu::createWithItem(item));
    item->selected();
    step(0);
    step(0.03f);
    item->activate();
    EXPECT_EQ(counter.taps, 1);
    EXPECT_EQ(counter.scaleSeen, 1.0f);
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
}

TEST_F(MenuItemLabelTest, DisabledItemsShowTheDisabledColourAndIgnoreTheMenu) {
    Counter counter;
    CCLabelAtlas* label = digits("1");
    label->setColor(ccc3(255, 0, 0));
    CCMenuItemLabel* item = CCMenuItemLabel::create(label, &counter, menu_selector(Counter::onTap));
    run(CCMenu::createWithItem(item));

    item->setEnabled(false);
    EXPECT_EQ(rgb(label->getColor()), rgb(ccc3(126, 126, 126)));
    item->setEnabled(false);  // no change: the saved colour stays red
    item->selected();
    item->activate();
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    EXPECT_EQ(counter.taps, 0);

    item->setEnabled(true);
    EXPECT_EQ(rgb(label->getColor()), rgb(ccc3(255, 0, 0)));
}

TEST_F(MenuItemLabelTest, AtlasFontItemBuildsItsLabelOrFails) {
    const std::string file = std::string(TARRA_FIXTURES_DIR "/sprites/") + "digits.png";
    CCMenuItemAtlasFont* item = CCMenuItemAtlasFont::create("0.5", file.c_str(), 8, 8, '.');
    ASSERT_NE(item, nullptr);
    auto* label = dynamic_cast<CCLabelAtlas*>(item->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "0.5");
    EXPECT_GEOM_EQ(item->getContentSize(), CCSize(24, 8));

    const std::string log = tarra_test::capturedLog([] {
        EXPECT_EQ(CCMenuItemAtlasFont::create("1", "no-such-map.png", 8, 8, '.'), nullptr);
        EXPECT_EQ(CCMenuItemAtlasFont::create("1", "digits.png", -8, 8, '.'), nullptr);
    });
    EXPECT_NE(log.find("no-such-map.png"), std::string::npos);
}

// The class-wide font applies to items made after it is set; an item's own font makes a new label.
TEST_F(MenuItemLabelTest, FontItemsUseTheClassWideFontAndRebuildTheirLabel) {
    CCMenuItemFont* standard = CCMenuItemFont::create("Play");
    auto* label = dynamic_cast<CCLabelTTF*>(standard->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getFontName(), "Marker Felt");
    EXPECT_EQ(label->getFontSize(), 32.0f);
    EXPECT_EQ(standard->fontSizeObj(), 32u);

    CCMenuItemFont::setFontSize(48);
    CCMenuItemFont::setFontName("DejaVu Sans");
    CCMenuItemFont* large = CCMenuItemFont::create("Play");
    CCMenuItemFont::setFontSize(32);
    CCMenuItemFont::setFontName("Marker Felt");
    label = dynamic_cast<CCLabelTTF*>(large->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontSize(), 48.0f);
    EXPECT_STREQ(label->getFontName(), "DejaVu Sans");
    EXPECT_EQ(dynamic_cast<CCLabelTTF*>(standard->getLabel())->getFontSize(), 32.0f) << "made before";

    // A per-item font: a new label with the same text, the old one gone, its colour not carried.
    large->setEnabled(false);
    large->setFontSizeObj(20);
    auto* rebuilt = dynamic_cast<CCLabelTTF*>(large->getLabel());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, label);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_STREQ(rebuilt->getString(), "Play");
    EXPECT_EQ(rebuilt->getFontSize(), 20.0f);
    EXPECT_EQ(rgb(rebuilt->getColor()), rgb(ccWHITE));
    EXPECT_GEOM_EQ(large->getContentSize(), rebuilt->getContentSize());
    large->setFontNameObj("DejaVu Serif");
    EXPECT_STREQ(dynamic_cast<CCLabelTTF*>(large->getLabel())->getFontName(), "DejaVu Serif");
    EXPECT_STREQ(large->fontNameObj(), "DejaVu Serif");
}

}  // namespace
