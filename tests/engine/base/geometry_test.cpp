// Points, sizes and rectangles: tolerance rules, edge-inclusive containment, and the brace text
// parsers' accept/reject rules.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "base/CCGeometry.h"

using namespace tarra;

namespace {

// A difference of 1e-7 passes, but one of exactly FLT_EPSILON (about 1.19e-7) already fails, so
// the tolerance is a strict less-than. A NaN component never compares equal. Sizes follow the same
// rule per field.
TEST(CCPointTest, EqualsUsesStrictFloatEpsilon) {
    EXPECT_TRUE(CCPoint(0, 0).equals(CCPoint(1e-7f, 0)));
    EXPECT_FALSE(CCPoint(0, 0).equals(CCPoint(2e-7f, 0)));
    EXPECT_FALSE(CCPoint(0, 0).equals(CCPoint(0, FLT_EPSILON)));
    EXPECT_FALSE(CCPoint(0, 0).equals(CCPoint(0, NAN)));
    EXPECT_TRUE(CCSize(5, 6).equals(CCSize(5 + 1e-7f, 6)));
    EXPECT_FALSE(CCSize(5, 6).equals(CCSize(5, 6.001f)));
}

// fuzzyEquals accepts a difference equal to the variance on each axis. With variance 0 only an
// exact match passes, so the next float above 2 fails. A y difference of 0.75 exceeds 0.5, and NaN
// fails even with variance 1.
TEST(CCPointTest, FuzzyEqualsIncludesBothEnds) {
    const CCPoint p(1, 2);
    EXPECT_TRUE(p.fuzzyEquals(CCPoint(1, 2), 0));
    EXPECT_FALSE(p.fuzzyEquals(CCPoint(1, 2.0000002f), 0));
    EXPECT_TRUE(p.fuzzyEquals(CCPoint(1.5f, 1.5f), 0.5f));
    EXPECT_FALSE(p.fuzzyEquals(CCPoint(1.5f, 1.25f), 0.5f));
    EXPECT_FALSE(p.fuzzyEquals(CCPoint(NAN, 2), 1));
}

TEST(CCPointTest, VectorOperations) {
    const CCPoint a(3, 4), b(-1, 2);
    EXPECT_EQ(a.getLength(), 5);
    EXPECT_TRUE((a + b).equals(CCPoint(2, 6)));
    EXPECT_TRUE((a - b).equals(CCPoint(4, 2)));
    EXPECT_TRUE((-a).equals(CCPoint(-3, -4)));
    EXPECT_TRUE((a * 2).equals(CCPoint(6, 8)));
    EXPECT_TRUE((a / 2).equals(CCPoint(1.5f, 2)));
    // Dividing by zero is plain float division: 3 / 0 gives infinity, with no guard and no error.
    EXPECT_TRUE(std::isinf((a / 0).x));
    EXPECT_EQ(a.dot(b), 5);
    // cross is x1*y2 - y1*x2 = 3*2 - 4*(-1) = 10.
    EXPECT_EQ(a.cross(b), 10);
    // rotate multiplies as complex numbers: (3*0 - 4*1, 3*1 + 4*0) = (-4, 3).
    EXPECT_TRUE(a.rotate(CCPoint(0, 1)).equals(CCPoint(-4, 3)));
    EXPECT_TRUE(a.lerp(b, 0.5f).equals(CCPoint(1, 3)));
    // t outside 0..1 extrapolates: a + (b - a) * 2 = (3 - 8, 4 - 4) = (-5, 0).
    EXPECT_TRUE(a.lerp(b, 2).equals(CCPoint(-5, 0)));

    EXPECT_TRUE(a.normalize().equals(CCPoint(0.6f, 0.8f)));
    // The zero vector normalizes to (1, 0) instead of dividing by a zero length.
    EXPECT_TRUE(CCPoint(0, 0).normalize().equals(CCPoint(1, 0)));
}

TEST(CCPointTest, Angles) {
    // getAngle with no argument is atan2(y, x) of the point itself.
    EXPECT_FLOAT_EQ(CCPoint(0, 2).getAngle(), (float)M_PI_2);
    // The angle from this vector to the other is signed: counter-clockwise is positive and
    // clockwise is negative.
    EXPECT_FLOAT_EQ(CCPoint(1, 0).getAngle(CCPoint(0, 1)), (float)M_PI_2);
    EXPECT_FLOAT_EQ(CCPoint(0, 1).getAngle(CCPoint(1, 0)), -(float)M_PI_2);
    // An angle as small as 1e-9 radians comes back as exactly 0, not as 1e-9.
    EXPECT_EQ(CCPoint(1, 0).getAngle(CCPoint(1, 1e-9f)), 0.0f);

    // forAngle gives (cos, sin). Because the float pi is not exact, y is only near zero.
    const CCPoint f = CCPoint::forAngle((float)M_PI);
    EXPECT_FLOAT_EQ(f.x, -1);
    EXPECT_NEAR(f.y, 0, 1e-6f);

    // A positive angle turns from +x towards +y about the pivot.
    const CCPoint turned = CCPoint(2, 1).rotateByAngle(CCPoint(1, 1), (float)M_PI_2);
    EXPECT_NEAR(turned.x, 1, 1e-6f);
    EXPECT_NEAR(turned.y, 2, 1e-6f);
}

TEST(CCPointTest, ConversionsBetweenPointAndSize) {
    CCPoint p(CCSize(3, 4));
    EXPECT_TRUE(p.equals(CCPoint(3, 4)));
    p = CCSize(5, 6);
    EXPECT_TRUE(p.equals(CCPoint(5, 6)));
    CCSize s(CCPoint(7, -8));
    EXPECT_TRUE(s.equals(CCSize(7, -8)));
    s = CCPoint(1, 2);
    EXPECT_TRUE(s.equals(CCSize(1, 2)));
    // Component-wise: (1 + 3 - 1, 2 + 4 - 1) = (3, 5).
    EXPECT_TRUE((CCSize(1, 2) + CCSize(3, 4) - CCSize(1, 1)).equals(CCSize(3, 5)));
    // (2, 4) * 2 = (4, 8), then / 4 = (1, 2).
    EXPECT_TRUE((CCSize(2, 4) * 2 / 4).equals(CCSize(1, 2)));
}

// Containment includes every edge, so both the origin and the far corner (10, 20) are inside. The
// smallest step past an edge is outside.
TEST(CCRectTest, EdgesAndContainment) {
    const CCRect r(0, 0, 10, 20);
    EXPECT_EQ(r.getMidX(), 5);
    EXPECT_EQ(r.getMaxY(), 20);
    EXPECT_TRUE(r.containsPoint(CCPoint(0, 0)));
    EXPECT_TRUE(r.containsPoint(CCPoint(10, 20)));
    EXPECT_FALSE(r.containsPoint(CCPoint(10.001f, 5)));
    EXPECT_FALSE(r.containsPoint(CCPoint(5, -0.001f)));

    // A negative width is kept: its maximum lies left of its minimum and it contains nothing.
    const CCRect negative(0, 0, -10, 10);
    EXPECT_LT(negative.getMaxX(), negative.getMinX());
    EXPECT_FALSE(negative.containsPoint(CCPoint(-5, 5)));
    // Even a point on the origin edge x = 0 is outside.
    EXPECT_FALSE(negative.containsPoint(CCPoint(0, 5)));
}

// Rectangles that only touch along an edge or at a corner count as intersecting. Every case is
// checked in both orders to show the test is symmetric.
TEST(CCRectTest, IntersectsIncludesTouchingEdgesAndCorners) {
    const CCRect r(0, 0, 10, 10);
    struct Case {
        CCRect other;
        bool intersects;
    } cases[] = {
        {CCRect(10, 10, 5, 5), true},   {CCRect(10, 0, 5, 5), true},     {CCRect(2, 2, 1, 1), true},
        {CCRect(-5, -5, 30, 30), true}, {CCRect(10.5f, 0, 5, 5), false}, {CCRect(0, -6, 5, 5), false},
        {CCRect(-6, 0, 5, 5), false},   {CCRect(0, 11, 5, 5), false},
    };
    for (const Case& c : cases) {
        // The origin is streamed so that a failing case can be identified.
        EXPECT_EQ(r.intersectsRect(c.other), c.intersects) << c.other.origin.x << "," << c.other.origin.y;
        EXPECT_EQ(c.other.intersectsRect(r), c.intersects);
    }
}

// A default rectangle equals CCRectZero. equals applies the point tolerance to each of the four
// fields.
TEST(CCRectTest, EqualsAndSetRect) {
    CCRect r;
    EXPECT_TRUE(r.equals(CCRectZero));
    r.setRect(1, 2, 3, 4);
    EXPECT_TRUE(r.equals(CCRect(1, 2, 3, 4 + 1e-7f)));
    EXPECT_FALSE(r.equals(CCRect(1, 2.001f, 3, 4)));
}

// The first brace pair must hold exactly two comma-separated numbers. Text outside the braces and
// text after a number's leading digits ("12abc") are ignored. Any other shape (extra or missing
// fields, nested braces, no comma, unclosed braces, empty, null) gives (0, 0). Point and size
// parse alike.
TEST(GeometryParserTest, PointAndSizeFromString) {
    struct Case {
        const char* text;
        float x, y;
    } cases[] = {
        {"{3,4}", 3, 4},      {"{ 3 , 4 }", 3, 4}, {"x{1.5,-2}y", 1.5f, -2}, {"{1e2,.5}", 100, 0.5f},
        {"{3,4}{5,6}", 3, 4}, {"{a,b}", 0, 0},     {"{12abc,7}", 12, 7},     {"{3,4,5}", 0, 0},
        {"{3,}", 0, 0},       {"{,4}", 0, 0},      {"{1,,2}", 0, 0},         {"3,4", 0, 0},
        {"}3,4{", 0, 0},      {"{{3,4}}", 0, 0},   {"{3 4}", 0, 0},          {"{}", 0, 0},
        {"{3,4", 0, 0},       {"", 0, 0},          {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE needs a real string, so the null case is labelled "(null)".
        SCOPED_TRACE(c.text ? c.text : "(null)");
        const CCPoint p = CCPointFromString(c.text);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        const CCSize s = CCSizeFromString(c.text);
        EXPECT_EQ(s.width, c.x);
        EXPECT_EQ(s.height, c.y);
    }
}

// A rectangle needs an outer brace pair holding two brace pairs separated by a comma. Stray
// closing braces before it, a missing outer close, or a malformed inner pair give CCRectZero.
// Whitespace and surrounding text are allowed.
TEST(GeometryParserTest, RectFromString) {
    struct Case {
        const char* text;
        CCRect expected;
    } cases[] = {
        {"{{1,2},{3,4}}", CCRect(1, 2, 3, 4)},
        {"{ {1,2} , {3,4} }", CCRect(1, 2, 3, 4)},
        {"{{-1.5,2},{300,0.25}}", CCRect(-1.5f, 2, 300, 0.25f)},
        {"x{{1,2},{3,4}}y", CCRect(1, 2, 3, 4)},
        {"{{1,2},{3,4}", CCRectZero},
        {"{{1,2}}", CCRectZero},
        {"{{1,2}{3,4}}", CCRectZero},
        {"{{1,2},{3,4,5}}", CCRectZero},
        {"{{1},{3,4}}", CCRectZero},
        {"{1,2},{3,4}}", CCRectZero},
        {"}}}{{1,2},{3,4}}", CCRectZero},
        {"{}}}", CCRectZero},
        {"", CCRectZero},
        {nullptr, CCRectZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        const CCRect r = CCRectFromString(c.text);
        EXPECT_EQ(r.origin.x, c.expected.origin.x);
        EXPECT_EQ(r.origin.y, c.expected.origin.y);
        EXPECT_EQ(r.size.width, c.expected.size.width);
        EXPECT_EQ(r.size.height, c.expected.size.height);
    }
}

}  // namespace
