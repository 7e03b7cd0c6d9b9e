// A menu takes touches from the director's touch dispatcher: which touches it claims, how the
// selection follows the touch, and what ends or abandons a touch.
#include <gtest/gtest.h>

#include <functional>

#include "MenuTest.h"
#include "director/CCTouchHandler.h"

using namespace tarra;
using menu_test::Log;
using menu_test::ProbeItem;

namespace {

// The touch tests use MenuTest's log, scene, dispatcher and backstop, plus its began, moved, ended
// and cancelled helpers.
class MenuTouch : public menu_test::MenuTest {};

// Window centre (568, 320) is the menu's origin; an item there of 100 x 40 covers x 518..618 and
// y 300..340.
constexpr float kCx = 568, kCy = 320;

// A new menu fills the 1136 x 640 window and sits at its centre. It has touch priority -128, takes
// touches one by one, and starts with no touch tracked.
TEST_F(MenuTouch, NewMenuFillsTheWindowAndListensFirst) {
    Log unused;
    ProbeItem* a = ProbeItem::make(&unused, "a");
    ProbeItem* b = ProbeItem::make(&unused, "b");
    ProbeItem* c = ProbeItem::make(&unused, "c");
    c->setTag(7);
    CCMenu* menu = CCMenu::create(a, b, c, nullptr);
    ASSERT_NE(menu, nullptr);

    EXPECT_GEOM_EQ(menu->getContentSize(), CCSize(1136, 640));
    EXPECT_GEOM_EQ(menu->getPosition(), CCPoint(568, 320));
    EXPECT_GEOM_EQ(menu->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(menu->getTouchPriority(), -128);
    EXPECT_EQ(menu->getTouchMode(), kCCTouchesOneByOne);
    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isCascadeColorEnabled());
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);

    ASSERT_EQ(menu->getChildrenCount(), 3u);
    // Items take z-orders from their place in the argument list.
    EXPECT_EQ(a->getZOrder(), 0);
    EXPECT_EQ(b->getZOrder(), 1);
    EXPECT_EQ(c->getZOrder(), 2);
    EXPECT_EQ(c->getTag(), 7) << "items keep their own tags";

    EXPECT_EQ(CCMenu::create()->getChildrenCount(), 0u);
    // A null item gives an empty menu rather than a failure.
    EXPECT_EQ(CCMenu::createWithItem(nullptr)->getChildrenCount(), 0u);
    EXPECT_EQ(CCMenu::createWithItem(ProbeItem::make(&unused, "d"))->getChildrenCount(), 1u);

    run(menu);
    // Running the menu registers a targeted handler that swallows the touches it claims.
    CCTouchHandler* handler = dispatcher->findHandler(menu);
    auto* targeted = dynamic_cast<CCTargetedTouchHandler*>(handler);
    ASSERT_NE(targeted, nullptr);
    EXPECT_EQ(targeted->getPriority(), -128);
    EXPECT_TRUE(targeted->isSwallowsTouches());
}

// Which touches a menu claims: a claimed touch is swallowed, any other goes on to the backstop.
TEST_F(MenuTouch, ClaimsOnlyTouchesOnAVisibleEnabledItemOfAShownMenu) {
    struct Case {
        const char* name;
        float x, y;
        std::function<void(CCNode* parent, CCMenu*, CCMenuItem*)> setup;
        bool claimed;
    };
    // Cases that need no extra setup pass this no-op.
    const auto none = [](CCNode*, CCMenu*, CCMenuItem*) {};
    const Case cases[] = {
        {"on the item", kCx, kCy, none, true},
        {"on its bottom-left corner", kCx - 50, kCy - 20, none, true},
        {"on its top-right corner", kCx + 50, kCy + 20, none, true},
        {"just beside it", kCx + 50.5f, kCy, none, false},
        {"just above it", kCx, kCy + 20.5f, none, false},
        {"invisible item", kCx, kCy, [](CCNode*, CCMenu*, CCMenuItem* i) { i->setVisible(false); }, false},
        {"disabled item", kCx, kCy, [](CCNode*, CCMenu*, CCMenuItem* i) { i->setEnabled(false); }, false},
        {"invisible menu", kCx, kCy, [](CCNode*, CCMenu* m, CCMenuItem*) { m->setVisible(false); }, false},
        {"disabled menu", kCx, kCy, [](CCNode*, CCMenu* m, CCMenuItem*) { m->setEnabled(false); }, false},
        {"invisible parent", kCx, kCy, [](CCNode* p, CCMenu*, CCMenuItem*) { p->setVisible(false); }, false},
        {"invisible scene", kCx, kCy,
         [](CCNode* p, CCMenu*, CCMenuItem*) { p->getParent()->setVisible(false); }, false},
    };
    // Each case builds a fresh item, menu and parent node under a cleared, visible scene. Hiding
    // the parent or the scene then shows that the menu checks visibility up its whole ancestry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        scene->removeAllChildren();
        scene->setVisible(true);
        ProbeItem* item = ProbeItem::make(&log, "item");
        CCMenu* menu = CCMenu::createWithItem(item);
        CCNode* parent = CCNode::create();
        parent->addChild(menu);
        run(parent);
        // Setup runs after the menu is registered, so the menu must notice these changes when the
        // touch begins.
        c.setup(parent, menu, item);

        began(c.x, c.y);
        if (c.claimed) {
            EXPECT_EQ(log, Log({"item:selected"}));
            EXPECT_EQ(menu->getState(), kCCMenuStateTrackingTouch);
            EXPECT_EQ(menu->getSelectedItem(), item);
        } else {
            EXPECT_EQ(log, Log({"backstop:began"}));
            EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
        }
        // Clean-up ends the touch, takes the scene off stage and drops the backstop delegate
        // before the next case.
        cancelled(c.x, c.y);
        scene->onExit();
        dispatcher->removeDelegate(backstop);
    }
}

TEST_F(MenuTouch, SelectionFollowsTheTouchAndTheItemUnderTheEndIsActivated) {
    ProbeItem* a = ProbeItem::make(&log, "a");
    ProbeItem* b = ProbeItem::make(&log, "b");
    b->setPosition(CCPoint(0, 100));
    CCMenu* menu = CCMenu::create(a, b, nullptr);
    run(menu);

    // The item's edges count as hits: the corner cases at ±50, ±20 are claimed, while 50.5 or 20.5
    // from the centre is not.
    began(kCx, kCy);
    // Moving within the same item logs nothing.
    moved(kCx + 10, kCy);  // still on a
    // Moving onto b unselects a, then selects b.
    moved(kCx, kCy + 100);
    // On end the item is unselected before it is activated.
    ended(kCx, kCy + 100);
    EXPECT_EQ(log, Log({"a:selected", "a:unselected", "b:selected", "b:unselected", "b:activate"}));
    EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());

    log.clear();
    began(kCx, kCy);
    // Off every item the selection is cleared, so ending there activates nothing.
    moved(kCx, kCy - 200);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_EQ(menu->getState(), kCCMenuStateTrackingTouch) << "off every item the touch is still tracked";
    ended(kCx, kCy - 200);
    EXPECT_EQ(log, Log({"a:selected", "a:unselected"})) << "nothing activated";
}

TEST_F(MenuTouch, OverlapsGoToTheFirstChildAndScaledItemsAreHitOverTheirScaledArea) {
    // The two items overlap at the window centre. Hits there go to the first child.
    ProbeItem* top = ProbeItem::make(&log, "first");
    ProbeItem* below = ProbeItem::make(&log, "second", 300, 40);
    // Scale 2 enlarges the hit area to ±100 by ±40 around the centre.
    top->setScale(2.0f);  // 200 x 80 on screen, centred on the window centre
    CCMenu* menu = CCMenu::create(top, below, nullptr);
    run(menu);

    // At x + 120 the point lies beyond the scaled first item but inside the second, which spans
    // ±150 by ±20. At y + 81 it lies outside both.
    struct Case {
        float x, y;
        const char* expected;
    };
    const Case cases[] = {
        {kCx, kCy, "first:selected"},
        {kCx + 100, kCy + 40, "first:selected"},  // corner of the scaled area
        {kCx - 100, kCy - 40, "first:selected"},
        {kCx + 120, kCy, "second:selected"},  // beyond the scaled item, inside the wide one
        {kCx - 149, kCy + 19, "second:selected"},
        {kCx, kCy + 81, "backstop:began"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        log.clear();
        began(c.x, c.y);
        // A claim or a backstop event must be logged before its first entry can be compared.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), c.expected);
        cancelled(c.x, c.y);
    }
}

TEST_F(MenuTouch, OneTouchAtATimeAndTheEnabledFlagOnlyGuardsTheStart) {
    ProbeItem* item = ProbeItem::make(&log, "item");
    CCMenu* menu = CCMenu::createWithItem(item);
    run(menu);

    began(kCx, kCy);
    // Disabling mid-touch does not stop the touch from ending normally with an activation.
    menu->setEnabled(false);
    ended(kCx, kCy);
    EXPECT_EQ(log, Log({"item:selected", "item:unselected", "item:activate"}));

    log.clear();
    // Disabled, the menu no longer claims a new touch.
    began(kCx, kCy);
    EXPECT_EQ(log, Log({"backstop:began"}));
    ended(kCx, kCy);

    // A second touch that begins while one is tracked is not claimed.
    menu->setEnabled(true);
    log.clear();
    began(kCx, kCy);
    // While a touch is tracked, a second began is refused even with null arguments.
    EXPECT_FALSE(menu->ccTouchBegan(nullptr, nullptr));  // the state check comes before the touch is read
    EXPECT_EQ(log, Log({"item:selected"}));
    ended(kCx, kCy);
}

TEST_F(MenuTouch, CancelRemovalAndExitAbandonTheTouch) {
    ProbeItem* item = ProbeItem::make(&log, "item");
    CCMenu* menu = CCMenu::createWithItem(item);
    run(menu);

    began(kCx, kCy);
    cancelled(kCx, kCy);
    EXPECT_EQ(log, Log({"item:selected", "item:unselected"}));
    EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);

    // Removing the selected item while the touch is tracked: ending the touch activates nothing.
    log.clear();
    began(kCx, kCy);
    // The extra retain keeps the item alive through its removal with cleanup. The add and release
    // below restore the menu.
    item->retain();
    // Removing the tracked item clears the selection, so no unselect or activation is logged when
    // the touch ends.
    menu->removeChild(item, true);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    ended(kCx, kCy);
    EXPECT_EQ(log, Log({"item:selected"}));
    menu->addChild(item);
    item->release();

    // Leaving the running scene mid-touch unselects the item and stops listening.
    log.clear();
    began(kCx, kCy);
    // Exiting the scene mid-touch unselects the item, resets the state and unregisters the menu.
    scene->onExit();
    EXPECT_EQ(log, Log({"item:selected", "item:unselected"}));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
    EXPECT_EQ(dispatcher->findHandler(menu), nullptr);
}

// An activation that removes its own item from the menu leaves nothing dangling.
class RemovingTarget : public CCObject {
public:
    // The callback removes its own item from the menu with cleanup, while the menu is still
    // handling the touch's end.
    void onTap(CCObject* sender) {
        auto* item = static_cast<CCMenuItem*>(sender);
        item->removeFromParentAndCleanup(true);
        ++taps;
    }
    int taps = 0;
};

TEST_F(MenuTouch, AnItemMayRemoveItselfFromItsCallback) {
    RemovingTarget target;
    CCMenuItem* item = CCMenuItem::create(&target, menu_selector(RemovingTarget::onTap));
    // A plain item starts with zero size, so it is given the area the touch needs to hit.
    item->setContentSize(CCSize(100, 40));
    CCMenu* menu = CCMenu::createWithItem(item);
    run(menu);
    began(kCx, kCy);
    ended(kCx, kCy);
    EXPECT_EQ(target.taps, 1);
    EXPECT_EQ(menu->getChildrenCount(), 0u);
}

TEST_F(MenuTouch, HandlerPriorityMovesTheMenuButKeepsTheStoredPriority) {
    ProbeItem* item = ProbeItem::make(&log, "item");
    CCMenu* menu = CCMenu::createWithItem(item);
    run(menu);
    // Only the dispatcher's priority changes; getTouchPriority still reports -128.
    menu->setHandlerPriority(10);  // now behind the backstop at 0
    EXPECT_EQ(dispatcher->findHandler(menu)->getPriority(), 10);
    EXPECT_EQ(menu->getTouchPriority(), -128);
    // Now the menu sits behind the backstop, and the log shows only the backstop's began.
    began(kCx, kCy);
    EXPECT_EQ(log, Log({"backstop:began"}));
    ended(kCx, kCy);
}

}  // namespace
