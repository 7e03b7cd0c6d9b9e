// The headless context the pixel tests rely on: its size, buffers and a drawn, read-back pixel.
#include "GLTest.h"

namespace tarra_test {
namespace {

class HeadlessContextTest : public GLTest {};

TEST_F(HeadlessContextTest, HasDepthAndStencilAndTheGameSize) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport must cover the whole headless surface, so pixel coordinates match the game's
    // screen size.
    EXPECT_EQ(viewport[2], HeadlessGL::kWidth);
    EXPECT_EQ(viewport[3], HeadlessGL::kHeight);
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    // Depth needs at least 24 bits and stencil exactly 8, which the clipping and pixel tests rely
    // on.
    EXPECT_GE(depth, 24);
    EXPECT_EQ(stencil, 8);
}

TEST_F(HeadlessContextTest, ScissoredClearShowsOnlyInsideTheBox) {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The box covers x 100 to 119 and y 50 to 59; the checks below sample its middle, one pixel
    // left of it, one pixel above it and the far corner, with no colour tolerance.
    glScissor(100, 50, 20, 10);
    glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(pixelNear(110, 55, {255, 255, 0, 255}, 0));
    EXPECT_TRUE(pixelNear(99, 55, {0, 0, 255, 255}, 0));
    EXPECT_TRUE(pixelNear(110, 60, {0, 0, 255, 255}, 0));
    EXPECT_TRUE(pixelNear(HeadlessGL::kWidth - 1, HeadlessGL::kHeight - 1, {0, 0, 255, 255}, 0));
}

}  // namespace
}  // namespace tarra_test
