// Menu items: the callback and script hooks of the base item, the image roles of sprite and image
// items, and the toggle's cycling through its sub-items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../director/NullScriptEngine.h"
#include "MenuTest.h"
#include "menus/CCMenuItemImage.h"
#include "menus/CCMenuItemSprite.h"
#include "menus/CCMenuItemToggle.h"
#include "scene/CCNodeRGBA.h"
#include "sprites/CCSpriteFrame.h"

using namespace tarra;

namespace {

// The fixture adds nothing to MenuTest; these tests build items directly, and only the final
// toggle test runs a menu and sends touches through began and ended.
class MenuItemTest : public menu_test::MenuTest {};

// Records each callback with the toggle index it saw.
class Target : public CCObject {
public:
    // Each sender is recorded, and a toggle's selected index is read during the callback itself,
    // so the toggle test can show the index has already advanced when the target runs: the first
    // activation records 1, not 0.
    void onTap(CCObject* sender) {
        senders.push_back(sender);
        if (auto* toggle = dynamic_cast<CCMenuItemToggle*>(sender))
            indices.push_back(toggle->getSelectedIndex());
    }
    std::vector<CCObject*> senders;
    std::vector<unsigned int> indices;
};

// Logs the two script events these tests watch, handler removal and menu item taps, into a
// caller-owned vector, and reports a Lua script type.
class ScriptRecorder : public tarra_test::NullScriptEngine {
public:
    // The vector is borrowed; the script test keeps it in its own scope and reads it only after
    // the engine has been removed.
    ScriptRecorder(std::vector<std::string>* log) : m_log(log) {}
    ccScriptType getScriptType() override { return kScriptTypeLua; }
    void removeScriptHandler(int handler) override { m_log->push_back("remove:" + std::to_string(handler)); }
    // Returns 0 after logging; the test expects exactly one tap event from two activations, the
    // second made while the item is disabled.
    int executeMenuItemEvent(CCMenuItem*) override {
        m_log->push_back("menuItemEvent");
        return 0;
    }

private:
    std::vector<std::string>* m_log;
};

// Builds the path of a real fixture file in the sprites directory, since the image-item test needs
// files that load.
std::string spriteFixture(const char* name) { return std::string(TARRA_FIXTURES_DIR "/sprites/") + name; }

// Each call makes a separate node. The tests give each role its own size (30 x 20, 31 x 21, 32 x
// 22), so the content-size checks show which role sets the item's size.
CCNode* image(float width, float height) {
    CCNode* node = CCNodeRGBA::create();
    node->setContentSize(CCSize(width, height));
    return node;
}

// A bare CCMenuItem calls its target with itself as the sender, but only while it is enabled and
// has a target. It starts with zero size and a centred anchor.
TEST_F(MenuItemTest, ActivationCallsTheTargetOnlyWhileEnabled) {
    Target target;
    CCMenuItem* item = CCMenuItem::create(&target, menu_selector(Target::onTap));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isSelected());
    EXPECT_GEOM_EQ(item->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    EXPECT_GEOM_EQ(item->getContentSize(), CCSizeZero);

    item->activate();
    ASSERT_EQ(target.senders.size(), 1u);
    EXPECT_EQ(target.senders[0], item);

    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(target.senders.size(), 1u);

    item->setEnabled(true);
    item->setTarget(nullptr, nullptr);
    item->activate();  // no target: nothing to call
    EXPECT_EQ(target.senders.size(), 1u);

    item->setPosition(CCPoint(100, 50));
    item->setContentSize(CCSize(40, 20));
    // rect() subtracts half the size from the position, using the 0.5 anchor: 100 - 40/2 = 80 and
    // 50 - 20/2 = 40.
    EXPECT_GEOM_EQ(item->rect(), CCRect(80, 40, 40, 20));
}

// The expected order shows three steps. Registering handler 8 first removes handler 7. The enabled
// activation sends one tap event. The item's release then removes handler 8, before
// removeScriptEngine runs.
TEST_F(MenuItemTest, ScriptEngineGetsTapEventsAndDropsReplacedHandlers) {
    std::vector<std::string> events;
    CCScriptEngineManager::sharedManager()->setScriptEngine(new ScriptRecorder(&events));
    {
        auto* item = new CCMenuItem();  // made while the engine is installed, owned here
        item->initWithTarget(nullptr, nullptr);
        // Registering a second handler replaces the first; the first removal event is logged here,
        // before any tap.
        item->registerScriptTapHandler(7);
        item->registerScriptTapHandler(8);
        item->activate();
        item->setEnabled(false);
        // Disabled: no tap event is expected from this call.
        item->activate();
        item->release();
    }
    CCScriptEngineManager::sharedManager()->removeScriptEngine();
    EXPECT_EQ(events, std::vector<std::string>({"remove:7", "menuItemEvent", "remove:8"}));
}

// Which images a sprite item shows in each state; "-" marks a role without an image.
TEST_F(MenuItemTest, SpriteItemShowsTheImageOfItsState) {
    // Each case fixes which optional roles get an image and an action to apply. It then gives the
    // expected visibility string in the order normal, selected, disabled.
    struct Case {
        const char* name;
        bool withSelected, withDisabled;
        void (*act)(CCMenuItemSprite*);
        const char* shown;  // normal, selected, disabled: 1 shown, 0 hidden, - none
    };
    const Case cases[] = {
        {"enabled", true, true, [](CCMenuItemSprite*) {}, "100"},
        {"selected", true, true, [](CCMenuItemSprite* i) { i->selected(); }, "010"},
        {"selected without selected image", false, true, [](CCMenuItemSprite* i) { i->selected(); }, "1-0"},
        {"unselected", true, true,
         [](CCMenuItemSprite* i) {
             i->selected();
             i->unselected();
         },
         "100"},
        {"disabled", true, true, [](CCMenuItemSprite* i) { i->setEnabled(false); }, "001"},
        {"disabled without disabled image", true, false, [](CCMenuItemSprite* i) { i->setEnabled(false); },
         "10-"},
        {"enabled again", true, true,
         [](CCMenuItemSprite* i) {
             i->setEnabled(false);
             i->setEnabled(true);
         },
         "100"},
    };
    // A fresh item per case keeps one case's state from leaking into the next; SCOPED_TRACE names
    // the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCMenuItemSprite* item =
            CCMenuItemSprite::create(image(30, 20), c.withSelected ? image(31, 21) : nullptr,
                                     c.withDisabled ? image(32, 22) : nullptr);
        c.act(item);
        std::string shown;
        // A null role adds '-', so a missing image is told apart from a hidden one.
        for (CCNode* role : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()})
            shown += role ? (role->isVisible() ? '1' : '0') : '-';
        EXPECT_EQ(shown, c.shown);
        // In every state the size stays that of the normal image (30 x 20), even when the 32 x 22
        // disabled image is the one shown.
        EXPECT_GEOM_EQ(item->getContentSize(), CCSize(30, 20));
    }
}

// The normal, selected and disabled images are children under tags 1, 2 and 3. Each node is added
// once, even when it is offered again or moved to another role.
TEST_F(MenuItemTest, SpriteItemImagesAreChildrenOnceUnderTheirRoleTags) {
    CCNode* normal = image(30, 20);
    CCNode* pressed = image(31, 21);
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, pressed, nullptr);
    EXPECT_EQ(item->getChildByTag(1), normal);
    EXPECT_EQ(item->getChildByTag(2), pressed);
    EXPECT_GEOM_EQ(normal->getAnchorPoint(), CCPointZero);
    EXPECT_TRUE(item->isCascadeColorEnabled());
    EXPECT_TRUE(item->isCascadeOpacityEnabled());

    // The normal image cannot take another role; a role given its own node changes nothing.
    item->setSelectedImage(normal);
    // Both attempts to give the normal image a second role are refused, and the following call
    // offers the selected role the node it already holds.
    item->setDisabledImage(normal);
    item->setSelectedImage(pressed);
    EXPECT_EQ(item->getSelectedImage(), pressed);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_EQ(pressed->getParent(), item);

    // A new normal image replaces the old child and resizes the item.
    CCNode* larger = image(50, 40);
    // The old normal node loses its parent, and the child count stays at two: the new normal plus
    // pressed.
    item->setNormalImage(larger);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_GEOM_EQ(item->getContentSize(), CCSize(50, 40));

    // A node moved from one role to another stays one child.
    item->setDisabledImage(pressed);
    // Moving pressed into the disabled role empties the selected role and re-tags the same child
    // as 3, with no second child.
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), pressed);
    EXPECT_EQ(item->getChildByTag(3), pressed);
    EXPECT_EQ(item->getChildrenCount(), 2u);

    // A node owned elsewhere is refused rather than shared.
    CCNode* foreign = image(5, 5);
    // Because foreign already has a parent, the item refuses it and leaves the selected role
    // empty.
    CCNode::create()->addChild(foreign);
    item->setSelectedImage(foreign);
    EXPECT_EQ(item->getSelectedImage(), nullptr);

    // Without a normal image the item has no size, and selection changes no image.
    item->setNormalImage(nullptr);
    // Removing the normal image drops the item's size to zero and leaves pressed as the only
    // child.
    EXPECT_GEOM_EQ(item->getContentSize(), CCSizeZero);
    EXPECT_EQ(item->getChildrenCount(), 1u);
    // Selection is still recorded, but pressed now fills the disabled role, which stays hidden
    // while the item is enabled.
    item->selected();
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(pressed->isVisible());
}

TEST_F(MenuItemTest, ImageItemLoadsItsImagesAndLeavesMissingRolesEmpty) {
    const std::string sheet = spriteFixture("sheet.png");
    const std::string digits = spriteFixture("digits.png");
    // The three files take the three roles. sheet.png sets the item's 64 x 64 size, digits.png
    // becomes the 32 x 24 selected image, and the missing file leaves the disabled role empty
    // rather than failing creation.
    CCMenuItemImage* item = CCMenuItemImage::create(sheet.c_str(), digits.c_str(), "no-such-image.png");
    ASSERT_NE(item, nullptr);
    EXPECT_GEOM_EQ(item->getContentSize(), CCSize(64, 64));
    ASSERT_NE(item->getSelectedImage(), nullptr);
    EXPECT_GEOM_EQ(item->getSelectedImage()->getContentSize(), CCSize(32, 24));
    EXPECT_EQ(item->getDisabledImage(), nullptr);

    // Even a missing normal file still yields an item, with no normal image and zero size.
    CCMenuItemImage* missing = CCMenuItemImage::create("no-such-image.png", nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getNormalImage(), nullptr);
    EXPECT_GEOM_EQ(missing->getContentSize(), CCSizeZero);

    // The scene-editor path: an empty item whose images come from sprite frames.
    CCMenuItemImage* framed = CCMenuItemImage::create();
    ASSERT_NE(framed, nullptr);
    // A 16 x 8 frame cut from the sheet; once set as the normal frame, it gives the item its 16 x
    // 8 size.
    CCSpriteFrame* frame = CCSpriteFrame::create(sheet.c_str(), CCRect(0, 0, 16, 8));
    ASSERT_NE(frame, nullptr);
    framed->setNormalSpriteFrame(frame);
    framed->setSelectedSpriteFrame(frame);
    framed->setDisabledSpriteFrame(nullptr);
    EXPECT_GEOM_EQ(framed->getContentSize(), CCSize(16, 8));
    ASSERT_NE(framed->getSelectedImage(), nullptr);
    // Setting the same frame in two roles still gives each role its own node.
    EXPECT_NE(framed->getSelectedImage(), framed->getNormalImage());
    EXPECT_EQ(framed->getDisabledImage(), nullptr);
    framed->setNormalSpriteFrame(nullptr);
    EXPECT_NE(framed->getNormalImage(), nullptr) << "a null frame leaves the role as it was";
}

// A toggle of A (100 x 40) and B (60 x 60) shows one sub-item at a time at its own centre.
TEST_F(MenuItemTest, ToggleCyclesThroughItsSubItemsBeforeCallingItsTarget) {
    Target target;
    CCMenuItem* a = CCMenuItem::create();
    a->setContentSize(CCSize(100, 40));
    CCMenuItem* b = CCMenuItem::create();
    b->setContentSize(CCSize(60, 60));
    // The variadic list ends with nullptr; sub-item A is shown first.
    CCMenuItemToggle* toggle =
        CCMenuItemToggle::createWithTarget(&target, menu_selector(Target::onTap), a, b, nullptr);
    ASSERT_NE(toggle, nullptr);

    struct Shown {
        CCMenuItem* item;
        CCSize size;
        CCPoint position;
    };
    // The shown sub-item is always the single child under the toggle's fixed tag. The toggle takes
    // that sub-item's size, and the sub-item sits at its own centre: A at 100/2, 40/2 = (50, 20);
    // B at (30, 30).
    auto expectShown = [&](const Shown& s) {
        EXPECT_EQ(toggle->selectedItem(), s.item);
        EXPECT_EQ(toggle->getChildByTag(0x7A225001), s.item);
        EXPECT_EQ(toggle->getChildrenCount(), 1u);
        EXPECT_GEOM_EQ(toggle->getContentSize(), s.size);
        EXPECT_GEOM_EQ(s.item->getPosition(), s.position);
    };
    const Shown showsA{a, CCSize(100, 40), CCPoint(50, 20)};
    const Shown showsB{b, CCSize(60, 60), CCPoint(30, 30)};

    expectShown(showsA);
    // Activation advances the shown sub-item first and then calls the target, which sees index 1.
    toggle->activate();
    expectShown(showsB);
    EXPECT_EQ(target.indices, std::vector<unsigned int>({1}));
    // From the last sub-item the index wraps back to 0.
    toggle->activate();
    expectShown(showsA);
    EXPECT_EQ(target.indices, std::vector<unsigned int>({1, 0}));
    EXPECT_EQ(b->getParent(), nullptr);
    // B has no parent once off show, yet it stays alive.
    EXPECT_GE(b->retainCount(), 1u) << "a sub-item off show is kept by the toggle";

    // Selection is passed on to the shown sub-item only.
    toggle->selected();
    EXPECT_TRUE(a->isSelected());
    toggle->unselected();
    EXPECT_FALSE(a->isSelected());

    CCMenuItem* c = CCMenuItem::create();
    // Adding a sub-item leaves the current one on show.
    toggle->addSubItem(c);
    expectShown(showsA);
    // With three sub-items the valid indices are 0 to 2, so 3 is ignored and A stays shown.
    toggle->setSelectedIndex(3);  // beyond the sub-items
    expectShown(showsA);

    // Enabling or disabling reaches every sub-item, not just the one shown.
    toggle->setEnabled(false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(c->isEnabled());
    // A disabled toggle neither advances nor calls its target; indices stays at two entries.
    toggle->activate();
    expectShown(showsA);
    EXPECT_EQ(target.indices.size(), 2u);
    toggle->setEnabled(true);
    EXPECT_TRUE(b->isEnabled());
}

TEST_F(MenuItemTest, ToggleFormsAndTheEmptyToggle) {
    CCMenuItem* a = CCMenuItem::create();
    a->setContentSize(CCSize(10, 10));

    // Only the single-item create turns on colour and opacity cascading.
    CCMenuItemToggle* single = CCMenuItemToggle::create(a);
    EXPECT_EQ(single->selectedItem(), a);
    EXPECT_TRUE(single->isCascadeColorEnabled());
    EXPECT_TRUE(single->isCascadeOpacityEnabled());

    CCMenuItem* b = CCMenuItem::create();
    CCMenuItemToggle* fromArray =
        CCMenuItemToggle::createWithTarget(nullptr, nullptr, CCArray::createWithObjects(b, nullptr));
    EXPECT_EQ(fromArray->selectedItem(), b);
    EXPECT_FALSE(fromArray->isCascadeColorEnabled()) << "only the single-item form cascades";

    // With no sub-items, selection, activation and setSelectedIndex(0) all do nothing and add no
    // child.
    CCMenuItemToggle* empty = CCMenuItemToggle::create();
    EXPECT_EQ(empty->selectedItem(), nullptr);
    empty->selected();
    empty->unselected();
    empty->activate();
    empty->setSelectedIndex(0);
    EXPECT_EQ(empty->getChildrenCount(), 0u);

    // Sub-items added later show from the next activation.
    CCMenuItem* late = CCMenuItem::create();
    late->setContentSize(CCSize(8, 6));
    // The new sub-item is not shown until the next activation.
    empty->addSubItem(late);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    // The activation shows late and gives the toggle late's 8 x 6 size.
    empty->activate();
    EXPECT_EQ(empty->selectedItem(), late);
    EXPECT_GEOM_EQ(empty->getContentSize(), CCSize(8, 6));
}

// A toggle inside a menu: a touch that ends on it advances it.
TEST_F(MenuItemTest, ToggleInAMenuAdvancesOnATap) {
    CCMenuItem* a = CCMenuItem::create();
    a->setContentSize(CCSize(100, 40));
    CCMenuItem* b = CCMenuItem::create();
    b->setContentSize(CCSize(60, 60));
    CCMenuItemToggle* toggle = CCMenuItemToggle::createWithTarget(nullptr, nullptr, a, b, nullptr);
    run(CCMenu::createWithItem(toggle));
    // The menu's origin is the window centre, so the 100 x 40 toggle at (0, 0) covers this point.
    began(568, 320);
    EXPECT_TRUE(a->isSelected());
    // Ending on the toggle first unselects A, then activates, which moves on to B.
    ended(568, 320);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(toggle->selectedItem(), b);
}

}  // namespace
