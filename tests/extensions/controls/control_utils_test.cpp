// Control utilities: HSV <-> RGB with the special hues, rectangle union, cached-sprite placement.
#include <gtest/gtest.h>

#include <cmath>

#include "ControlTest.h"
#include "controls/CCControlUtils.h"

namespace control_test {
namespace {

// Hue is in degrees and saturation and value run 0..1; alpha plays no part, as the rows with alpha
// 0 show. For (0.5, 0.25, 0.25), max 0.5 and min 0.25 give v 0.5, s 0.25 / 0.5 = 0.5, and hue 0
// because red is the maximum. Black gives hue -1 with s 0.
TEST(ControlUtils, HSVfromRGB) {
    struct Case {
        ccRGBAColor rgb;
        double h, s, v;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},
        {{0, 1, 0, 1}, 120, 1, 1},
        {{0, 0, 1, 1}, 240, 1, 1},
        {{1, 0, 1, 1}, 300, 1, 1},
        {{0, 0, 0, 1}, -1, 0, 0},
        {{1, 1, 0, 0}, 60, 1, 1},
        {{0.5, 0.25, 0.25, 0}, 0, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        const ccHSVColor hsv = CCControlUtils::HSVfromRGB(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-9) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
        EXPECT_NEAR(hsv.s, c.s, 1e-9);
        EXPECT_NEAR(hsv.v, c.v, 1e-9);
    }
    // A non-black grey has max equal to min, which yields hue NaN with saturation 0 and value 0.5.
    const ccHSVColor grey = CCControlUtils::HSVfromRGB({0.5, 0.5, 0.5, 1});
    EXPECT_TRUE(std::isnan(grey.h));
    EXPECT_EQ(grey.s, 0);
    EXPECT_EQ(grey.v, 0.5);
}

// Alpha always comes back as 1. For 210, 0.5, 1: 210 / 60 gives sector 3 with fraction 0.5, p = 1
// × (1 - 0.5) = 0.5 and q = 1 × (1 - 0.5 × 0.5) = 0.75, so the result is (p, q, v). For -30 the
// sector truncates to 0 with fraction -0.5, so t = 1 - 1 × 1.5 = -0.5 is not clamped.
TEST(ControlUtils, RGBfromHSV) {
    struct Case {
        ccHSVColor hsv;
        double r, g, b;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {{nan, 0, 0.5}, 0.5, 0.5, 0.5},                          // a grey comes back
        {{0, 0, 0.5}, 0, 0, 0},                                  // zero saturation with a real hue is black
        {{300, 1, 1}, 1, 0, 1},         {{360, 1, 1}, 1, 0, 0},  // 360 is sector 0
        {{120, 1, 0.5}, 0, 0.5, 0},     {{210, 0.5, 1}, 0.5, 0.75, 1},
        {{-30, 1, 1}, 1, -0.5, 0},  // sector 0 with a negative fraction
    };
    for (const Case& c : cases) {
        const ccRGBAColor rgb = CCControlUtils::RGBfromHSV(c.hsv);
        EXPECT_NEAR(rgb.r, c.r, 1e-9) << c.hsv.h << " " << c.hsv.s << " " << c.hsv.v;
        EXPECT_NEAR(rgb.g, c.g, 1e-9);
        EXPECT_NEAR(rgb.b, c.b, 1e-9);
        EXPECT_EQ(rgb.a, 1);
    }
    // Not a number in both hue and saturation must not reach an undefined integer conversion.
    const ccRGBAColor odd = CCControlUtils::RGBfromHSV({nan, nan, 1});
    EXPECT_EQ(odd.a, 1);
}

// (0,0,10,10) with (20,5,10,10) spans x 0..30 and y 0..15. A zero rectangle is taken as a point at
// the origin, so joining it to (5,5,10,10) stretches the result down to (0,0).
TEST(ControlUtils, RectUnionKeepsAnEmptyRectangleAtTheOrigin) {
    const CCRect a = CCControlUtils::CCRectUnion(CCRect(0, 0, 10, 10), CCRect(20, 5, 10, 10));
    EXPECT_TRUE(a.equals(CCRect(0, 0, 30, 15)));
    const CCRect b = CCControlUtils::CCRectUnion(CCRect(5, 5, 10, 10), tarra::CCRectZero);
    EXPECT_TRUE(b.equals(CCRect(0, 0, 15, 15)));
}

class ControlUtilsGL : public ControlTest {};

// A frame name that cannot be found returns nullptr and leaves the target without children.
TEST_F(ControlUtilsGL, AddSpriteWithAMissingFrameAddsNothing) {
    tarra::CCNode* target = tarra::CCNode::create();
    EXPECT_EQ(CCControlUtils::addSpriteToTargetWithPosAndAnchor("no-such-frame.png", target, CCPoint(1, 2),
                                                                CCPoint(0, 0)),
              nullptr);
    EXPECT_EQ(target->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace control_test
