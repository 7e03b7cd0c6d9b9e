// Blink, fade and tint actions on coloured nodes, and on a node without colour.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "ManagedNodeTest.h"
#include "actions/CCActionManager.h"
#include "actions/CCBlink.h"
#include "actions/CCFadeIn.h"
#include "actions/CCFadeOut.h"
#include "actions/CCFadeTo.h"
#include "actions/CCTintBy.h"
#include "actions/CCTintTo.h"
#include "director/CCDirector.h"
#include "scene/CCNodeRGBA.h"

using namespace tarra;

namespace {

// Fixture whose node is a CCNodeRGBA, so opacity and colour actions have a colour to act on; node,
// manager and run come from ManagedNodeTest.
class ColourTest : public tarra_test::ManagedNodeTest<CCNodeRGBA> {
protected:
    // Calls manager->update count times with the same dt, so frames(3, 0.4f) advances the manager
    // by three 0.4 s frames.
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) manager->update(dt);
    }
};

// One fade case: make builds a fresh action for the case, from is the opacity set before start,
// and expected is the opacity after update(t).
struct OpacityCase {
    const char* name;
    // A plain function pointer, so each lambda in the table must be captureless and return
    // CCActionInterval*, hence the static_cast in every entry.
    CCActionInterval* (*make)();
    GLubyte from;
    float t;
    GLubyte expected;
};

// Expected values are the linear blend truncated toward zero: FadeInHalf gives 255 × 0.5 = 127.5 →
// 127, FadeOutQuarter 255 × 0.75 = 191.25 → 191, and FadeToUp 0 + 255 × 0.5 → 127.
TEST_F(ColourTest, FadesTruncateTowardZero) {
    const OpacityCase cases[] = {
        {"FadeInHalf", [] { return static_cast<CCActionInterval*>(CCFadeIn::create(1)); }, 0, 0.5f, 127},
        {"FadeInEnd", [] { return static_cast<CCActionInterval*>(CCFadeIn::create(1)); }, 0, 1.0f, 255},
        {"FadeOutQuarter", [] { return static_cast<CCActionInterval*>(CCFadeOut::create(1)); }, 255, 0.25f,
         191},
        {"FadeOutEnd", [] { return static_cast<CCActionInterval*>(CCFadeOut::create(1)); }, 255, 1.0f, 0},
        {"FadeToDown", [] { return static_cast<CCActionInterval*>(CCFadeTo::create(1, 0)); }, 255, 0.5f, 127},
        {"FadeToUp", [] { return static_cast<CCActionInterval*>(CCFadeTo::create(1, 255)); }, 0, 0.5f, 127},
        {"FadeToEnd", [] { return static_cast<CCActionInterval*>(CCFadeTo::create(1, 77)); }, 200, 1.0f, 77},
        {"FadeToStart", [] { return static_cast<CCActionInterval*>(CCFadeTo::create(1, 77)); }, 200, 0.0f,
         200},
    };
    for (const OpacityCase& c : cases) {
        // The opacity is set before start because FadeToStart expects update(0) to leave the value
        // the node had at start (200).
        node->setOpacity(c.from);
        CCActionInterval* action = c.make();
        action->start(node);
        action->update(c.t);
        EXPECT_EQ(node->getOpacity(), c.expected) << c.name;
    }
}

// Unlike OpacityCase, the action is created once when the table is built, so each case runs its
// own action a single time.
struct TintCase {
    const char* name;
    CCActionInterval* action;
    ccColor3B from;
    float t;
    ccColor3B expected;
};

TEST_F(ColourTest, TintsReachTheirEndAndTintByWrapsAround) {
    const TintCase cases[] = {
        {"TintToHalf", CCTintTo::create(1, 0, 100, 255), {255, 0, 1}, 0.5f, {127, 50, 128}},
        {"TintToEnd", CCTintTo::create(1, 0, 100, 255), {255, 0, 1}, 1.0f, {0, 100, 255}},
        {"TintByOverflow", CCTintBy::create(1, 100, 0, 0), {200, 0, 0}, 1.0f, {44, 0, 0}},
        {"TintByUnderflow", CCTintBy::create(1, -50, 0, 0), {20, 0, 0}, 1.0f, {226, 0, 0}},
        {"TintByHalf", CCTintBy::create(1, -50, 30, 7), {100, 100, 100}, 0.5f, {75, 115, 103}},
    };
    for (const TintCase& c : cases) {
        node->setColor(c.from);
        c.action->start(node);
        c.action->update(c.t);
        const ccColor3B got = node->getColor();
        // The channels are cast to int so the bytes print as numbers rather than characters.
        EXPECT_TRUE(ccc3BEqual(got, c.expected))
            << c.name << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

TEST_F(ColourTest, CopiesAndReverses) {
    // update(1) applies the whole change, so from (100, 0, 9) red becomes 100 − 50 = 50 and green
    // 0 + 300 wraps to 44, written below as 300 & 0xFF.
    CCTintBy* tint = CCTintBy::create(2, -50, 300, 0);
    auto* tintCopy = static_cast<CCTintBy*>(tint->copy());
    node->setColor(ccc3(100, 0, 9));
    tintCopy->start(node);
    tintCopy->update(1);
    EXPECT_TRUE(ccc3BEqual(node->getColor(), ccc3(50, 300 & 0xFF, 9)));
    tintCopy->release();

    // The reverse applies the negated change from the colour the copy left: 50 + 50 = 100 and 44 −
    // 300 = −256 → 0 modulo 256, so the starting colour comes back exactly.
    auto* tintBack = static_cast<CCTintBy*>(tint->reverse());
    tintBack->start(node);
    tintBack->update(1);
    EXPECT_TRUE(ccc3BEqual(node->getColor(), ccc3(100, 0, 9)));

    // Fade-in and fade-out reverse into each other, while FadeTo and TintTo, which hold only an
    // end value, give null.
    EXPECT_EQ(typeid(*CCFadeIn::create(1)->reverse()), typeid(CCFadeOut));
    EXPECT_EQ(typeid(*CCFadeOut::create(1)->reverse()), typeid(CCFadeIn));
    EXPECT_EQ(CCFadeTo::create(1, 9)->reverse(), nullptr);
    EXPECT_EQ(CCTintTo::create(1, 9, 9, 9)->reverse(), nullptr);

    CCFadeTo* fade = CCFadeTo::create(3, 40);
    fade->setTag(2);
    // The copy keeps the tag and the duration and runs on its own: from opacity 0, update(1) lands
    // on the FadeTo value 40.
    auto* fadeCopy = static_cast<CCFadeTo*>(fade->copy());
    EXPECT_EQ(fadeCopy->getTag(), 2);
    EXPECT_FLOAT_EQ(fadeCopy->getDuration(), 3);
    node->setOpacity(0);
    fadeCopy->start(node);
    fadeCopy->update(1);
    EXPECT_EQ(node->getOpacity(), 40);
    fadeCopy->release();
}

// CCBlink::create(3, 3) gives three one-second blinks; each pass starts from the given visibility
// and must end on it.
TEST_F(ColourTest, BlinkHidesTheFirstHalfOfEachBlinkAndRestoresTheStartingVisibility) {
    for (bool visibleAtStart : {true, false}) {
        node->setVisible(visibleAtStart);
        run(CCBlink::create(3, 3));
        std::string seen;
        manager->update(0.0f);  // t = 0
        seen += node->isVisible() ? 'V' : 'h';
        for (int i = 0; i < 11; ++i) {
            manager->update(0.25f);
            seen += node->isVisible() ? 'V' : 'h';
        }
        // Quarter-second frames from 0 to 2.75 s: each second is hidden up to and including its
        // middle and shown after it.
        EXPECT_EQ(seen, "hhhVhhhVhhhV") << visibleAtStart;
        // This 13th frame brings the elapsed time to 3 s, ending the action, so the manager drops
        // it and the count reaches zero.
        manager->update(0.25f);  // the last frame writes nothing, then the stop restores
        EXPECT_EQ(node->isVisible(), visibleAtStart);
        EXPECT_EQ(manager->countActionsOfTarget(node), 0u);
    }
}

TEST_F(ColourTest, BlinkRemovedHalfwayRestoresAtOnce) {
    node->setVisible(true);
    // Four blinks in 2 s make each blink 0.5 s; the first frame counts as zero time, so two 0.2 s
    // frames reach 0.2 s, t = 0.1, inside the hidden first half of the first blink.
    CCBlink* blink = CCBlink::create(2, 4);
    run(blink);
    frames(2, 0.2f);  // t = 0.1: hidden
    EXPECT_FALSE(node->isVisible());
    // The node's actions are stopped and the blink is stopped directly; after both calls the node
    // must be visible again, mid-blink.
    node->stopAllActions();
    blink->stop();
    EXPECT_TRUE(node->isVisible());

    // No blinks: hidden throughout, restored at the end.
    run(CCBlink::create(1, 0));
    // With no blinks the node stays hidden; three 0.4 s frames reach only 0.8 s because the first
    // counts as zero, and the fourth passes 1 s so the end shows the node again.
    frames(3, 0.4f);
    EXPECT_FALSE(node->isVisible());
    frames(1, 0.4f);
    EXPECT_TRUE(node->isVisible());
}

// Fade and tint actions on a plain CCNode change nothing yet keep their full 1 s: after two 0.6 s
// frames (0.6 s elapsed, the first counting as zero) all four remain, and the third frame ends
// them all.
TEST_F(ColourTest, FadeOnANodeWithoutColourChangesNothingAndStillTakesItsTime) {
    CCNode* plain = CCNode::create();
    run(CCFadeOut::create(1), plain);
    run(CCTintTo::create(1, 1, 2, 3), plain);
    run(CCTintBy::create(1, 1, 2, 3), plain);
    run(CCFadeTo::create(1, 9), plain);
    frames(2, 0.6f);
    EXPECT_EQ(manager->countActionsOfTarget(plain), 4u);
    frames(1, 0.6f);
    EXPECT_EQ(manager->countActionsOfTarget(plain), 0u);
}

}  // namespace
