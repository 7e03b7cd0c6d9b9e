/*
 * Tests CCColliderDetector against a real Chipmunk space provided by ChipmunkWorld. Each test
 * pushes an autorelease pool and builds a 10 by 10 square contour. It then creates a detector for
 * a placeholder bone pointer and retains it, so the detector lives until TearDown releases it
 * before the pool pops. Shapes exist only while a body is set and join the body's space only while
 * the detector is active. The tests cover vertex reversal, sensor flags, user data, repeated
 * activation, filters, transform updates and contours that cannot form a polygon. The shape helper
 * reads the Chipmunk shape held by the collider body at a given index.
 */
#include <gtest/gtest.h>

#include "../../physics_nodes/ChipmunkWorld.h"
#include "base/CCPoolManager.h"
#include "editor/Armature/CCColliderDetector.h"
#include "editor/Armature/CCContourData.h"

namespace {

using namespace tarra::extension;
using tarra::CCPoint;

class ColliderDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects from create() land in this pool, which TearDown pops after the detector's own
        // reference is released.
        tarra::CCPoolManager::sharedPoolManager()->push();
        square = CCContourData::create();
        for (CCPoint p : {CCPoint(0, 0), CCPoint(10, 0), CCPoint(10, 10), CCPoint(0, 10)})
            square->addVertex(p);
        // The bone pointer points at nothing; these tests only compare it as the shapes' user
        // data.
        detector = CCColliderDetector::create(fakeBone());
        detector->retain();
        detector->addContour(square);
    }
    void TearDown() override {
        detector->release();
        tarra::CCPoolManager::sharedPoolManager()->pop();
    }

    // A fixed non-null address used only for pointer comparison.
    static CCBone* fakeBone() { return reinterpret_cast<CCBone*>(0x1234); }

    // Returns null when that collider body has no shape, as for a two-point contour or after the
    // body is cleared.
    cpShape* shape(unsigned int index = 0) {
        return static_cast<ColliderBody*>(detector->getColliderBodyList()->objectAtIndex(index))->getShape();
    }

    tarra_test::ChipmunkWorld world;
    CCContourData* square = nullptr;
    CCColliderDetector* detector = nullptr;
};

TEST_F(ColliderDetectorTest, ContoursReachThePolygonReversed) {
    cpVect verts[4];
    // The square (0,0),(10,0),(10,10),(0,10) comes back as (0,10),(10,10),(10,0),(0,0); a buffer
    // of 3 for a 4-vertex contour yields 0.
    ASSERT_EQ(CCColliderDetector::reversedContourVertices(square, verts, 4), 4);
    const cpVect expected[] = {cpv(0, 10), cpv(10, 10), cpv(10, 0), cpv(0, 0)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(verts[i].x, expected[i].x) << i;
        EXPECT_EQ(verts[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(CCColliderDetector::reversedContourVertices(square, verts, 3), 0);
}

TEST_F(ColliderDetectorTest, ShapesAreSensorsCarryingTheBone) {
    cpBody* body = world.body(0, 0);
    detector->setBody(body);
    ASSERT_NE(shape(), nullptr);
    EXPECT_TRUE(cpShapeGetSensor(shape()));
    EXPECT_EQ(cpShapeGetUserData(shape()), fakeBone());
    EXPECT_EQ(cpPolyShapeGetCount(shape()), 4);
    // Inactive: not in the space yet.
    EXPECT_EQ(cpShapeGetSpace(shape()), nullptr);
}

// A second setActive(true) must not add the shape again, and a second setActive(false) must leave
// it out.
TEST_F(ColliderDetectorTest, ActivationAddsAndRemovesEachShapeOnce) {
    cpBody* body = world.body(0, 0);
    detector->setBody(body);
    detector->setActive(true);
    detector->setActive(true);
    EXPECT_EQ(cpShapeGetSpace(shape()), world.space());
    detector->setActive(false);
    EXPECT_EQ(cpShapeGetSpace(shape()), nullptr);
    detector->setActive(false);
    EXPECT_EQ(cpShapeGetSpace(shape()), nullptr);
    // An active detector adds the shapes of a new body at once.
    detector->setActive(true);
    // Swapping bodies while active moves the shape onto the new body and keeps it in the space.
    cpBody* other = world.body(5, 5);
    detector->setBody(other);
    EXPECT_EQ(cpShapeGetSpace(shape()), world.space());
    EXPECT_EQ(cpShapeGetBody(shape()), other);
}

TEST_F(ColliderDetectorTest, ABodyOutsideAnySpaceGetsShapesButNoSpace) {
    // makeBody gives a body that belongs to no space; BodyPtr owns it, so it outlives the
    // detector's use here.
    tarra_test::BodyPtr rogue = tarra_test::makeBody(0, 0);
    detector->setActive(true);
    detector->setBody(rogue.get());
    ASSERT_NE(shape(), nullptr);
    EXPECT_EQ(cpShapeGetSpace(shape()), nullptr);
    // Clearing the body keeps the collider body entry but drops its shape.
    detector->setBody(nullptr);
    EXPECT_EQ(shape(), nullptr);
}

TEST_F(ColliderDetectorTest, FilterAppliesToExistingShapes) {
    detector->setBody(world.body(0, 0));
    // CCColliderFilter(7, 3) sets collision type 7 and group 3 on the shape that already exists.
    detector->setColliderFilter(CCColliderFilter(7, 3));
    EXPECT_EQ(cpShapeGetCollisionType(shape()), 7u);
    EXPECT_EQ(cpShapeGetFilter(shape()).group, 3u);
    EXPECT_EQ(detector->getColliderFilter().getCollisionType(), 7u);
}

TEST_F(ColliderDetectorTest, UpdateTransformMovesOnlyActiveShapes) {
    detector->setBody(world.body(0, 0));
    // A pure translation by (100, 50).
    const tarra::CCAffineTransform shift = tarra::CCAffineTransformMake(1, 0, 0, 1, 100, 50);
    // While inactive the transform is ignored, so the box still starts at x = 0.
    detector->updateTransform(shift);
    cpBB box = cpShapeCacheBB(shape());
    EXPECT_NEAR(box.l, 0, 1e-6);

    detector->setActive(true);
    detector->updateTransform(shift);
    box = cpShapeCacheBB(shape());
    // The square spans 0..10 on each axis, so shifted it spans 100..110 in x and 50..60 in y.
    EXPECT_NEAR(box.l, 100, 1e-6);
    EXPECT_NEAR(box.b, 50, 1e-6);
    EXPECT_NEAR(box.r, 110, 1e-6);
    EXPECT_NEAR(box.t, 60, 1e-6);
    // A mirroring transform still yields a valid convex polygon.
    detector->updateTransform(tarra::CCAffineTransformMake(-1, 0, 0, 1, 0, 0));
    ASSERT_EQ(cpPolyShapeGetCount(shape()), 4);
    cpVect verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = cpPolyShapeGetVert(shape(), i);
    EXPECT_NEAR(cpAreaForPoly(4, verts, 0), 100.0, 1e-6);  // wound counter-clockwise
}

TEST_F(ColliderDetectorTest, ContoursThatAreNoPolygonGetNoShape) {
    // Two vertices cannot form a polygon, so this contour gets a collider body but no shape.
    CCContourData* line = CCContourData::create();
    line->addVertex(CCPoint(0, 0));
    line->addVertex(CCPoint(5, 5));
    detector->addContour(line);
    detector->setActive(true);
    detector->setBody(world.body(0, 0));
    EXPECT_NE(shape(0), nullptr);
    EXPECT_EQ(shape(1), nullptr);
    // Removing the square takes its collider body out of the list, leaving only the line's entry.
    detector->removeContour(square);
    EXPECT_EQ(detector->getColliderBodyList()->count(), 1u);
}

TEST_F(ColliderDetectorTest, DroppingTheDetectorTakesItsShapesOutOfTheSpace) {
    detector->setBody(world.body(0, 0));
    detector->setActive(true);
    int shapes = 0;
    // A capture-less lambda converts to the plain function pointer Chipmunk expects; it counts the
    // shapes in the space.
    cpSpaceEachShape(
        world.space(), [](cpShape*, void* n) { ++*static_cast<int*>(n); }, &shapes);
    EXPECT_EQ(shapes, 1);
    // Removing every contour also takes the active shape out of the space, leaving zero.
    detector->removeAllContours();
    shapes = 0;
    cpSpaceEachShape(
        world.space(), [](cpShape*, void* n) { ++*static_cast<int*>(n); }, &shapes);
    EXPECT_EQ(shapes, 0);
}

}  // namespace
