#include "RendererTest.h"
#include "renderer/CCDrawingPrimitives.h"
#include "renderer/CCGrabber.h"
#include "renderer/CCTexture2D.h"

using namespace tarra;
using tarra_test::RendererTest;
using tarra_test::Rgba;

class GrabberTest : public RendererTest {};

TEST_F(GrabberTest, DrawingBetweenBeforeAndAfterLandsInTheTexture) {
    const int size = 64;
    CCTexture2D* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, size, size, CCSize(64, 64)));
    CCGrabber* grabber = new CCGrabber();
    grabber->grab(texture);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    ccGLBlendFunc(GL_ONE, GL_ZERO);
    grabber->beforeRender(texture);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), GLint(grabber->getFBO()));
    EXPECT_TRUE(pixelNear(20, 20, Rgba{0, 0, 0, 0}));  // cleared to transparent black
    ccDrawSolidRect(CCPoint(0, 0), CCPoint(32, 32), ccColor4F{1, 0, 0, 1});
    grabber->afterRender(texture);

    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[1], 0.4f);
    EXPECT_TRUE(pixelNear(10, 10, Rgba{0, 0, 0, 0}));  // the window saw nothing

    // The texture holds the drawing: show it on the window. Its first row is the framebuffer's
    // bottom row, which a texture draws at the top.
    texture->drawInRect(CCRect(500, 100, 64, 64));
    EXPECT_TRUE(pixelNear(510, 150, Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(550, 110, Rgba{0, 0, 0, 0}));

    glClearColor(0, 0, 0, 0);
    grabber->release();
    texture->release();
}
