#include "RendererTest.h"
#include "actions/CCPointArray.h"
#include "renderer/CCDrawingPrimitives.h"
#include "renderer/ccGLStateCache.h"

using namespace tarra;
using tarra_test::RendererTest;
using tarra_test::Rgba;

namespace {

const Rgba kRed = {255, 0, 0, 255};
const Rgba kNone = {0, 0, 0, 0};

// Control points A, B, C of a spline with a sharp turn at B; pixel centres.
CCPointArray* peak() {
    CCPointArray* points = CCPointArray::create(3);
    points->addPoint(CCPoint(100.5f, 100.5f));
    points->addPoint(CCPoint(300.5f, 300.5f));
    points->addPoint(CCPoint(500.5f, 100.5f));
    return points;
}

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
    static void clearScreen() { glClear(GL_COLOR_BUFFER_BIT); }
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

TEST_F(DrawingPrimitivesTest, CatmullRomPassesThroughItsControlPoints) {
    CCPointArray* points = peak();
    EXPECT_EQ(drawsOf([] { ccDrawCatmullRom(peak(), 64); }), 1u);
    for (const CCPoint& p : points->getPointList()) EXPECT_TRUE(litNear(int(p.x), int(p.y)));
    // Midway from A to B the curve bulges out of the chord by s / 8 * (B - C) with s = 0.25, the
    // point before A being A itself: (194.25, 206.75). Taking C as A's neighbour would put it
    // at (181.75, 206.75) instead.
    EXPECT_TRUE(litNear(194, 206));
    EXPECT_FALSE(litNear(200, 200));
    EXPECT_FALSE(litNear(181, 206));
    EXPECT_FALSE(litNear(300, 100));  // inside the arch
    // The curve ends on C: nothing runs on past it along the direction from B.
    EXPECT_FALSE(litNear(506, 95));
}

TEST_F(DrawingPrimitivesTest, CardinalSplineSegmentsAndTension) {
    // Two segments: straight lines A-B and B-C, the vertex at half the path being B.
    ccDrawCardinalSpline(peak(), 0.5f, 2);
    EXPECT_TRUE(litNear(200, 200));
    EXPECT_TRUE(litNear(400, 200));
    EXPECT_FALSE(litNear(194, 206));
    clearScreen();

    // One segment: the chord from A to C alone.
    ccDrawCardinalSpline(peak(), 0.5f, 1);
    EXPECT_TRUE(litNear(300, 100));
    EXPECT_FALSE(litNear(300, 300));
    clearScreen();

    // Tension 1: straight segments however many vertices.
    ccDrawCardinalSpline(peak(), 1.0f, 64);
    EXPECT_TRUE(litNear(200, 200));
    EXPECT_TRUE(litNear(300, 300));
    EXPECT_FALSE(litNear(194, 206));
}

TEST_F(DrawingPrimitivesTest, CardinalSplineWithoutASegmentDrawsNothing) {
    CCPointArray* single = CCPointArray::create(1);
    single->addPoint(CCPoint(50.5f, 50.5f));
    const struct {
        const char* name;
        CCPointArray* points;
        unsigned int segments;
    } cases[] = {
        {"no array", nullptr, 16},
        {"no point", CCPointArray::create(0), 16},
        {"one point", single, 16},
        {"no segment", peak(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned before = g_uNumberOfDraws;
        ccDrawCardinalSpline(c.points, 0.5f, c.segments);
        ccDrawCatmullRom(c.points, c.segments);
        EXPECT_EQ(g_uNumberOfDraws, before);
    }
    EXPECT_FALSE(litNear(50, 50));
    EXPECT_FALSE(litNear(100, 100));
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
