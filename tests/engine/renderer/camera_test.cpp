// The scene camera seen through the renderer: a located camera moves what is drawn.
#include "RendererTest.h"
#include "math/GL/matrix.h"
#include "renderer/CCDrawingPrimitives.h"
#include "scene/CCCamera.h"

using namespace tarra;
using tarra_test::RendererTest;
using tarra_test::Rgba;

class CameraTest : public RendererTest {};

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
    EXPECT_TRUE(pixelNear(210, 310, Rgba{255, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(310, 310, Rgba{0, 0, 0, 0}));
    camera->release();
}
