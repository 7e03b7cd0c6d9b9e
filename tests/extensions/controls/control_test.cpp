// Control base: event dispatch order and masks, registration and wildcard removal, state flags,
// hit tests and the opacity-modify flag.
#include <gtest/gtest.h>

#include "ControlTest.h"
#include "base/CCArray.h"
#include "scene/CCNodeRGBA.h"

namespace control_test {
namespace {

// Fixture with no members of its own. Every test below creates its controls with
// CCControl::create().
class ControlBaseTest : public ControlTest {};

// For each mask, one event is sent per set bit, from low to high, and only bits 1 through 256
// produce anything. For example, 33 = 32 + 1 gives {1, 32}, 512 | 1024 gives nothing, and all ones
// gives exactly the nine low bits.
TEST_F(ControlBaseTest, SendsEventsInBitOrderAndIgnoresUnknownBits) {
    struct Case {
        CCControlEvent mask;
        std::vector<CCControlEvent> expected;
    };
    const Case cases[] = {
        {0, {}},
        {33, {1, 32}},
        {256 | 1 | 8, {1, 8, 256}},
        {512 | 1024, {}},
        {0xFFFFFFFFu, {1, 2, 4, 8, 16, 32, 64, 128, 256}},
    };
    for (const Case& c : cases) {
        // Each case gets a new control and a new recorder, so events from an earlier mask cannot
        // appear in a later case's list.
        CCControl* control = CCControl::create();
        EventRecorder* r = recorder();
        r->watch(control);
        control->sendActionsForControlEvents(c.mask);
        EXPECT_EQ(r->events, c.expected) << "mask " << c.mask;
        // lastSender is only checked when something was dispatched, because an empty case gives
        // the recorder nothing to set it from.
        if (!c.expected.empty()) {
            EXPECT_EQ(r->lastSender, control);
        }
    }
}

// Registering mask 3 adds one invocation to list 1 and one to list 2. Registering mask 1 again
// appends a second, identical entry to list 1. Each invocation stores its single bit (2 in list
// 2), not the whole mask 3.
TEST_F(ControlBaseTest, RegistrationMakesOneInvocationPerBitWithoutDuplicateCheck) {
    CCControl* control = CCControl::create();
    EventRecorder* r = recorder();
    control->addTargetWithActionForControlEvents(r, cccontrol_selector(EventRecorder::onEvent), 3);
    control->addTargetWithActionForControlEvents(r, cccontrol_selector(EventRecorder::onEvent), 1);
    ASSERT_EQ(control->dispatchListforControlEvent(1)->count(), 2u);
    ASSERT_EQ(control->dispatchListforControlEvent(2)->count(), 1u);
    auto* second = static_cast<CCInvocation*>(control->dispatchListforControlEvent(2)->objectAtIndex(0));
    EXPECT_EQ(second->getControlEvent(), 2u);
    // Sending 3 runs list 1, with its two entries, before list 2, which gives 1, 1, 2.
    control->sendActionsForControlEvents(3);
    EXPECT_EQ(r->events, (std::vector<CCControlEvent>{1, 1, 2}));
}

// Each row registers A.onEvent and B.onEvent and A.onOther for events 1 and 2 (A, B, A, A, B in
// list 1 so that matches stand next to each other), removes, and counts what is left per list.
TEST_F(ControlBaseTest, RemovalTreatsNullTargetAndActionAsWildcards) {
    enum Who { kNone, kA, kB };
    struct Case {
        const char* name;
        Who target;
        bool onEventAction;  // false: null action
        CCControlEvent mask;
        unsigned left1, left2;
    };
    // The lists start at 5 and 3 entries. Removing everything of event 1 empties list 1. Removing
    // A with any action under mask 3 takes A's 3 of 5 and 2 of 3. Removing onEvent for any target
    // under mask 1 takes 2 of 5. Removing A.onEvent under mask 2 takes 1 of 3. Bit 512 has no
    // list, so nothing changes.
    const Case cases[] = {
        {"everything of event 1", kNone, false, 1, 0, 3}, {"target A, any action", kA, false, 3, 2, 1},
        {"any target, onEvent", kNone, true, 1, 3, 3},    {"A with onEvent", kA, true, 2, 5, 2},
        {"bit 512 only", kNone, false, 512, 5, 3},
    };
    for (const Case& c : cases) {
        CCControl* control = CCControl::create();
        EventRecorder* a = recorder();
        EventRecorder* b = recorder();
        const CCControlHandler onEvent = cccontrol_selector(EventRecorder::onEvent);
        const CCControlHandler onOther = cccontrol_selector(EventRecorder::onOther);
        control->addTargetWithActionForControlEvents(a, onEvent, 1);
        control->addTargetWithActionForControlEvents(b, onEvent, 1);
        control->addTargetWithActionForControlEvents(a, onOther, 1);
        control->addTargetWithActionForControlEvents(a, onOther, 1);
        control->addTargetWithActionForControlEvents(b, onOther, 1);
        control->addTargetWithActionForControlEvents(a, onEvent, 2);
        control->addTargetWithActionForControlEvents(b, onEvent, 2);
        control->addTargetWithActionForControlEvents(a, onOther, 2);
        // kNone maps to nullptr, which is the target wildcard for the removal.
        tarra::CCObject* target = c.target == kA ? a : c.target == kB ? b : nullptr;
        control->removeTargetWithActionForControlEvents(target, c.onEventAction ? onEvent : nullptr, c.mask);
        EXPECT_EQ(control->dispatchListforControlEvent(1)->count(), c.left1) << c.name;
        EXPECT_EQ(control->dispatchListforControlEvent(2)->count(), c.left2) << c.name;
    }
}

// An action that removes every invocation of its event, itself included, while it is dispatched.
class SelfRemover : public tarra::CCObject {
public:
    // The sender is cast to CCControl, so this action must only be registered on a control. A
    // removal with null target and null action under the received event clears that event's whole
    // list, including this invocation.
    void onEvent(tarra::CCObject* sender, CCControlEvent event) {
        ++calls;
        static_cast<CCControl*>(sender)->removeTargetWithActionForControlEvents(nullptr, nullptr, event);
    }
    int calls = 0;
};

TEST_F(ControlBaseTest, ActionsMayRemoveInvocationsWhileTheirEventIsDispatched) {
    CCControl* control = CCControl::create();
    auto* remover = new SelfRemover();
    EventRecorder* r = recorder();
    control->addTargetWithActionForControlEvents(remover, cccontrol_selector(SelfRemover::onEvent), 1);
    // The recorder's invocation is added after the remover's, so the remover deletes an entry that
    // has not yet run while the list is being dispatched.
    r->watch(control, 1);
    control->sendActionsForControlEvents(1);
    EXPECT_EQ(remover->calls, 1);
    EXPECT_EQ(control->dispatchListforControlEvent(1)->count(), 0u);
    // The list is now empty, so the second send calls nothing and the count stays 1.
    control->sendActionsForControlEvents(1);
    EXPECT_EQ(remover->calls, 1);
    // The remover was made with new and is not owned by the control's lists after removal, so the
    // test releases it.
    remover->release();
}

// On the base class, setHighlighted only sets the flag and leaves the state at Normal. Only
// setEnabled switches between Disabled and Normal, and it keeps the highlight flag as it was.
TEST_F(ControlBaseTest, StateFollowsEnabledAndTheBaseLeavesItAloneOnHighlight) {
    CCControl* control = CCControl::create();
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(control->getState(), CCControlStateNormal);
    EXPECT_EQ(control->getTouchPriority(), 1);
    control->setHighlighted(true);
    EXPECT_EQ(control->getState(), CCControlStateNormal);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), CCControlStateDisabled);
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), CCControlStateNormal);
    EXPECT_TRUE(control->isHighlighted());
}

// The cases put the hit area at x 200..300 and y 100..150, edges included. Points half a point
// past the left or top edge miss.
TEST_F(ControlBaseTest, TouchInsideIncludesTheEdgesOfTheBoundingBox) {
    CCControl* control = CCControl::create();
    control->setContentSize(CCSize(100, 50));
    control->setPosition(CCPoint(200, 100));
    run(control);
    tarra::CCTouch* t = new tarra::CCTouch();
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {200, 100, true}, {300, 150, true}, {250, 125, true}, {199.5f, 120, false}, {250, 150.5f, false}};
    for (const auto& c : cases) {
        // The touch gets kWinHeight - y, turning the scene's bottom-up y into a top-down window
        // coordinate before isTouchInside maps it back.
        t->setTouchInfo(0, c.x, kWinHeight - c.y);
        EXPECT_EQ(control->isTouchInside(t), c.inside) << c.x << ", " << c.y;
    }
    t->release();
}

// A control with no parent counts as having visible parents. Hiding the control itself changes
// nothing; hiding any ancestor, here the grandparent, makes the result false.
TEST_F(ControlBaseTest, VisibleParentsLookOnlyAtAncestors) {
    CCControl* control = CCControl::create();
    EXPECT_TRUE(control->hasVisibleParents());
    tarra::CCNode* grandparent = tarra::CCNode::create();
    tarra::CCNode* parent = tarra::CCNode::create();
    grandparent->addChild(parent);
    parent->addChild(control);
    control->setVisible(false);
    EXPECT_TRUE(control->hasVisibleParents());
    grandparent->setVisible(false);
    EXPECT_FALSE(control->hasVisibleParents());
}

// The flag reaches the sprite child but not the sprite's own child. The plain CCNode child shows
// that children without colour are passed over without failing.
TEST_F(ControlBaseTest, OpacityModifyReachesDirectColouredChildrenOnly) {
    CCControl* control = CCControl::create();
    tarra::CCSprite* child = solidSprite(4, 4);
    tarra::CCSprite* grandchild = solidSprite(4, 4);
    child->addChild(grandchild);
    control->addChild(child);
    control->addChild(tarra::CCNode::create());
    control->setOpacityModifyRGB(true);
    EXPECT_TRUE(control->isOpacityModifyRGB());
    EXPECT_TRUE(child->isOpacityModifyRGB());
    EXPECT_FALSE(grandchild->isOpacityModifyRGB());
}

// Handlers are keyed by the exact mask value. Adding 9 for 33 replaces 7, and asking for bit 1
// alone finds nothing. -1 means no handler is stored.
TEST_F(ControlBaseTest, ScriptHandlersAreKeptPerExactMask) {
    CCControl* control = CCControl::create();
    EXPECT_EQ(control->getHandleOfControlEvent(1), -1);
    control->addHandleOfControlEvent(7, 33);
    control->addHandleOfControlEvent(9, 33);
    EXPECT_EQ(control->getHandleOfControlEvent(33), 9);
    EXPECT_EQ(control->getHandleOfControlEvent(1), -1);
    control->removeHandleOfControlEvent(33);
    EXPECT_EQ(control->getHandleOfControlEvent(33), -1);
}

}  // namespace
}  // namespace control_test
