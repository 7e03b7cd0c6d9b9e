// Base fixture for tests that draw: makes the shared headless context current, reads away the
// GL errors left pending, resets the viewport and clears every buffer before each test.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>

#include "HeadlessGL.h"

namespace tarra_test {

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const Rgba& c);

class GLTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Pixel at (x, y) of the default framebuffer, y counted from the bottom as GL does.
    static Rgba readPixel(int x, int y);
    // True when every channel is within `tolerance` of the expected value.
    static ::testing::AssertionResult pixelNear(int x, int y, Rgba expected, int tolerance = 2);
};

}  // namespace tarra_test
