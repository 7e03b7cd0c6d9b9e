/*
 * Checks the physics debug node, which turns the shapes and joints of a Chipmunk space into
 * coloured triangles. ProbeDebugNode reads the node's vertex buffer directly, so tests can count
 * vertices and check the colour and bounding box of each drawn piece. The pixel tests render
 * through visit onto the RendererTest framebuffer. DrawShape and DrawConstraint are called on a
 * node without a space to test one shape or joint at a time. visit with a space set draws the
 * whole space and then empties the buffer.
 */
#include <chipmunk/chipmunk_structs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "../../engine/renderer/RendererTest.h"
#include "ChipmunkWorld.h"
#include "physics_nodes/CCPhysicsDebugNode.h"

using namespace tarra;
using tarra::extension::CCPhysicsDebugNode;
using tarra::extension::DrawConstraint;
using tarra::extension::DrawShape;
using tarra_test::Rgba;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Exposes the vertex buffer the shapes are appended to.
class ProbeDebugNode : public CCPhysicsDebugNode {
public:
    // init comes before setSpace, and the node is autoreleased, so the tests never free it
    // themselves.
    static ProbeDebugNode* create(cpSpace* space) {
        auto* node = new ProbeDebugNode();
        node->init();
        node->setSpace(space);
        node->autorelease();
        return node;
    }
    int count() const { return m_nBufferCount; }
    // There is no bounds check; tests also read vertices past count(), which visit resets without
    // wiping the buffer.
    const ccV2F_C4B_T2F& at(int i) const { return m_pBuffer[i]; }

    // Corners of the box holding vertices [first, first + n).
    CCRect bounds(int first, int n) const {
        // Seeded from the first vertex, so n must be at least 1.
        float minX = at(first).vertices.x, maxX = minX, minY = at(first).vertices.y, maxY = minY;
        for (int i = first; i < first + n; ++i) {
            minX = std::min(minX, at(i).vertices.x);
            maxX = std::max(maxX, at(i).vertices.x);
            minY = std::min(minY, at(i).vertices.y);
            maxY = std::max(maxY, at(i).vertices.y);
        }
        return CCRect(minX, minY, maxX - minX, maxY - minY);
    }
    // Every vertex of [first, first + n) has this colour.
    ::testing::AssertionResult coloured(int first, int n, ccColor4F color) const {
        // Compared as bytes after ccc4BFromccc4F, so every channel must match exactly.
        const ccColor4B c = ccc4BFromccc4F(color);
        for (int i = first; i < first + n; ++i) {
            const ccColor4B v = at(i).colors;
            if (v.r != c.r || v.g != c.g || v.b != c.b || v.a != c.a) {
                return ::testing::AssertionFailure()
                       << "vertex " << i << " is (" << int(v.r) << ", " << int(v.g) << ", " << int(v.b)
                       << ", " << int(v.a) << "), want (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
                       << ", " << int(c.a) << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

::testing::AssertionResult rectNear(const CCRect& got, const CCRect& want) {
    const float g[4] = {got.getMinX(), got.getMinY(), got.getMaxX(), got.getMaxY()};
    const float w[4] = {want.getMinX(), want.getMinY(), want.getMaxX(), want.getMaxY()};
    for (int i = 0; i < 4; ++i) {
        // Each corner may differ by at most 0.001.
        if (std::fabs(g[i] - w[i]) > 1e-3f) {
            return ::testing::AssertionFailure()
                   << "got (" << g[0] << ", " << g[1] << ")-(" << g[2] << ", " << g[3] << "), want (" << w[0]
                   << ", " << w[1] << ")-(" << w[2] << ", " << w[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The square a dot of `radius` at `centre` covers.
CCRect dotBounds(CCPoint centre, float radius) {
    return CCRect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
}

// Fill colours the tests expect, all at alpha 0.5: red for an awake body, two greys for a resting
// or idle one, and green for joints.
const ccColor4F kAwake = {1, 0, 0, 0.5f};
const ccColor4F kResting = {0.5f, 0.5f, 0.5f, 0.5f};
const ccColor4F kIdle = {0.33f, 0.33f, 0.33f, 0.5f};
const ccColor4F kJoint = {0, 1, 0, 0.5f};

const Rgba kNone{0, 0, 0, 0};
// Half-transparent red, premultiplied by the draw node's shader, on the cleared framebuffer.
const Rgba kHalfRed{127, 0, 0, 127};

class PhysicsDebugNodeTest : public tarra_test::RendererTest {};

TEST_F(PhysicsDebugNodeTest, DrawsTheShapesWhereTheBodiesAre) {
    tarra_test::ChipmunkWorld world;
    cpBody* ball = world.body(200, 200);
    world.circle(ball, 20);
    cpBody* crate = world.body(500, 300);
    world.box(crate, 60, 40);
    ProbeDebugNode* node = ProbeDebugNode::create(world.space());

    node->visit();
    // The ball has radius 20 at (200, 200), so (200, 212) lies inside it and (200, 225) outside.
    // The 60 by 40 crate at (500, 300) spans x 470..530 and y 280..320, so (537, 300) and (500,
    // 326) are clear of it.
    EXPECT_TRUE(pixelNear(200, 212, kHalfRed, 3));
    EXPECT_TRUE(pixelNear(188, 195, kHalfRed, 3));
    EXPECT_TRUE(pixelNear(200, 225, kNone));
    EXPECT_TRUE(pixelNear(500, 300, kHalfRed, 3));
    EXPECT_TRUE(pixelNear(475, 285, kHalfRed, 3));
    EXPECT_TRUE(pixelNear(537, 300, kNone));
    EXPECT_TRUE(pixelNear(500, 326, kNone));
    EXPECT_TRUE(pixelNear(350, 250, kNone));
    // Drawn, then emptied.
    EXPECT_EQ(0, node->count());

    // The next frame shows where the bodies are now, with the crate stood on end.
    glClear(GL_COLOR_BUFFER_BIT);
    cpBodySetPosition(ball, cpv(700, 100));
    cpBodySetPosition(crate, cpv(900, 400));
    // Turned a quarter, the crate becomes 40 wide and 60 tall. (900, 425) is then inside it and
    // (925, 400), 25 to the side, is outside.
    cpBodySetAngle(crate, kPi / 2);
    node->visit();
    // The old positions must be empty, showing that nothing carries over from the first frame.
    EXPECT_TRUE(pixelNear(200, 212, kNone));
    EXPECT_TRUE(pixelNear(500, 300, kNone));
    EXPECT_TRUE(pixelNear(700, 112, kHalfRed, 3));
    EXPECT_TRUE(pixelNear(900, 425, kHalfRed, 3));
    EXPECT_TRUE(pixelNear(925, 400, kNone));
}

TEST_F(PhysicsDebugNodeTest, NothingIsDrawnUntilASpaceIsSet) {
    tarra_test::ChipmunkWorld world;
    world.circle(world.body(300, 300), 20);
    ProbeDebugNode* node = ProbeDebugNode::create(nullptr);
    EXPECT_EQ(nullptr, node->getSpace());

    // Without a space the buffer is neither drawn nor emptied.
    node->drawDot(CCPoint(100, 100), 10, kAwake);
    node->visit();
    EXPECT_TRUE(pixelNear(100, 100, kNone));
    // The dot stays buffered because visit drew nothing without a space.
    EXPECT_EQ(6, node->count());

    node->setSpace(world.space());
    EXPECT_EQ(world.space(), node->getSpace());
    node->visit();
    // Once a space is set, the dot buffered earlier is drawn along with the space's circle of
    // radius 20 at (300, 300).
    EXPECT_TRUE(pixelNear(100, 100, kHalfRed, 3));
    EXPECT_TRUE(pixelNear(300, 310, kHalfRed, 3));
    EXPECT_EQ(0, node->count());
}

TEST_F(PhysicsDebugNodeTest, ShapeColourTellsTheBodysState) {
    tarra_test::ChipmunkWorld world;
    // The threshold is 0.5, and the idle times set below lie on either side of it.
    cpSpaceSetSleepTimeThreshold(world.space(), 0.5);
    cpBody* awake = world.body(10, 10);
    cpBody* asleep = world.body(100, 10);
    cpBody* idle = world.body(200, 10);
    // A body in no space; its shape is made directly and freed by hand at the end.
    tarra_test::BodyPtr rogue = tarra_test::makeBody(300, 10);

    struct Case {
        const char* name;
        cpShape* shape;
        ccColor4F color;
    };
    const Case cases[] = {
        {"awake", world.circle(awake, 5), kAwake},
        {"idle", world.circle(idle, 5), kIdle},
        {"sleeping", world.circle(asleep, 5), kResting},
        {"rogue", cpCircleShapeNew(rogue.get(), 5, cpvzero), kResting},
    };
    cpBodySleep(asleep);
    ASSERT_TRUE(cpBodyIsSleeping(asleep));
    // Adding a shape wakes its body, so the idle times are set last. One body has been still for
    // longer than the threshold without the space having put it to sleep; the other not for long
    // enough.
    idle->sleeping.idleTime = 1.0;
    // 0.25 is below the threshold of 0.5, so this body still counts as awake, while the idle
    // body's 1.0 is above it.
    awake->sleeping.idleTime = 0.25;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDebugNode* node = ProbeDebugNode::create(nullptr);
        DrawShape(c.shape, node);
        // A circle is 24 vertices, a 6-vertex dot and an 18-vertex spoke, all in one colour.
        ASSERT_EQ(24, node->count());
        EXPECT_TRUE(node->coloured(0, 24, c.color));
    }
    // The rogue shape is freed before its body, which the BodyPtr frees later because rogue is
    // declared before cases.
    cpShapeFree(cases[3].shape);
}

TEST_F(PhysicsDebugNodeTest, ThinShapesAreWidenedAndCirclesShowTheirAngle) {
    tarra_test::ChipmunkWorld world;
    struct Case {
        const char* name;
        cpShape* shape;
        CCRect firstBounds;
    };
    // Circles are a dot and a spoke of radius 1 along the body's angle; segments one capsule.
    cpBody* turned = world.body(50, 50, kPi / 2);
    cpBody* level = world.body(0, 0);
    // The radius-0.4 circle is drawn as a dot of radius 1. The radius-0.5 segment from (10, 20) to
    // (50, 20) spans x 8..52 and y 18..22, two units around it. The radius-3 segment keeps 3: on
    // the turned body its ends land at (50, 50) and (50, 60), giving x 47..53 and y 47..63.
    const Case cases[] = {
        {"circle of radius 0.4", world.circle(level, 0.4, cpv(10, 20)), dotBounds(CCPoint(10, 20), 1)},
        {"circle of radius 5", world.circle(turned, 5), dotBounds(CCPoint(50, 50), 5)},
        {"segment of radius 0.5", world.segment(level, cpv(10, 20), cpv(50, 20), 0.5), CCRect(8, 18, 44, 4)},
        {"segment of radius 3", world.segment(turned, cpv(0, 0), cpv(10, 0), 3), CCRect(47, 47, 6, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDebugNode* node = ProbeDebugNode::create(nullptr);
        DrawShape(c.shape, node);
        // The type is read from the shape's class, which chipmunk_structs.h exposes.
        const bool circle = c.shape->klass->type == CP_CIRCLE_SHAPE;
        ASSERT_EQ(circle ? 24 : 18, node->count());
        // For a circle only the dot in the first 6 vertices is checked here; for a segment, all
        // 18.
        EXPECT_TRUE(rectNear(node->bounds(0, circle ? 6 : 18), c.firstBounds));
    }

    // The spoke of the turned circle points up from its centre to its rim.
    ProbeDebugNode* node = ProbeDebugNode::create(nullptr);
    DrawShape(cases[1].shape, node);
    // The spoke runs from (50, 50) to the rim at (50, 55) with radius 1, hence x 49..51 and y
    // 49..56.
    EXPECT_TRUE(rectNear(node->bounds(6, 18), CCRect(49, 49, 2, 7)));
}

TEST_F(PhysicsDebugNodeTest, PolygonsAreFilledInWorldCoordinatesWithAStrongerBorder) {
    tarra_test::ChipmunkWorld world;
    // A 20 by 10 box turned a quarter at (100, 50) covers x 95..105 and y 40..60.
    cpShape* box = world.box(world.body(100, 50, kPi / 2), 20, 10);
    ProbeDebugNode* node = ProbeDebugNode::create(nullptr);
    DrawShape(box, node);

    // 2 fill triangles and a border band of 4 quads.
    ASSERT_EQ(30, node->count());
    // The border band reaches one unit further on each side: 94..106 by 39..61.
    EXPECT_TRUE(rectNear(node->bounds(0, 6), CCRect(95, 40, 10, 20)));
    EXPECT_TRUE(rectNear(node->bounds(6, 24), CCRect(94, 39, 12, 22)));
    EXPECT_TRUE(node->coloured(0, 6, kAwake));
    // The border keeps the body's red but at alpha 0.75 instead of 0.5.
    EXPECT_TRUE(node->coloured(6, 24, ccColor4F{1, 0, 0, 0.75f}));
}

TEST_F(PhysicsDebugNodeTest, JointsAreDrawnInGreenBetweenTheirWorldAnchors) {
    // Body A is turned a quarter: its local (10, 0) lies at (100, 110) in the world.
    tarra_test::BodyPtr a = tarra_test::makeBody(100, 100, kPi / 2);
    tarra_test::BodyPtr b = tarra_test::makeBody(200, 110);
    const cpVect onA = cpv(10, 0);
    const cpVect onB = cpv(-10, 0);
    const CCPoint worldA(100, 110);
    const CCPoint worldB(190, 110);
    // A segment of radius 1 from the first point to the second, caps included.
    const CCRect pinBar(99, 109, 92, 2);
    // The groove runs along A's local y axis, from (0, -20) to (0, 20): (120, 100) to (80, 100).
    const CCRect groove(79, 99, 42, 2);

    struct Case {
        const char* name;
        cpConstraint* joint;
        int vertices;
        std::vector<CCRect> pieces;  // 6 vertices per dot, 18 per segment, in drawing order
    };
    // Pin and slide each draw two anchor dots of radius 3 plus the bar, 30 vertices. Pivot draws
    // only the two dots. Groove draws the dot at B's anchor and its track. Damped springs and
    // gears draw nothing.
    const std::array<Case, 6> cases = {{
        {"pin",
         cpPinJointNew(a.get(), b.get(), onA, onB),
         30,
         {dotBounds(worldA, 3), dotBounds(worldB, 3), pinBar}},
        {"slide",
         cpSlideJointNew(a.get(), b.get(), onA, onB, 0, 100),
         30,
         {dotBounds(worldA, 3), dotBounds(worldB, 3), pinBar}},
        {"pivot",
         cpPivotJointNew2(a.get(), b.get(), onA, onB),
         12,
         {dotBounds(worldA, 3), dotBounds(worldB, 3)}},
        {"groove",
         cpGrooveJointNew(a.get(), b.get(), cpv(0, -20), cpv(0, 20), onB),
         24,
         {dotBounds(worldB, 3), groove}},
        {"damped spring", cpDampedSpringNew(a.get(), b.get(), onA, onB, 50, 1, 1), 0, {}},
        {"gear", cpGearJointNew(a.get(), b.get(), 0, 1), 0, {}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDebugNode* node = ProbeDebugNode::create(nullptr);
        DrawConstraint(c.joint, node);
        ASSERT_EQ(c.vertices, node->count());
        EXPECT_TRUE(node->coloured(0, c.vertices, kJoint));
        int first = 0;
        for (const CCRect& piece : c.pieces) {
            // A 6 by 6 box can only be a radius-3 dot; anything else is taken as an 18-vertex
            // segment.
            const int n = piece.size.width == 6 && piece.size.height == 6 ? 6 : 18;
            EXPECT_TRUE(rectNear(node->bounds(first, n), piece)) << "piece at vertex " << first;
            first += n;
        }
        // The joints were never added to a space, so each is freed here, before the bodies go at
        // the end of the test.
        cpConstraintFree(c.joint);
    }
}

TEST_F(PhysicsDebugNodeTest, ShapesComeBeforeJointsEachFrame) {
    tarra_test::ChipmunkWorld world;
    cpBody* a = world.body(100, 100);
    cpBody* b = world.body(200, 100);
    world.circle(a, 10);
    // The joint is added between the two circles, yet it must be drawn after both.
    world.joint(cpPivotJointNew2(a, b, cpvzero, cpvzero));
    world.circle(b, 10);
    ProbeDebugNode* node = ProbeDebugNode::create(world.space());
    node->visit();
    // The buffer is emptied after drawing but keeps its last contents.
    EXPECT_EQ(0, node->count());
    // The two circles of 24 vertices fill the first 48, and the pivot's two dots the last 12.
    EXPECT_TRUE(node->coloured(0, 48, kAwake));
    EXPECT_TRUE(node->coloured(48, 12, kJoint));
}

using PhysicsDebugNodeDeathTest = PhysicsDebugNodeTest;

TEST_F(PhysicsDebugNodeDeathTest, AnUnknownShapeTypeIsAHardError) {
    // The threadsafe style re-runs the test binary for the death check instead of forking this
    // process as it stands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tarra_test::BodyPtr body = tarra_test::makeBody(0, 0);
    cpShape* shape = cpCircleShapeNew(body.get(), 5, cpvzero);
    // A copy of the real class with its type set to CP_NUM_SHAPES, the count of shape types rather
    // than a type, which DrawShape must stop on.
    cpShapeClass forged = *shape->klass;
    forged.type = CP_NUM_SHAPES;
    const cpShapeClass* real = shape->klass;
    shape->klass = &forged;
    EXPECT_DEATH(DrawShape(shape, nullptr), "Bad assertion in DrawShape\\(\\)");
    // The real class is put back so that cpShapeFree works on a proper shape.
    shape->klass = real;
    cpShapeFree(shape);
}

}  // namespace
