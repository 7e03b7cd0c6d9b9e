/*
 * Checks CCTweenEasing. tweenTo is called with a progress value, the second argument 1 and a curve
 * type, and must reach 0 at progress 0 and 1 at progress 1 for every type from 0 to 30. It must
 * match tabulated values inside the range, and it must fall back to sineInOut for unhandled type
 * numbers. The named curves are also called directly with begin, change and duration to show how
 * they scale.
 */
#include <gtest/gtest.h>

#include "editor/Armature/CCTweenEasing.h"

using tarra::extension::CCTweenEasing;

namespace {

TEST(TweenEasing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The bound 30 is inclusive, so 31 type numbers are covered; the 1e-3 tolerance leaves room
    // for curves that only land near their ends.
    for (int type = 0; type <= 30; ++type) {
        SCOPED_TRACE(type);
        EXPECT_NEAR(CCTweenEasing::tweenTo(0, 1, type), 0.0f, 1e-3f);
        EXPECT_NEAR(CCTweenEasing::tweenTo(1, 1, type), 1.0f, 1e-3f);
    }
}

TEST(TweenEasing, UnknownTypesUseSineInOut) {
    const float sine = CCTweenEasing::sineInOut(0.3f, 0, 1, 1);
    // Type 3 sits among the out-of-range numbers: it and the unknown types must all give the
    // sineInOut value (at 0.3 with begin 0, change 1 and duration 1).
    for (int type : {3, 31, -5, 9999, 10000}) {
        SCOPED_TRACE(type);
        EXPECT_FLOAT_EQ(CCTweenEasing::tweenTo(0.3f, 1, type), sine);
    }
}

// One row of the table: the curve type, the progress passed to tweenTo and the value it must
// return.
struct Sample {
    int type;
    float t;
    float expected;
};

TEST(TweenEasing, CurveValuesInside) {
    // Some worked rows: type 0 at 0.5 gives 0.5; type 4 gives 0.5² = 0.25; type 7 gives 0.5³ =
    // 0.125; type 3 at 0.25 gives 0.5·(1 − cos(π/4)) ≈ 0.1464, the sineInOut value. Rows below 0
    // or above 1 (types 22 to 27) show curves that overshoot, which is why the check uses an
    // absolute tolerance.
    const Sample samples[] = {
        {0, 0.5f, 0.5f},           {1, 0.5f, 0.29289322f},   {2, 0.5f, 0.70710677f},  {3, 0.25f, 0.14644661f},
        {4, 0.5f, 0.25f},          {5, 0.5f, 0.75f},         {6, 0.25f, 0.125f},      {6, 0.75f, 0.875f},
        {7, 0.5f, 0.125f},         {8, 0.5f, 0.875f},        {9, 0.25f, 0.0625f},     {9, 0.75f, 0.9375f},
        {10, 0.5f, 0.0625f},       {11, 0.5f, 0.9375f},      {12, 0.75f, 0.96875f},   {13, 0.5f, 0.03125f},
        {14, 0.5f, 0.96875f},      {15, 0.25f, 0.015625f},   {16, 0.5f, 0.03125f},    {17, 0.5f, 0.96875f},
        {18, 0.25f, 0.015625f},    {18, 0.75f, 0.984375f},   {19, 0.5f, 0.13397461f}, {20, 0.5f, 0.8660254f},
        {21, 0.25f, 0.066987298f}, {21, 0.75f, 0.9330127f},  {22, 0.5f, -0.015625f},  {23, 0.5f, 1.015625f},
        {24, 0.25f, 0.01196944f},  {24, 0.75f, 0.98803056f}, {25, 0.5f, -0.0876975f}, {26, 0.5f, 1.0876975f},
        {27, 0.25f, -0.0996818f},  {27, 0.75f, 1.0996818f},  {28, 0.5f, 0.234375f},   {29, 0.5f, 0.765625f},
        {29, 0.2f, 0.3025f},       {30, 0.25f, 0.1171875f},  {30, 0.75f, 0.8828125f},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "type " << s.type << " t " << s.t);
        EXPECT_NEAR(CCTweenEasing::tweenTo(s.t, 1, s.type), s.expected, 1e-5f);
    }
}

TEST(TweenEasing, BeginChangeAndDurationScaleTheCurve) {
    // Half-way through a 4-frame quad-in from 10 by 20: 10 + 20 * 0.25.
    EXPECT_FLOAT_EQ(CCTweenEasing::quadIn(2, 10, 20, 4), 15.0f);
    // At t equal to the duration, both out-curves end at begin + change = 10 + 20.
    EXPECT_FLOAT_EQ(CCTweenEasing::bounceOut(4, 10, 20, 4), 30.0f);
    EXPECT_FLOAT_EQ(CCTweenEasing::expoOut(4, 10, 20, 4), 30.0f);
    // At t = 0 the elastic curve must return begin unchanged.
    EXPECT_FLOAT_EQ(CCTweenEasing::elasticIn(0, 10, 20, 4), 10.0f);
    // Halfway through, the back-in curve dips below its begin value of 0.
    EXPECT_LT(CCTweenEasing::backIn(2, 0, 1, 4), 0.0f);
}

}  // namespace
