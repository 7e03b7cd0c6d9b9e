/*
 * Checks an orbit action that places a node's camera eye on a sphere around the camera centre.
 * Radius, zenith and azimuth each run from a start value by a delta over the action's progress. A
 * radius of 1 puts the eye FLT_EPSILON from the centre, and NaN start values are taken from where
 * the camera is when the action starts. The reverse is a time-reversing wrapper of the same orbit.
 * Each test creates the shared director before the pool fixture's setup.
 */
#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "../director/PoolScope.h"
#include "actions/CCOrbitCamera.h"
#include "actions/CCReverseTime.h"
#include "director/CCDirector.h"
#include "scene/CCCamera.h"
#include "scene/CCNode.h"

using namespace tarra;

namespace {

// As a start value, NaN asks the action to take that coordinate from the camera.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Vec {
    float x, y, z;
};

Vec eyeOf(CCNode* node) {
    Vec v{};
    node->getCamera()->getEyeXYZ(&v.x, &v.y, &v.z);
    return v;
}

class OrbitCameraTest : public tarra_test::PoolTest {
protected:
    void SetUp() override {
        CCDirector::sharedDirector();
        tarra_test::PoolTest::SetUp();
    }
};

}  // namespace

TEST_F(OrbitCameraTest, RestCameraSitsOnTheZAxisAtRadiusOne) {
    CCNode* node = CCNode::create();
    CCOrbitCamera* orbit = CCOrbitCamera::create(1.0f, 1, 0, 0, 0, 0, 0);
    orbit->start(node);
    float radius = -1, zenith = -1, azimuth = -1;
    // A camera at rest reads as radius 1 on the z axis with both angles 0.
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_FLOAT_EQ(radius, 1.0f);
    EXPECT_EQ(zenith, 0.0f);
    EXPECT_EQ(azimuth, 0.0f);
}

TEST_F(OrbitCameraTest, QuarterTurnOfTheZenithBringsTheEyeOntoTheXAxis) {
    CCNode* node = CCNode::create();
    CCOrbitCamera* orbit = CCOrbitCamera::create(2.0f, 1, 0, 0, 90, 0, 0);
    orbit->start(node);
    // Duration 2 and zenith from 0 by 90: step(0) gives zenith 0 (eye on z); after 1 s, 45°, so x
    // and z are both FLT_EPSILON·√0.5; after 2 s, 90°, with z at float cos(π/2), about -4.37e-8
    // times FLT_EPSILON.
    orbit->step(0.0f);
    Vec eye = eyeOf(node);
    EXPECT_NEAR(eye.x, 0.0f, 1e-12f);
    EXPECT_FLOAT_EQ(eye.z, FLT_EPSILON);
    orbit->step(1.0f);
    eye = eyeOf(node);
    EXPECT_FLOAT_EQ(eye.x, FLT_EPSILON * std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(eye.z, FLT_EPSILON * std::sqrt(0.5f));
    orbit->step(1.0f);
    eye = eyeOf(node);
    EXPECT_FLOAT_EQ(eye.x, FLT_EPSILON);
    EXPECT_EQ(eye.y, 0.0f);
    EXPECT_NEAR(eye.z, -4.37e-8f * FLT_EPSILON, 1e-3f * FLT_EPSILON);
    EXPECT_TRUE(orbit->isDone());

    // The centre and up vector are not touched, and stopping restores nothing.
    orbit->stop();
    float cx, cy, cz, ux, uy, uz;
    node->getCamera()->getCenterXYZ(&cx, &cy, &cz);
    node->getCamera()->getUpXYZ(&ux, &uy, &uz);
    EXPECT_EQ(cx + cy + cz, 0.0f);
    EXPECT_EQ(uy, 1.0f);
    EXPECT_FLOAT_EQ(eyeOf(node).x, FLT_EPSILON);
}

TEST_F(OrbitCameraTest, NaNValuesStartWhereTheCameraIs) {
    CCNode* node = CCNode::create();
    // The NaN radius, zenith and azimuth are filled from this off-axis eye at start; with zero
    // deltas, update(0) leaves the eye there.
    node->getCamera()->setEyeXYZ(-3e-7f, 4e-7f, 2e-7f);
    CCOrbitCamera* orbit = CCOrbitCamera::create(1.0f, kNaN, 0, kNaN, 0, kNaN, 0);
    orbit->start(node);
    auto expectEyeWhereItStarted = [](CCNode* n) {
        const Vec eye = eyeOf(n);
        EXPECT_NEAR(eye.x, -3e-7f, 1e-12f);
        EXPECT_NEAR(eye.y, 4e-7f, 1e-12f);
        EXPECT_NEAR(eye.z, 2e-7f, 1e-12f);
    };
    orbit->update(0.0f);
    expectEyeWhereItStarted(node);

    // The filled-in values are kept: started on a camera at rest, the copy and the original still
    // put the eye where the first camera was.
    auto* copy = static_cast<CCOrbitCamera*>(orbit->copy());
    CCNode* other = CCNode::create();
    for (CCOrbitCamera* action : {orbit, copy}) {
        // restore puts the other camera at rest, so matching the first eye proves the filled-in
        // values come from the action, not from this camera.
        other->getCamera()->restore();
        action->start(other);
        action->update(0.0f);
        expectEyeWhereItStarted(other);
    }
    copy->release();
}

TEST_F(OrbitCameraTest, CirclesACentreAwayFromTheOrigin) {
    CCNode* node = CCNode::create();
    node->getCamera()->setCenterXYZ(10, 20, 30);
    // Radii in units of the default eye distance: 2e7 of them are about 2.4.
    CCOrbitCamera* orbit = CCOrbitCamera::create(1.0f, 2e7f, 1e7f, 10, 80, 0, 360);
    orbit->start(node);
    for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
        orbit->update(t);
        const Vec eye = eyeOf(node);
        // At t = 0.3, for example, the radius is 2.3e7 units, the zenith 34° and the azimuth 108°,
        // added to the centre (10, 20, 30).
        const double radius = (2e7 + 1e7 * t) * FLT_EPSILON;
        const double zenith = (10 + 80 * t) * M_PI / 180;
        const double azimuth = 360 * t * M_PI / 180;
        EXPECT_NEAR(eye.x, 10 + radius * std::sin(zenith) * std::cos(azimuth), 1e-4) << t;
        EXPECT_NEAR(eye.y, 20 + radius * std::sin(zenith) * std::sin(azimuth), 1e-4) << t;
        EXPECT_NEAR(eye.z, 30 + radius * std::cos(zenith), 1e-4) << t;
    }
}

TEST_F(OrbitCameraTest, ReverseRunsTheSameOrbitBackInTime) {
    CCNode* node = CCNode::create();
    CCOrbitCamera* orbit = CCOrbitCamera::create(1.0f, 1, 0, 0, 90, 0, 0);
    // The wrapper keeps the 1 s duration; its progress 0 shows the orbit's end (eye x at
    // FLT_EPSILON), and 1 its start.
    auto* reversed = dynamic_cast<CCReverseTime*>(orbit->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 1.0f);
    reversed->start(node);
    reversed->update(0.0f);
    EXPECT_FLOAT_EQ(eyeOf(node).x, FLT_EPSILON);
    reversed->update(1.0f);
    EXPECT_NEAR(eyeOf(node).x, 0.0f, 1e-12f);
    EXPECT_FLOAT_EQ(eyeOf(node).z, FLT_EPSILON);
}
