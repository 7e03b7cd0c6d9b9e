#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "../renderer/RendererTest.h"
#include "scene/CCDrawNode.h"

using namespace tarra;
using tarra_test::Rgba;

namespace {

// Exposes the buffer bookkeeping.
class ProbeDrawNode : public CCDrawNode {
public:
    static ProbeDrawNode* create() {
        auto* node = new ProbeDrawNode();
        node->init();
        node->autorelease();
        return node;
    }
    unsigned int capacity() const { return m_uBufferCapacity; }
    int count() const { return m_nBufferCount; }
    const ccV2F_C4B_T2F& at(int i) const { return m_pBuffer[i]; }
};

class DrawNodeTest : public tarra_test::RendererTest {};

const ccColor4F kWhite = {1, 1, 1, 1};

TEST_F(DrawNodeTest, BufferStartsAt512AndGrowsByDoubling) {
    ProbeDrawNode* node = ProbeDrawNode::create();
    EXPECT_EQ(512u, node->capacity());
    EXPECT_EQ(0, node->count());
    for (int i = 0; i < 3; ++i) node->drawDot(CCPoint(10, 10), 5, kWhite);
    EXPECT_EQ(18, node->count());

    // 85 dots make 510 vertices; one more segment needs 18 and doubles the capacity.
    node->clear();
    for (int i = 0; i < 85; ++i) node->drawDot(CCPoint(10, 10), 5, kWhite);
    EXPECT_EQ(510, node->count());
    EXPECT_EQ(512u, node->capacity());
    node->drawSegment(CCPoint(0, 0), CCPoint(10, 0), 1, kWhite);
    EXPECT_EQ(528, node->count());
    EXPECT_EQ(1024u, node->capacity());

    // clear keeps the capacity.
    node->clear();
    EXPECT_EQ(0, node->count());
    EXPECT_EQ(1024u, node->capacity());
}

TEST_F(DrawNodeTest, GrowthCoversALargePolygonInOneStep) {
    ProbeDrawNode* node = ProbeDrawNode::create();
    std::vector<CCPoint> circle;
    for (int i = 0; i < 200; ++i) {
        const float a = float(i) / 200 * 6.2831855f;
        circle.emplace_back(300 + 100 * std::cos(a), 300 + 100 * std::sin(a));
    }
    // 9 x 200 - 6 = 1794 vertices: more than twice the initial capacity.
    node->drawPolygon(circle.data(), 200, kWhite, 0, kWhite);
    EXPECT_EQ(1794, node->count());
    EXPECT_GE(node->capacity(), 1794u);
    node->visit();
    EXPECT_TRUE(pixelNear(300, 300, Rgba{255, 255, 255, 255}));
}

TEST_F(DrawNodeTest, ShapeVertexCountsAndColourBytes) {
    ProbeDrawNode* node = ProbeDrawNode::create();
    node->drawDot(CCPoint(0, 0), 1, ccColor4F{1, 0.5f, 0, 1});
    const ccColor4B c = node->at(0).colors;
    EXPECT_EQ((std::array<int, 4>{255, 127, 0, 255}), (std::array<int, 4>{c.r, c.g, c.b, c.a}));

    const CCPoint square[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const CCPoint triangle[3] = {{0, 0}, {5, 10}, {10, 0}};
    node->clear();
    node->drawPolygon(square, 4, kWhite, 1, kWhite);
    EXPECT_EQ(30, node->count());
    node->drawPolygon(triangle, 3, kWhite, 1, kWhite);
    EXPECT_EQ(51, node->count());
    // Without a border the edge band is still there.
    node->drawPolygon(square, 4, kWhite, 0, kWhite);
    node->drawPolygon(square, 4, kWhite, 2, ccColor4F{1, 1, 1, 0});
    EXPECT_EQ(111, node->count());
}

TEST_F(DrawNodeTest, PolygonOfFewerThanThreePointsIsIgnored) {
    ProbeDrawNode* node = ProbeDrawNode::create();
    const CCPoint two[2] = {{0, 0}, {10, 10}};
    node->drawPolygon(two, 2, kWhite, 1, kWhite);
    node->drawPolygon(two, 1, kWhite, 0, kWhite);
    node->drawPolygon(two, 0, kWhite, 0, kWhite);
    node->drawPolygon(nullptr, 5, kWhite, 0, kWhite);
    EXPECT_EQ(0, node->count());
    EXPECT_EQ(512u, node->capacity());
}

TEST_F(DrawNodeTest, PolygonTurningBackStaysFinite) {
    ProbeDrawNode* node = ProbeDrawNode::create();
    // The middle point folds the outline straight back on itself.
    const CCPoint folded[3] = {{0, 0}, {10, 0}, {5, 0}};
    node->drawPolygon(folded, 3, kWhite, 1, kWhite);
    ASSERT_EQ(21, node->count());
    for (int i = 0; i < node->count(); ++i) {
        EXPECT_TRUE(std::isfinite(node->at(i).vertices.x) && std::isfinite(node->at(i).vertices.y)) << i;
    }
}

TEST_F(DrawNodeTest, SegmentCorners) {
    ProbeDrawNode* node = ProbeDrawNode::create();
    node->drawSegment(CCPoint(0, 0), CCPoint(10, 0), 1, kWhite);
    ASSERT_EQ(18, node->count());
    auto pos = [&](int i) { return CCPoint(node->at(i).vertices.x, node->at(i).vertices.y); };
    // P0..P7 by the triangles they start or appear in.
    const struct {
        int index;
        CCPoint expected;
    } cases[] = {
        {0, {11, -1}}, {1, {11, 1}}, {2, {10, -1}},  {3, {10, 1}},
        {7, {0, -1}},  {11, {0, 1}}, {12, {-1, -1}}, {16, {-1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(pos(c.index).fuzzyEquals(c.expected, 1e-5f))
            << "vertex " << c.index << " is (" << pos(c.index).x << ", " << pos(c.index).y << ")";
    }
}

TEST_F(DrawNodeTest, DotsSegmentsAndPolygonsDrawWithHardEdges) {
    CCDrawNode* node = CCDrawNode::create();
    // A dot of radius 20 centred on a pixel corner.
    node->drawDot(CCPoint(100, 100), 20, ccColor4F{1, 0, 0, 1});
    // A horizontal capsule of radius 10 from x 200 to 300 at y 100.
    node->drawSegment(CCPoint(200, 100), CCPoint(300, 100), 10, ccColor4F{0, 1, 0, 1});
    // A borderless square whose right edge lies on a pixel centre (x 500.5).
    const CCPoint square[4] = {{400, 50}, {400, 150}, {500.5f, 150}, {500.5f, 50}};
    node->drawPolygon(square, 4, ccColor4F{0, 0, 1, 1}, 0, kWhite);
    // A triangle with a red border 3 units wide.
    const CCPoint triangle[3] = {{600, 50}, {650, 150}, {700, 50}};
    node->drawPolygon(triangle, 3, ccColor4F{0, 0, 1, 1}, 3, ccColor4F{1, 0, 0, 1});
    node->visit();

    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0};
    // Inside and outside.
    EXPECT_TRUE(pixelNear(100, 100, red));
    EXPECT_TRUE(pixelNear(112, 112, red));    // distance 17.7 of 20
    EXPECT_TRUE(pixelNear(116, 116, clear));  // distance 23.3: inside the square, outside the disc
    EXPECT_TRUE(pixelNear(250, 100, green));
    EXPECT_TRUE(pixelNear(305, 100, green));  // in the rounded cap
    EXPECT_TRUE(pixelNear(308, 108, clear));  // square corner of the cap
    EXPECT_TRUE(pixelNear(250, 115, clear));
    EXPECT_TRUE(pixelNear(450, 100, blue));
    EXPECT_TRUE(pixelNear(503, 100, clear));
    EXPECT_TRUE(pixelNear(650, 80, blue));
    EXPECT_TRUE(pixelNear(650, 50, red));  // on the bottom edge: the border band
    EXPECT_TRUE(pixelNear(650, 44, clear));

    // The edges are a hard step: a pixel whose centre is inside has the full colour, the next one
    // out has none, and no pixel across an edge is in between.
    EXPECT_TRUE(pixelNear(119, 100, red));  // centre 19.5 from the dot's centre
    EXPECT_TRUE(pixelNear(120, 100, clear));
    EXPECT_TRUE(pixelNear(300, 109, green));  // centre 9.5 from the cap's centre
    EXPECT_TRUE(pixelNear(300, 110, clear));
    EXPECT_TRUE(pixelNear(500, 100, blue));  // the square's edge band runs from x 500 to 501
    EXPECT_TRUE(pixelNear(501, 100, clear));
    struct Crossing {
        int x, y, dx, dy;
    } crossings[] = {{100, 100, 1, 0}, {100, 100, 1, 1}, {100, 100, 0, -1}, {300, 100, 1, 1},
                     {250, 100, 0, 1}, {450, 100, 1, 0}, {650, 80, 0, -1},  {650, 80, -1, 1}};
    for (const Crossing& c : crossings) {
        for (int step = 0; step < 45; ++step) {
            const Rgba p = readPixel(c.x + c.dx * step, c.y + c.dy * step);
            EXPECT_TRUE(p.a == 0 || p.a == 255)
                << p << " at (" << c.x + c.dx * step << ", " << c.y + c.dy * step << ")";
        }
    }
}

TEST_F(DrawNodeTest, ClearDrawsNothing) {
    CCDrawNode* node = CCDrawNode::create();
    node->drawDot(CCPoint(100, 100), 20, kWhite);
    node->visit();
    ASSERT_TRUE(pixelNear(100, 100, Rgba{255, 255, 255, 255}));
    glClear(GL_COLOR_BUFFER_BIT);
    node->clear();
    const unsigned int draws = g_uNumberOfDraws;
    node->visit();
    EXPECT_TRUE(pixelNear(100, 100, Rgba{0, 0, 0, 0}));
    EXPECT_EQ(draws + 1, g_uNumberOfDraws);
}

}  // namespace
