/*
 * Defines the drawing fixture's setup and pixel checks: SetUp fetches the shared context, drains
 * stale GL errors and clears every buffer, while readPixel and pixelNear read one pixel back for
 * comparison.
 */
#include "GLTest.h"

#include <cstdlib>

namespace tarra_test {

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    // The int casts print channels as numbers rather than as characters.
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

void GLTest::SetUp() {
    HeadlessGL* gl = HeadlessGL::shared();
    ASSERT_NE(gl, nullptr) << "no headless GL context";
    // GL errors stay recorded until read: one an earlier test caused is not this test's.
    while (glGetError() != GL_NO_ERROR) {
    }
    glViewport(0, 0, gl->width(), gl->height());
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Rgba GLTest::readPixel(int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    // Alignment 1 makes the four bytes land in p packed, whatever pixel-store state earlier code
    // left.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult GLTest::pixelNear(int x, int y, Rgba expected, int tolerance) {
    Rgba got = readPixel(x, y);
    // Differences are taken as int, so 0 against 255 gives -255 rather than a wrapped byte; with
    // tolerance 2, got 130 against expected 127 fails.
    const int d[4] = {got.r - expected.r, got.g - expected.g, got.b - expected.b, got.a - expected.a};
    for (int v : d) {
        if (std::abs(v) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << got << ", expected " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tarra_test
