// The per-node camera: when it rebuilds its look-at matrix, and how a node applies it about its
// anchor point.
#include "Recording.h"
#include "base/CCString.h"
#include "math/GL/matrix.h"
#include "math/vec3.h"
#include "scene/CCCamera.h"

using namespace tarra;
using scene_test::MatrixProbe;

namespace {

constexpr float kTol = 1e-4f;

void expectMatrixNear(const kmMat4& actual, const kmMat4& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.mat[i], expected.mat[i], kTol) << "element " << i;
}

kmMat4 current() {
    kmMat4 m;
    kmGLGetMatrix(KM_GL_MODELVIEW, &m);
    return m;
}

// The expected view matrix for an eye at (ex, ey, ez) looking at the origin with +y up, the centre
// and up that a camera with only its eye set is checked against.
kmMat4 lookAt(float ex, float ey, float ez) {
    const kmVec3 eye{ex, ey, ez}, center{0, 0, 0}, up{0, 1, 0};
    kmMat4 m;
    kmMat4LookAt(&m, &eye, &center, &up);
    return m;
}

class Camera : public scene_test::SceneTest {
protected:
    void SetUp() override {
        // Each test starts from an identity model-view matrix, so whatever locate multiplies in
        // shows up unchanged in current().
        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLLoadIdentity();
    }
};

TEST_F(Camera, FreshCameraIsCleanAndLeavesTheMatrixAlone) {
    auto* camera = new CCCamera();
    EXPECT_FALSE(camera->isDirty());
    float x, y, z;
    camera->getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(z, CCCamera::getZEye());
    // A fresh camera is not dirty, so locate multiplies nothing in and the matrix stays identity.
    camera->locate();
    kmMat4 identity;
    kmMat4Identity(&identity);
    expectMatrixNear(current(), identity);
    EXPECT_STREQ(camera->description()->getCString(), "<CCCamera | center = (0.00,0.00,0.00)>");
    camera->release();
}

TEST_F(Camera, LocateBuildsOnceAndRestoreForgetsTheMatrix) {
    auto* camera = new CCCamera();
    camera->setEyeXYZ(0, 0, 10);
    EXPECT_TRUE(camera->isDirty());
    camera->locate();
    EXPECT_FALSE(camera->isDirty());
    expectMatrixNear(current(), lookAt(0, 0, 10));

    // After restore the camera applies nothing again, so even though the eye was set, locate on a
    // reloaded identity leaves identity.
    camera->restore();
    kmGLLoadIdentity();
    camera->locate();
    kmMat4 identity;
    kmMat4Identity(&identity);
    expectMatrixNear(current(), identity);
    camera->release();
}

TEST_F(Camera, NodeTurnsItsCameraAboutItsAnchor) {
    struct Case {
        const char* name;
        CCPoint anchor;
    };
    const Case cases[] = {{"anchor at the origin: no translation", CCPoint(0, 0)},
                          {"anchor inside", CCPoint(0.5f, 0.25f)}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto* probe = new MatrixProbe();
        probe->setContentSize(CCSize(8, 8));
        probe->setAnchorPoint(tc.anchor);
        // With the anchor ignored for position, the node's origin sits at (30, 40), so the
        // expected matrix starts with that translation alone.
        probe->setIgnoreAnchorPointForPosition(true);
        probe->setPosition(CCPoint(30, 40));
        probe->getCamera()->setEyeXYZ(1, 2, 5);
        probe->visit();

        // The camera turns about the anchor in points: for the second case (0.5, 0.25) of 8 by 8
        // gives (4, 2), so the expected matrix is translate (30, 40), translate (4, 2), look-at,
        // translate (-4, -2).
        const CCPoint a = probe->getAnchorPointInPoints();
        // The push and pop keep the reference computation from disturbing the matrix stack.
        kmGLPushMatrix();
        kmGLLoadIdentity();
        kmGLTranslatef(30, 40, 0);
        kmGLTranslatef(a.x, a.y, 0);
        const kmMat4 look = lookAt(1, 2, 5);
        kmGLMultMatrix(&look);
        kmGLTranslatef(-a.x, -a.y, 0);
        const kmMat4 expected = current();
        kmGLPopMatrix();

        expectMatrixNear(probe->seen, expected);
        probe->release();
    }
}

}  // namespace
