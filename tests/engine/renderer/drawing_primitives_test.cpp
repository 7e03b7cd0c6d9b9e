#include "RendererTest.h"
#include "renderer/CCDrawingPrimitives.h"
#include "renderer/ccGLStateCache.h"

using namespace tarra;
using tarra_test::RendererTest;
using tarra_test::Rgba;

namespace {

const Rgba kRed = {255, 0, 0, 255};
const Rgba kNone = {0, 0, 0, 0};

}  // namespace

class DrawingPrimitivesTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        ccGLBlendFunc(GL_ONE, GL_ZERO);
        ccDrawColor4F(1, 0, 0, 1);
        ccPointSize(1);
    }
    // Lines are rasterised by the diamond rule: accept a lit pixel next to the expected one.
    static bool litNear(int x, int y, Rgba c = kRed) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (readPixel(x + dx, y + dy) == c) return true;
            }
        }
        return false;
    }
    static unsigned drawsOf(void (*draw)()) {
        const unsigned before = g_uNumberOfDraws;
        draw();
        return g_uNumberOfDraws - before;
    }
};

TEST_F(DrawingPrimitivesTest, PointsHonourThePointSize) {
    ccPointSize(5);
    EXPECT_FLOAT_EQ(ccDrawGetPointSize(), 5.0f);  // content scale factor 1
    ccDrawPoint(CCPoint(100.5f, 100.5f));
    EXPECT_EQ(readPixel(100, 100), kRed);
    EXPECT_EQ(readPixel(102, 102), kRed);  // only a point of size 5 reaches here
    EXPECT_EQ(readPixel(104, 100), kNone);

    const CCPoint points[3] = {CCPoint(200.5f, 100.5f), CCPoint(210.5f, 100.5f), CCPoint(220.5f, 100.5f)};
    EXPECT_EQ(
        drawsOf([] {
            const CCPoint p[3] = {CCPoint(200.5f, 100.5f), CCPoint(210.5f, 100.5f), CCPoint(220.5f, 100.5f)};
            ccDrawPoints(p, 3);
        }),
        1u);
    for (const CCPoint& p : points) EXPECT_EQ(readPixel(int(p.x), int(p.y)), kRed);
}

TEST_F(DrawingPrimitivesTest, LinesRectanglesAndPolygons) {
    EXPECT_EQ(drawsOf([] { ccDrawLine(CCPoint(10, 200.5f), CCPoint(100, 200.5f)); }), 1u);
    EXPECT_EQ(readPixel(50, 200), kRed);
    EXPECT_EQ(readPixel(50, 202), kNone);

    EXPECT_EQ(drawsOf([] { ccDrawRect(CCPoint(300.5f, 300.5f), CCPoint(400.5f, 350.5f)); }), 4u);
    EXPECT_TRUE(litNear(350, 300));
    EXPECT_TRUE(litNear(400, 325));
    EXPECT_TRUE(litNear(350, 350));
    EXPECT_TRUE(litNear(300, 325));
    EXPECT_EQ(readPixel(350, 325), kNone);

    // An open outline leaves out the closing edge; a closed one draws it.
    EXPECT_EQ(drawsOf([] {
                  const CCPoint tri[3] = {CCPoint(500.5f, 100.5f), CCPoint(600.5f, 100.5f),
                                          CCPoint(550.5f, 180.5f)};
                  ccDrawPoly(tri, 3, false);
              }),
              1u);
    EXPECT_TRUE(litNear(550, 100));
    EXPECT_FALSE(litNear(525, 140));
    const CCPoint closed[3] = {CCPoint(700.5f, 100.5f), CCPoint(800.5f, 100.5f), CCPoint(750.5f, 180.5f)};
    ccDrawPoly(closed, 3, true);
    EXPECT_TRUE(litNear(725, 140));
}

TEST_F(DrawingPrimitivesTest, SolidShapesUseTheirOwnColourAndKeepTheCurrentOne) {
    ccDrawColor4B(255, 0, 0, 128);
    const ccColor4F current = ccDrawGetColor();
    EXPECT_FLOAT_EQ(current.a, 128.0f / 255.0f);
    ccDrawSolidRect(CCPoint(10, 400), CCPoint(60, 450), ccColor4F{0, 1, 0, 1});
    EXPECT_EQ(readPixel(30, 420), (Rgba{0, 255, 0, 255}));
    const CCPoint fan[4] = {CCPoint(100, 400), CCPoint(150, 400), CCPoint(150, 450), CCPoint(100, 450)};
    ccDrawSolidPoly(fan, 4, ccColor4F{0, 0, 1, 1});
    EXPECT_EQ(readPixel(120, 420), (Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(ccc4FEqual(ccDrawGetColor(), current));
}

TEST_F(DrawingPrimitivesTest, CircleWithFourSegmentsIsADiamond) {
    ccDrawCircle(CCPoint(300, 300), 50, 0, 4, false);
    EXPECT_TRUE(litNear(325, 325));   // on the edge from (350, 300) to (300, 350)
    EXPECT_FALSE(litNear(335, 335));  // where a round circle would pass
    EXPECT_FALSE(litNear(320, 300));  // no line back to the centre

    ccDrawCircle(CCPoint(600, 300), 50, 0, 4, true, 2.0f, 1.0f);
    EXPECT_TRUE(litNear(620, 300));  // the strip runs back from (700, 300) to the centre
    EXPECT_TRUE(litNear(650, 325));  // x scaled by 2: the edge from (700, 300) to (600, 350)
}

TEST_F(DrawingPrimitivesTest, BezierCurvesEndAtTheirDestination) {
    // One segment: a straight line from origin to destination; the control point plays no part.
    ccDrawQuadBezier(CCPoint(10.5f, 500.5f), CCPoint(60, 600), CCPoint(110.5f, 500.5f), 1);
    EXPECT_EQ(readPixel(60, 500), kRed);
    EXPECT_FALSE(litNear(60, 550));

    ccDrawCubicBezier(CCPoint(200, 500), CCPoint(200, 580), CCPoint(300, 580), CCPoint(300, 500), 32);
    EXPECT_TRUE(litNear(250, 560));  // the curve's midpoint: 0.75 of the control height
    EXPECT_TRUE(litNear(300, 500));
    EXPECT_FALSE(litNear(250, 500));
}

TEST_F(DrawingPrimitivesTest, FreeReleasesTheProgramAndKeepsTheSettings) {
    ccDrawColor4F(0, 1, 0, 1);
    ccDrawInit();
    ccDrawFree();
    EXPECT_TRUE(ccc4FEqual(ccDrawGetColor(), ccColor4F{0, 1, 0, 1}));
    ccDrawLine(CCPoint(10, 20.5f), CCPoint(40, 20.5f));
    EXPECT_EQ(readPixel(20, 20), (Rgba{0, 255, 0, 255}));
    ccDrawFree();
}
