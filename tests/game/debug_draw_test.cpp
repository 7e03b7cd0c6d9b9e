// The physics debug drawing: a layer over a small world outlines a box and a ball where the bodies
// are (32 points per metre), its flags choose what is drawn, and the renderer's own operations put
// their vertices, colours and draw calls where they belong.
#include <box2d/box2d.h>

#include <cmath>
#include <functional>

#include "B2DebugDrawLayer.h"
#include "GLESDebugDraw.h"
#include "GameTest.h"
#include "renderer/ccGLStateCache.h"

using namespace tarra;
using tarra_test::Rgba;
using tarravel::B2DebugDrawLayer;
using tarravel::GLESDebugDraw;

namespace {

constexpr float kRatio = 32;
constexpr int kBoxCentre[2] = {160, 160};
constexpr int kJointAnchor[2] = {320, 208};
constexpr int kBallCentre[2] = {480, 256};

// Colours as written with blending off: the shapes of an awake dynamic body, their half-colour,
// half-alpha fill, the bounding boxes and the centre-of-mass axes.
const Rgba kShape{230, 179, 179, 255};
const Rgba kShapeFill{115, 89, 89, 128};
const Rgba kBox{230, 77, 230, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kNone{0, 0, 0, 0};

class DebugDrawTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        director->setProjection(kCCDirectorProjection2D);
        // Written colours stay exact: the fills are half transparent.
        director->setAlphaBlending(false);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // True when a pixel within `reach` of (x, y) has the colour: one-pixel lines may fall on
    // either side of an edge lying on a pixel boundary.
    static ::testing::AssertionResult drawnNear(int x, int y, Rgba color, int reach = 1) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (pixelNear(x + dx, y + dy, color, 2)) return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "no pixel near (" << x << ", " << y << ") is " << color
                                             << "; the pixel there is " << readPixel(x, y);
    }
    static ::testing::AssertionResult blankNear(int x, int y, int reach = 2) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (!(readPixel(x + dx, y + dy) == kNone)) {
                    return ::testing::AssertionFailure()
                           << "(" << x + dx << ", " << y + dy << ") is drawn: " << readPixel(x + dx, y + dy);
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    static unsigned int drawCalls(const std::function<void()>& draw) {
        const unsigned int before = g_uNumberOfDraws;
        draw();
        return g_uNumberOfDraws - before;
    }
};

// A world without gravity holding a 2 x 1 m box centred at (5, 5) m and a ball of radius 1 m at
// (15, 8) m: at 32 points per metre the box spans (128, 144)-(192, 176), the ball is centred at
// (480, 256) with radius 32.
struct SmallWorld {
    SmallWorld() : world(b2Vec2(0, 0)) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(5, 5);
        b2PolygonShape box;
        box.SetAsBox(1, 0.5f);
        world.CreateBody(&def)->CreateFixture(&box, 1);
        def.position.Set(15, 8);
        b2CircleShape ball;
        ball.m_radius = 1;
        world.CreateBody(&def)->CreateFixture(&ball, 1);
    }
    b2World world;
};

TEST_F(DebugDrawTest, LayerOutlinesTheBodiesWhereTheyAre) {
    SmallWorld small;
    B2DebugDrawLayer* layer = B2DebugDrawLayer::create(&small.world, kRatio);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getDebugDraw(), nullptr);
    EXPECT_EQ(31u, layer->getDebugDraw()->GetFlags());
    EXPECT_FLOAT_EQ(kRatio, layer->getDebugDraw()->getRatio());

    const unsigned int calls = drawCalls([&] { layer->visit(); });
    // Box: fill and outline, box, 2 axes; ball: fill, outline and radius, box, 2 axes.
    EXPECT_EQ(2u + 1 + 2 + 3 + 1 + 2, calls);

    // Where the box's edges, fill, centre-of-mass axes and fattened bounding box are, then the
    // ball's outline on all four sides, its radius along its x axis under the red axis, its fill.
    struct Mark {
        int x, y;
        Rgba colour;
        int reach;
    };
    const Mark marks[] = {
        {128, 165, kShape, 1},     {192, 150, kShape, 1}, {140, 144, kShape, 1}, {180, 176, kShape, 1},
        {140, 170, kShapeFill, 0}, {168, 160, kRed, 1},   {160, 168, kGreen, 1}, {125, 150, kBox, 2},
        {150, 179, kBox, 2},       {512, 256, kShape, 1}, {448, 256, kShape, 1}, {480, 288, kShape, 1},
        {480, 224, kShape, 1},     {500, 256, kShape, 1}, {486, 256, kRed, 1},   {480, 264, kGreen, 1},
        {470, 240, kShapeFill, 0},
    };
    for (const Mark& m : marks) EXPECT_TRUE(drawnNear(m.x, m.y, m.colour, m.reach));
    const int blanks[][2] = {{110, 160}, {160, 200}, {480, 310}, {300, 256}};
    for (const auto& at : blanks) EXPECT_TRUE(blankNear(at[0], at[1]));

    // The next frame shows where the ball has gone.
    glClear(GL_COLOR_BUFFER_BIT);
    b2Body* ball = small.world.GetBodyList();  // the last created comes first
    ball->SetTransform(b2Vec2(25, 12), 0);
    layer->visit();
    EXPECT_TRUE(blankNear(512, 256));
    EXPECT_TRUE(drawnNear(832, 384, kShape));
    EXPECT_TRUE(drawnNear(800, 416, kShape));
}

TEST_F(DebugDrawTest, FlagsChooseWhatIsDrawn) {
    enum Probe { kOutline, kJoint, kAxes, kBounds, kProbes };
    struct Case {
        uint32 flags;
        bool drawn[kProbes];
    };
    const Case cases[] = {
        {0, {false, false, false, false}},
        {b2Draw::e_shapeBit, {true, false, false, false}},
        {b2Draw::e_jointBit, {false, true, false, false}},
        {b2Draw::e_centerOfMassBit, {false, false, true, false}},
        {b2Draw::e_aabbBit, {false, false, false, true}},
        // Box2D draws no broad-phase pairs.
        {b2Draw::e_pairBit, {false, false, false, false}},
        {B2DebugDrawLayer::kAllFlags, {true, true, true, true}},
    };
    SmallWorld small;
    // Welded half way between the two centres: the joint is drawn from each centre to the anchor
    // at (10, 6.5) m, that is (320, 208).
    b2Body* ball = small.world.GetBodyList();
    b2WeldJointDef weld;
    weld.Initialize(ball->GetNext(), ball, b2Vec2(10, 6.5f));
    small.world.CreateJoint(&weld);
    const Rgba jointColour{128, 204, 204, 255};

    B2DebugDrawLayer* layer = B2DebugDrawLayer::create(&small.world, kRatio);
    ASSERT_NE(layer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flags " << c.flags);
        glClear(GL_COLOR_BUFFER_BIT);
        layer->getDebugDraw()->SetFlags(c.flags);
        layer->visit();
        // The ball's left edge, the joint at its anchor, the box's red and the ball's green axis,
        // the ball's bounding box left of its edge.
        EXPECT_EQ(c.drawn[kOutline], bool(drawnNear(448, 256, kShape)));
        EXPECT_EQ(c.drawn[kJoint], bool(drawnNear(320, 208, jointColour)));
        EXPECT_EQ(c.drawn[kAxes], drawnNear(168, 160, kRed) && drawnNear(480, 264, kGreen));
        EXPECT_EQ(c.drawn[kBounds], bool(drawnNear(445, 240, kBox, 2)));
        if (c.flags == 0 || c.flags == b2Draw::e_pairBit) {
            for (const int* at : {kBoxCentre, kJointAnchor, kBallCentre})
                EXPECT_TRUE(blankNear(at[0], at[1], 40));
        }
    }
}

TEST_F(DebugDrawTest, OperationsScaleColourAndCountTheirDraws) {
    GLESDebugDraw draw(kRatio);
    const b2Color colour(0.8f, 0.6f, 0.4f);
    const b2Vec2 square[4] = {{2, 2}, {4, 2}, {4, 4}, {2, 4}};

    struct Op {
        const char* name;
        std::function<void()> call;
        unsigned int draws;
    };
    const Op ops[] = {
        {"polygon", [&] { draw.DrawPolygon(square, 4, colour); }, 1},
        {"solid polygon", [&] { draw.DrawSolidPolygon(square, 4, colour); }, 2},
        {"circle", [&] { draw.DrawCircle(b2Vec2(3, 3), 1, colour); }, 1},
        {"solid circle", [&] { draw.DrawSolidCircle(b2Vec2(3, 3), 1, b2Vec2(1, 0), colour); }, 3},
        {"segment", [&] { draw.DrawSegment(b2Vec2(1, 1), b2Vec2(2, 2), colour); }, 1},
        {"transform", [&] { draw.DrawTransform(b2Transform(b2Vec2(3, 3), b2Rot(0))); }, 2},
        {"point", [&] { draw.DrawPoint(b2Vec2(3, 3), 5, colour); }, 1},
        {"string", [&] { draw.DrawString(10, 10, "%d bodies", 2); }, 0},
        {"empty polygon", [&] { draw.DrawPolygon(square, 0, colour); }, 0},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        EXPECT_EQ(op.draws, drawCalls(op.call));
    }

    // The solid polygon from (2, 2) to (4, 4) m covers (64, 64)-(128, 128): a half-colour,
    // half-alpha fill inside a full-colour outline.
    glClear(GL_COLOR_BUFFER_BIT);
    draw.DrawSolidPolygon(square, 4, colour);
    EXPECT_TRUE(pixelNear(96, 96, Rgba{102, 77, 51, 128}));
    EXPECT_TRUE(drawnNear(64, 96, Rgba{204, 153, 102, 255}));
    EXPECT_TRUE(drawnNear(96, 128, Rgba{204, 153, 102, 255}));
    EXPECT_TRUE(blankNear(96, 135));

    // A bounding box from (1, 1) to (2, 2) m outlines (32, 32)-(64, 64) and fills nothing.
    glClear(GL_COLOR_BUFFER_BIT);
    b2AABB box;
    box.lowerBound.Set(1, 1);
    box.upperBound.Set(2, 2);
    EXPECT_EQ(1u, drawCalls([&] { draw.DrawAABB(&box, colour); }));
    EXPECT_TRUE(drawnNear(32, 48, Rgba{204, 153, 102, 255}));
    EXPECT_TRUE(drawnNear(64, 48, Rgba{204, 153, 102, 255}));
    EXPECT_TRUE(drawnNear(48, 32, Rgba{204, 153, 102, 255}));
    EXPECT_TRUE(drawnNear(48, 64, Rgba{204, 153, 102, 255}));
    EXPECT_TRUE(blankNear(48, 48, 10));

    // A transform at (3, 3) m turned a quarter: red axis 0.4 m up, green axis 0.4 m left.
    glClear(GL_COLOR_BUFFER_BIT);
    draw.DrawTransform(b2Transform(b2Vec2(3, 3), b2Rot(b2_pi / 2)));
    EXPECT_TRUE(drawnNear(96, 104, kRed));
    EXPECT_TRUE(drawnNear(88, 96, kGreen));
    EXPECT_TRUE(blankNear(96 + 8, 96, 1));
    EXPECT_TRUE(blankNear(96, 96 + 20, 2));
}

TEST_F(DebugDrawTest, CircleIsSixteenSidedWhateverItsRadius) {
    // A 5 m ball at (17, 10) m: 160 points across, centred at (544, 320). Half way between two
    // of the 16 corners the edge lies at 160 x cos(pi / 16) = 156.9 points from the centre.
    GLESDebugDraw draw(kRatio);
    draw.DrawCircle(b2Vec2(17, 10), 5, b2Color(1, 1, 1));
    const float half = b2_pi / 16;
    const Rgba white{255, 255, 255, 255};
    auto at = [&](float distance) {
        return std::make_pair(int(std::lround(544 + distance * std::cos(half))),
                              int(std::lround(320 + distance * std::sin(half))));
    };
    const auto edge = at(156.9f);
    const auto roundEdge = at(160);
    EXPECT_TRUE(drawnNear(edge.first, edge.second, white));
    EXPECT_TRUE(blankNear(roundEdge.first, roundEdge.second, 1));
    // The corners lie on the true circle.
    EXPECT_TRUE(drawnNear(704, 320, white));
    EXPECT_TRUE(drawnNear(544, 480, white));
}

}  // namespace
