/*
 * Checks that each ease wrapper feeds a reshaped progress value to an inner ProgressAction, which
 * records every value it is updated with. A parameterised table samples each curve at five points,
 * and further tests pin exact end points, the bounce curve's pieces, the elastic period rule, how
 * start, step and stop reach the inner action, which ease and setting a reverse picks, null input
 * and copies. ReversibleProgress lets eases around it be copied and reversed, while plain
 * ProgressAction covers the case with no reverse. Results are read through EaseTest::eased, which
 * updates the ease and returns the last progress the inner action recorded.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../director/PoolScope.h"
#include "ProbeAction.h"
#include "actions/CCActionEase.h"
#include "actions/CCEaseBackIn.h"
#include "actions/CCEaseBackInOut.h"
#include "actions/CCEaseBackOut.h"
#include "actions/CCEaseBounce.h"
#include "actions/CCEaseBounceIn.h"
#include "actions/CCEaseBounceInOut.h"
#include "actions/CCEaseBounceOut.h"
#include "actions/CCEaseElastic.h"
#include "actions/CCEaseElasticIn.h"
#include "actions/CCEaseElasticInOut.h"
#include "actions/CCEaseElasticOut.h"
#include "actions/CCEaseExponentialIn.h"
#include "actions/CCEaseExponentialInOut.h"
#include "actions/CCEaseExponentialOut.h"
#include "actions/CCEaseIn.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCEaseOut.h"
#include "actions/CCEaseRateAction.h"
#include "actions/CCEaseSineIn.h"
#include "actions/CCEaseSineInOut.h"
#include "actions/CCEaseSineOut.h"
#include "director/CCDirector.h"
#include "scene/CCNode.h"

using namespace tarra;
using tarra_test::ProgressAction;

namespace {

// A progress recorder that copies as its own kind and whose reverse is another one, so that eases
// around it can be copied and reversed.
class ReversibleProgress : public ProgressAction {
public:
    // Constructs, initialises with the duration and autoreleases, so the caller holds no reference
    // of its own.
    static ReversibleProgress* create(float duration) {
        auto* action = new ReversibleProgress();
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    // ccCopyTarget is given the caller's zone and a local one, with ReversibleProgress as the
    // copy's type, and ProgressAction::copyWithZone then copies the state.
    CCObject* copyWithZone(CCZone* zone) override {
        CCZone ownedZone;
        ccCopyTarget<ReversibleProgress>(zone, ownedZone);
        return ProgressAction::copyWithZone(zone);
    }
    // A fresh recorder of the same duration with no recorded progress; the ease reverse tests
    // check its type.
    CCActionInterval* reverse() override { return create(m_fDuration); }
};

class EaseTest : public tarra_test::PoolTest {
protected:
    // The shared director is created before PoolTest's own setup runs.
    void SetUp() override {
        CCDirector::sharedDirector();
        tarra_test::PoolTest::SetUp();
    }
    // The progress the ease hands its inner action at t.
    static float eased(CCActionInterval* ease, ProgressAction* inner, float t) {
        // The update must reach the inner action, since back() on an empty progress list is
        // undefined behaviour.
        ease->update(t);
        return inner->progress.back();
    }
};

using EaseFactory = std::function<CCActionInterval*(CCActionInterval*)>;

// One ease to sample: make wraps the given inner action, and name labels the generated test.
struct CurveCase {
    const char* name;
    EaseFactory make;
    // At t = 0, 0.25, 0.5, 0.75 and 1.
    float expected[5];
};

// Expected values worked out in double precision from the curves' definitions.
const CurveCase kCurves[] = {
    {"EaseIn_rate2",
     [](CCActionInterval* a) { return CCEaseIn::create(a, 2.0f); },
     {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"EaseIn_rate3",
     [](CCActionInterval* a) { return CCEaseIn::create(a, 3.0f); },
     {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"EaseOut_rate2",
     [](CCActionInterval* a) { return CCEaseOut::create(a, 2.0f); },
     {0, 0.5f, 0.707106781f, 0.866025404f, 1}},
    {"EaseInOut_rate2",
     [](CCActionInterval* a) { return CCEaseInOut::create(a, 2.0f); },
     {0, 0.125f, 0.5f, 0.875f, 1}},
    {"EaseInOut_rate3",
     [](CCActionInterval* a) { return CCEaseInOut::create(a, 3.0f); },
     {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {"ExponentialIn",
     [](CCActionInterval* a) { return CCEaseExponentialIn::create(a); },
     {0, 0.00452427173f, 0.03025f, 0.175776695f, 0.999f}},
    {"ExponentialOut",
     [](CCActionInterval* a) { return CCEaseExponentialOut::create(a); },
     {0, 0.823223305f, 0.96875f, 0.994475728f, 1}},
    {"ExponentialInOut",
     [](CCActionInterval* a) { return CCEaseExponentialInOut::create(a); },
     {0.00048828125f, 0.015625f, 0.5f, 0.984375f, 0.99951171875f}},
    {"SineIn",
     [](CCActionInterval* a) { return CCEaseSineIn::create(a); },
     {0, 0.0761204675f, 0.292893219f, 0.617316568f, 1}},
    {"SineOut",
     [](CCActionInterval* a) { return CCEaseSineOut::create(a); },
     {0, 0.382683432f, 0.707106781f, 0.923879533f, 1}},
    {"SineInOut",
     [](CCActionInterval* a) { return CCEaseSineInOut::create(a); },
     {0, 0.146446609f, 0.5f, 0.853553391f, 1}},
    {"ElasticIn",
     [](CCActionInterval* a) { return CCEaseElasticIn::create(a); },
     {0, -0.00552427173f, -0.015625f, 0.0883883476f, 1}},
    {"ElasticIn_period05",
     [](CCActionInterval* a) { return CCEaseElasticIn::create(a, 0.5f); },
     {0, -0.00552427173f, 0.03125f, -0.176776695f, 1}},
    {"ElasticOut",
     [](CCActionInterval* a) { return CCEaseElasticOut::create(a); },
     {0, 0.911611652f, 1.015625f, 1.00552427f, 1}},
    {"ElasticInOut",
     [](CCActionInterval* a) { return CCEaseElasticInOut::create(a); },
     {0, -0.0078125f, 0.5f, 1.0078125f, 1}},
    {"ElasticInOut_period0",
     [](CCActionInterval* a) { return CCEaseElasticInOut::create(a, 0.0f); },
     {0, 0.0119694444f, 0.5f, 0.988030556f, 1}},
    {"BounceIn",
     [](CCActionInterval* a) { return CCEaseBounceIn::create(a); },
     {0, 0.02734375f, 0.234375f, 0.52734375f, 1}},
    {"BounceOut",
     [](CCActionInterval* a) { return CCEaseBounceOut::create(a); },
     {0, 0.47265625f, 0.765625f, 0.97265625f, 1}},
    {"BounceInOut",
     [](CCActionInterval* a) { return CCEaseBounceInOut::create(a); },
     {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    {"BackIn",
     [](CCActionInterval* a) { return CCEaseBackIn::create(a); },
     {0, -0.0641365625f, -0.0876975f, 0.182590312f, 1}},
    {"BackOut",
     [](CCActionInterval* a) { return CCEaseBackOut::create(a); },
     {0, 0.817409688f, 1.0876975f, 1.06413656f, 1}},
    {"BackInOut",
     [](CCActionInterval* a) { return CCEaseBackInOut::create(a); },
     {0, -0.0996818437f, 0.5f, 1.09968184f, 1}},
    // The base eases pass the progress through unchanged.
    {"ActionEase", [](CCActionInterval* a) { return CCActionEase::create(a); }, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"RateAction",
     [](CCActionInterval* a) { return CCEaseRateAction::create(a, 2.0f); },
     {0, 0.25f, 0.5f, 0.75f, 1}},
    {"Elastic", [](CCActionInterval* a) { return CCEaseElastic::create(a); }, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"Bounce", [](CCActionInterval* a) { return CCEaseBounce::create(a); }, {0, 0.25f, 0.5f, 0.75f, 1}},
};

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

// Joins the EaseTest fixture with a CurveCase parameter read through GetParam.
class EaseCurveTest : public EaseTest, public ::testing::WithParamInterface<CurveCase> {};

}  // namespace

// The inner action lasts 2 s and the ease must report the same duration; each sample must match
// within 2e-6, e.g. EaseIn rate 2 at 0.25 gives 0.25² = 0.0625, EaseOut rate 2 gives √0.25 = 0.5,
// and ExponentialIn ends at 0.999 rather than 1.
TEST_P(EaseCurveTest, PassesTheCurveToTheInnerAction) {
    ProgressAction* inner = ProgressAction::create(2.0f);
    CCActionInterval* ease = GetParam().make(inner);
    ASSERT_NE(ease, nullptr);
    EXPECT_FLOAT_EQ(ease->getDuration(), 2.0f);
    // Started once on a throwaway node; the five updates then follow on the same run, in
    // increasing t.
    ease->start(CCNode::create());
    const float ts[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(eased(ease, inner, ts[i]), GetParam().expected[i], 2e-6f) << "t = " << ts[i];
    }
}

// The generated test names end in the case name, so every name must hold only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// Checked with EXPECT_EQ and no tolerance: ExponentialInOut at 0 must be 0.5 × 2⁻¹⁰ =
// 0.00048828125 exactly, and EaseInOut with rate 5 must give exactly 0.5 at the midpoint.
TEST_F(EaseTest, EndPointsAreExactWhereTheCurvesPinThem) {
    CCNode* node = CCNode::create();
    struct Exact {
        // A function pointer, so each lambda in the table names its CCActionInterval* return type
        // to convert to it.
        CCActionInterval* (*make)(CCActionInterval*);
        float t;
        float value;
    };
    const Exact cases[] = {
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseExponentialIn::create(a); }, 0.0f, 0.0f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseExponentialOut::create(a); }, 1.0f,
         1.0f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseExponentialOut::create(a); }, 0.0f,
         0.0f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseExponentialInOut::create(a); }, 0.0f,
         0.00048828125f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseExponentialInOut::create(a); }, 1.0f,
         0.99951171875f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseElasticOut::create(a); }, 0.0f, 0.0f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseElasticOut::create(a); }, 1.0f, 1.0f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseElasticInOut::create(a); }, 1.0f, 1.0f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseBounceOut::create(a); }, 1.0f, 1.0f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseBounceInOut::create(a); }, 0.5f, 0.5f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseInOut::create(a, 5.0f); }, 0.5f, 0.5f},
        {[](CCActionInterval* a) -> CCActionInterval* { return CCEaseBackIn::create(a); }, 1.0f, 1.0f},
    };
    for (const Exact& c : cases) {
        // A fresh inner action and ease for each case, both started on the shared node before
        // their single update.
        ProgressAction* inner = ProgressAction::create(1.0f);
        CCActionInterval* ease = c.make(inner);
        ease->start(node);
        EXPECT_EQ(eased(ease, inner, c.t), c.value) << "t = " << c.t;
    }
}

// The samples land on every piece of the bounce curve: 0.1 and 0.25 lie below 1/2.75, 0.5 below
// 2/2.75, 0.8 below 2.5/2.75 and 0.95 above it; for instance 0.25 gives 7.5625 × 0.0625 =
// 0.47265625.
TEST_F(EaseTest, BounceCurveTouchesEachBranch) {
    CCEaseBounce* bounce = CCEaseBounce::create(ProgressAction::create(1.0f));
    const struct {
        float t, value;
    } cases[] = {{0.0f, 0.0f},  {0.1f, 0.075625f},    {0.25f, 0.47265625f}, {0.5f, 0.765625f},
                 {0.8f, 0.94f}, {0.95f, 0.98453125f}, {1.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(bounce->bounceCurve(c.t), c.value, 1e-6f) << "t = " << c.t;
    // The end point must also hold with exact equality, not only within the tolerance above.
    EXPECT_EQ(bounce->bounceCurve(1.0f), 1.0f);
}

// The end points leave a zero period alone, but the first update in between stores 0.3 × 1.5 =
// 0.45 in the action, where getPeriod then reads it.
TEST_F(EaseTest, ElasticInOutReplacesAZeroPeriodForGood) {
    ProgressAction* inner = ProgressAction::create(1.0f);
    CCEaseElasticInOut* ease = CCEaseElasticInOut::create(inner, 0.0f);
    ease->start(CCNode::create());
    ease->update(0.0f);
    EXPECT_EQ(ease->getPeriod(), 0.0f) << "the end points leave the period alone";
    ease->update(0.3f);
    EXPECT_EQ(ease->getPeriod(), 0.3f * 1.5f);
    // The other elastic eases default to a period of 0.3.
    EXPECT_EQ(CCEaseElastic::create(inner)->getPeriod(), 0.3f);
    EXPECT_EQ(CCEaseElasticIn::create(inner)->getPeriod(), 0.3f);
    EXPECT_EQ(CCEaseElasticOut::create(inner)->getPeriod(), 0.3f);
}

// Stepping drives the inner action from the ease's own clock: step(0) then step(0.5) on a 1 s ease
// give progress 0 and 0.5² = 0.25 at rate 2.
TEST_F(EaseTest, StartsStepsAndStopsTheInnerActionOnItsOwnTarget) {
    CCNode* node = CCNode::create();
    ProgressAction* inner = ProgressAction::create(1.0f);
    CCEaseIn* ease = CCEaseIn::create(inner, 2.0f);
    ease->start(node);
    EXPECT_EQ(inner->getTarget(), node);
    ease->step(0.0f);
    ease->step(0.5f);
    EXPECT_EQ(inner->progress, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_FALSE(ease->isDone());

    // Stopped early, the inner action stops too.
    ease->stop();
    // Stopping the ease clears the target of both the ease and its inner action.
    EXPECT_EQ(inner->getTarget(), nullptr);
    EXPECT_EQ(ease->getTarget(), nullptr);

    // Done by its own clock alone: the inner action was never stepped.
    ease->start(node);
    ease->step(0.0f);
    // step(1) completes the ease, yet the inner action's own elapsed time stays 0 because it is
    // only updated, never stepped.
    ease->step(1.0f);
    EXPECT_TRUE(ease->isDone());
    EXPECT_FLOAT_EQ(inner->getElapsed(), 0.0f);
}

// In and Out swap for the exponential, sine, back and bounce eases while InOut maps to itself;
// rate eases invert the rate (2 → 0.5, 4 → 0.25), except InOut, which keeps 3.
TEST_F(EaseTest, ReversesPickTheMirroredCurveAndSetting) {
    ReversibleProgress* inner = ReversibleProgress::create(1.0f);
    auto rateOf = [](CCActionInterval* a) { return dynamic_cast<CCEaseRateAction*>(a)->getRate(); };
    auto periodOf = [](CCActionInterval* a) { return dynamic_cast<CCEaseElastic*>(a)->getPeriod(); };

    EXPECT_FLOAT_EQ(rateOf(CCEaseIn::create(inner, 2.0f)->reverse()), 0.5f);
    EXPECT_NE(dynamic_cast<CCEaseIn*>(CCEaseIn::create(inner, 2.0f)->reverse()), nullptr);
    EXPECT_FLOAT_EQ(rateOf(CCEaseOut::create(inner, 4.0f)->reverse()), 0.25f);
    EXPECT_NE(dynamic_cast<CCEaseOut*>(CCEaseOut::create(inner, 4.0f)->reverse()), nullptr);
    EXPECT_FLOAT_EQ(rateOf(CCEaseInOut::create(inner, 3.0f)->reverse()), 3.0f);
    EXPECT_FLOAT_EQ(rateOf(CCEaseRateAction::create(inner, 4.0f)->reverse()), 0.25f);

    EXPECT_NE(dynamic_cast<CCEaseExponentialOut*>(CCEaseExponentialIn::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseExponentialIn*>(CCEaseExponentialOut::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseExponentialInOut*>(CCEaseExponentialInOut::create(inner)->reverse()),
              nullptr);
    EXPECT_NE(dynamic_cast<CCEaseSineOut*>(CCEaseSineIn::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseSineIn*>(CCEaseSineOut::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseSineInOut*>(CCEaseSineInOut::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseBackOut*>(CCEaseBackIn::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseBackIn*>(CCEaseBackOut::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseBackInOut*>(CCEaseBackInOut::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseBounceOut*>(CCEaseBounceIn::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseBounceIn*>(CCEaseBounceOut::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseBounceInOut*>(CCEaseBounceInOut::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCEaseBounce*>(CCEaseBounce::create(inner)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<CCActionEase*>(CCActionEase::create(inner)->reverse()), nullptr);

    // Elastic In and Out swap and carry their period over; the base CCEaseElastic has no reverse.
    CCActionInterval* elasticOut = CCEaseElasticIn::create(inner, 0.7f)->reverse();
    EXPECT_NE(dynamic_cast<CCEaseElasticOut*>(elasticOut), nullptr);
    EXPECT_FLOAT_EQ(periodOf(elasticOut), 0.7f);
    CCActionInterval* elasticIn = CCEaseElasticOut::create(inner, 0.6f)->reverse();
    EXPECT_NE(dynamic_cast<CCEaseElasticIn*>(elasticIn), nullptr);
    EXPECT_FLOAT_EQ(periodOf(elasticIn), 0.6f);
    EXPECT_FLOAT_EQ(periodOf(CCEaseElasticInOut::create(inner, 0.5f)->reverse()), 0.5f);
    EXPECT_EQ(CCEaseElastic::create(inner)->reverse(), nullptr);

    // The reverse wraps the inner action's reverse, a new action.
    auto* reversed = static_cast<CCActionEase*>(CCEaseSineIn::create(inner)->reverse());
    EXPECT_NE(reversed->getInnerAction(), inner);
    EXPECT_NE(dynamic_cast<ReversibleProgress*>(reversed->getInnerAction()), nullptr);
}

// Creating any ease over null gives null, and an ease over an inner action without a reverse has
// no reverse either.
TEST_F(EaseTest, NoInnerActionOrNoInnerReverseGivesNoEase) {
    EXPECT_EQ(CCActionEase::create(nullptr), nullptr);
    EXPECT_EQ(CCEaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(CCEaseElasticOut::create(nullptr), nullptr);
    // ProgressAction has no reverse.
    ProgressAction* inner = ProgressAction::create(1.0f);
    EXPECT_EQ(CCEaseIn::create(inner, 2.0f)->reverse(), nullptr);
    EXPECT_EQ(CCEaseBounceOut::create(inner)->reverse(), nullptr);
    EXPECT_EQ(CCActionEase::create(inner)->reverse(), nullptr);
}

// The CCEaseIn copy keeps rate and duration but comes back with the invalid tag, while the plain
// CCActionEase copy below keeps tag 5; both wrap a copy of the inner action.
TEST_F(EaseTest, CopiesRunTheSameCurveOverACopyOfTheInnerAction) {
    ReversibleProgress* inner = ReversibleProgress::create(1.5f);
    CCEaseIn* ease = CCEaseIn::create(inner, 3.0f);
    ease->setTag(5);
    auto* copy = static_cast<CCEaseIn*>(ease->copy());
    ASSERT_NE(dynamic_cast<CCEaseIn*>(static_cast<CCObject*>(copy)), nullptr);
    EXPECT_EQ(copy->getTag(), kCCActionTagInvalid);
    EXPECT_FLOAT_EQ(copy->getRate(), 3.0f);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.5f);
    auto* innerCopy = dynamic_cast<ProgressAction*>(copy->getInnerAction());
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_NE(innerCopy, inner);
    copy->start(CCNode::create());
    // Only the copy's inner action records anything: 0.5³ = 0.125 at rate 3, while inner's
    // progress list stays empty.
    copy->update(0.5f);
    EXPECT_FLOAT_EQ(innerCopy->progress.back(), 0.125f);
    EXPECT_TRUE(inner->progress.empty());

    auto* elastic = static_cast<CCEaseElasticInOut*>(CCEaseElasticInOut::create(inner, 0.8f)->copy());
    EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.8f);
    elastic->release();

    CCActionEase* plain = CCActionEase::create(inner);
    plain->setTag(5);
    auto* plainCopy = static_cast<CCActionEase*>(plain->copy());
    EXPECT_EQ(plainCopy->getTag(), 5);
    EXPECT_NE(plainCopy->getInnerAction(), inner);
    plainCopy->release();

    // Once the pool is drained, the copy's reference is the only one left on innerCopy.
    drainPool();
    EXPECT_EQ(innerCopy->retainCount(), 1u) << "the copy holds the only reference";
    copy->release();
}
