/*
 * Tests CCCamera against the model-view matrix stack. A new camera leaves the matrix unchanged,
 * setters mark it dirty, locate multiplies its look-at into the current matrix and clears the
 * flag, and restore returns it to its defaults. Because locate multiplies rather than loads, the
 * tests wrap it in push and pop so later draws keep the fixture's identity matrix.
 */
#include <string>

#include "RendererTest.h"
#include "base/CCString.h"
#include "math/GL/matrix.h"
#include "scene/CCCamera.h"
#include "renderer/CCDrawingPrimitives.h"

using namespace tarra;
using tarra_test::RendererTest;
using tarra_test::Rgba;

class CameraTest : public RendererTest {};

TEST_F(CameraTest, FreshCameraMultipliesTheIdentity) {
    CCCamera* camera = new CCCamera();
    EXPECT_FALSE(camera->isDirty());
    float x, y, z;
    camera->getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(z, CCCamera::getZEye());
    kmMat4 before, after;
    kmGLGetMatrix(KM_GL_MODELVIEW, &before);
    camera->locate();
    kmGLGetMatrix(KM_GL_MODELVIEW, &after);
    EXPECT_TRUE(kmMat4AreEqual(&before, &after));
    EXPECT_STREQ(camera->description()->getCString(), "<CCCamera | center = (0.00,0.00,0.00)>");
    camera->release();
}

TEST_F(CameraTest, SettersRebuildTheLookAtAndRestoreResetsIt) {
    CCCamera* camera = new CCCamera();
    camera->setEyeXYZ(0, 0, 10);
    EXPECT_TRUE(camera->isDirty());
    kmMat4 once, twice;
    kmGLPushMatrix();
    camera->locate();
    kmGLGetMatrix(KM_GL_MODELVIEW, &once);
    EXPECT_FALSE(camera->isDirty());
    EXPECT_FLOAT_EQ(once.mat[14], -10.0f);  // translation by -eye
    camera->locate();
    kmGLGetMatrix(KM_GL_MODELVIEW, &twice);
    EXPECT_FLOAT_EQ(twice.mat[14], -20.0f);  // the same look-at, multiplied in again
    kmGLPopMatrix();

    camera->setCenterXYZ(1, 2, 3);
    camera->restore();
    EXPECT_FALSE(camera->isDirty());
    kmMat4 before, after;
    kmGLGetMatrix(KM_GL_MODELVIEW, &before);
    camera->locate();
    kmGLGetMatrix(KM_GL_MODELVIEW, &after);
    EXPECT_TRUE(kmMat4AreEqual(&before, &after));
    float x, y, z;
    camera->getCenterXYZ(&x, &y, &z);
    // Restore puts the centre back at the origin, as x = 0 shows.
    EXPECT_EQ(x, 0.0f);
    camera->release();
}

// Looking at the scene from the side shifts what is drawn: an eye moved right with its centre
// moves the picture left.
TEST_F(CameraTest, LocateShiftsWhatIsDrawn) {
    CCCamera* camera = new CCCamera();
    camera->setEyeXYZ(100, 0, 1);
    camera->setCenterXYZ(100, 0, 0);
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    kmGLPushMatrix();
    camera->locate();
    ccDrawSolidRect(CCPoint(300, 300), CCPoint(320, 320), ccColor4F{1, 1, 0, 1});
    kmGLPopMatrix();
    // Eye and centre both at x = 100 translate the scene by -100, so the rectangle drawn from 300
    // to 320 lands from 200 to 220, and its original place stays clear.
    EXPECT_TRUE(pixelNear(210, 310, Rgba{255, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(310, 310, Rgba{0, 0, 0, 0}));
    camera->release();
}
