// Fixture for grid and tile-effect tests: the director's 1136 x 640 view (grids take the window's
// size) and a node to run effects on.
#pragma once

#include <cmath>
#include <ostream>

#include "../scene/DirectorGLTest.h"
#include "effects/CCTiledGrid3D.h"
#include "scene/CCNode.h"

namespace effects_test {

// Width in points that grids made without a texture span, so a 4-column grid has steps of 1136 / 4
// = 284.
constexpr float kWinW = 1136;
// Height in points, so a 2-row grid has steps of 640 / 2 = 320.
constexpr float kWinH = 640;

// Compares x, y and z separately against an absolute tolerance, inclusive at the bound. The
// default 1e-3 absorbs float rounding in sums such as 3 * 284 + 284.
inline bool near(const tarra::ccVertex3F& a, const tarra::ccVertex3F& b, float tolerance = 1e-3f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// Returns an AssertionResult instead of a bool, so a failed EXPECT_TRUE prints all eight corners.
// Each corner is checked with near's default tolerance.
inline ::testing::AssertionResult quadNear(const tarra::ccTileQuad& actual,
                                           const tarra::ccTileQuad& expected) {
    if (near(actual.bl, expected.bl) && near(actual.br, expected.br) && near(actual.tl, expected.tl) &&
        near(actual.tr, expected.tr)) {
        return ::testing::AssertionSuccess();
    }
    // std::to_string prints six decimals, so 284 shows as 284.000000.
    auto v = [](const tarra::ccVertex3F& p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    };
    return ::testing::AssertionFailure()
           << "got bl " << v(actual.bl) << " br " << v(actual.br) << " tl " << v(actual.tl) << " tr "
           << v(actual.tr) << "; expected bl " << v(expected.bl) << " br " << v(expected.br) << " tl "
           << v(expected.tl) << " tr " << v(expected.tr);
}

// The rest quad of tile (i, j) for a cell size.
inline tarra::ccTileQuad restQuad(int i, int j, float stepX, float stepY) {
    // Tile (i, j) starts i widths right and j heights up. For example, restQuad(1, 0, 568, 640)
    // gives bl (568, 0) and tr (1136, 640), with all z at 0.
    const float x1 = float(i) * stepX, y1 = float(j) * stepY;
    return tarra::ccTileQuad{
        {x1, y1, 0}, {x1 + stepX, y1, 0}, {x1, y1 + stepY, 0}, {x1 + stepX, y1 + stepY, 0}};
}

class EffectsTest : public tarra_test::DirectorGLTest {
protected:
    void SetUp() override {
        // The base setup runs first so the director exists before the node is made.
        DirectorGLTest::SetUp();
        node = tarra::CCNode::create();
    }

    // Gives null when the node has no grid or a non-tiled one, so tests ASSERT_NE before using it.
    tarra::CCTiledGrid3D* tiledGrid() { return dynamic_cast<tarra::CCTiledGrid3D*>(node->getGrid()); }

    // Made anew in each SetUp.
    tarra::CCNode* node = nullptr;
};

}  // namespace effects_test
