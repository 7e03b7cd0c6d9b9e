/*
 * Checks the armature transform helpers. Poses (CCBaseData position, skew and scale) must survive
 * a round trip through an affine matrix, and moving into a parent's space and back must restore
 * them, with and without scale. nodeConcat and nodeSub must act field by field, and the Bézier and
 * circle interpolators must give exact values at known parameters. pose() builds the inputs and
 * expectPose compares only the six transform fields, at 1e-4 for positions and 1e-5 for skews and
 * scales.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "editor/Armature/CCArmatureMath.h"
#include "editor/Armature/CCTransformHelp.h"

using namespace tarra;
using namespace tarra::extension;

namespace {

// Sets only the six transform fields; everything else keeps its CCBaseData default.
CCBaseData pose(float x, float y, float skewX, float skewY, float scaleX, float scaleY) {
    CCBaseData data;
    data.x = x;
    data.y = y;
    data.skewX = skewX;
    data.skewY = skewY;
    data.scaleX = scaleX;
    data.scaleY = scaleY;
    return data;
}

void expectPose(const CCBaseData& actual, const CCBaseData& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.skewX, expected.skewX, 1e-5);
    EXPECT_NEAR(actual.skewY, expected.skewY, 1e-5);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5);
}

// All scales are positive. The second pose is a pure rotation (skewX = -skewY), while the last two
// have unequal skews, so shear is covered as well.
const CCBaseData kPoses[] = {
    pose(0, 0, 0, 0, 1, 1),
    pose(10, -5, 0.3f, -0.3f, 2, 0.5f),
    pose(-3, 4, 0.2f, 0.7f, 1, 3),
    pose(1, 1, -1.2f, 1.4f, 0.25f, 1.5f),
};

TEST(ArmatureTransformUtil, MatrixRoundTripKeepsThePose) {
    for (const CCBaseData& original : kPoses) {
        CCAffineTransform matrix;
        CCTransformUtil::nodeToMatrix(original, matrix);
        CCBaseData back;
        // Decoding the matrix must give back the same skews and scales, not just an equivalent
        // transform.
        CCTransformUtil::matrixToNode(matrix, back);
        expectPose(back, original);
    }
}

TEST(ArmatureTransformUtil, RotationMatrixMatchesTheEngineRotation) {
    CCAffineTransform matrix;
    // The pose is translate (2,3) plus a 0.5 rad turn at scale 1, so (1,0) should land at (2 +
    // 0.8776, 3 - 0.4794), about (2.878, 2.521).
    CCTransformUtil::nodeToMatrix(pose(2, 3, 0.5f, -0.5f, 1, 1), matrix);
    const CCPoint moved = CCPointApplyAffineTransform(CCPoint(1, 0), matrix);
    // Skews of x = -y are a clockwise rotation, as nodes rotate.
    EXPECT_NEAR(moved.x, 2 + std::cos(0.5), 1e-5);
    EXPECT_NEAR(moved.y, 3 - std::sin(0.5), 1e-5);
}

TEST(ArmatureTransformUtil, FromParentUndoesToParent) {
    const CCBaseData parent = pose(5, 7, 0.4f, -0.4f, 2, 2);
    // The parent both rotates (skews 0.4 and -0.4) and scales by 2, so each direction has real
    // work to undo.
    for (const CCBaseData& original : kPoses) {
        CCBaseData node = original;
        CCTransformUtil::transformToParent(node, parent);
        CCTransformUtil::transformFromParent(node, parent);
        expectPose(node, original);

        node = original;
        CCTransformUtil::transformToParentWithoutScale(node, parent);
        CCTransformUtil::transformFromParentWithoutScale(node, parent);
        expectPose(node, original);
    }
    // A child at the origin of a translated parent lies at the parent's position.
    CCBaseData child;
    // The parent here has no rotation and unit scale, so the child's position is just the parent's
    // translation.
    CCTransformUtil::transformToParent(child, pose(5, 7, 0, 0, 1, 1));
    EXPECT_NEAR(child.x, 5, 1e-5);
    EXPECT_NEAR(child.y, 7, 1e-5);
    // Only the six transform fields move.
    CCBaseData coloured = pose(1, 1, 0, 0, 1, 1);
    coloured.zOrder = 4;
    coloured.a = 9;
    CCTransformUtil::transformFromParent(coloured, parent);
    EXPECT_EQ(coloured.zOrder, 4);
    EXPECT_EQ(coloured.a, 9);
}

TEST(ArmatureTransformUtil, ConcatAndSubAreFieldwise) {
    CCBaseData node = pose(1, 2, 0.1f, 0.2f, 1, 1);
    const CCBaseData parent = pose(10, 20, 1, 2, 3, 4);
    // Every field is added, scales included (1 + 3 = 4, not 1 × 3): 1+10 = 11, 0.1+1 = 1.1, 0.2+2
    // = 2.2, 1+4 = 5. nodeSub then subtracts the same fields back.
    CCTransformUtil::nodeConcat(node, parent);
    expectPose(node, pose(11, 22, 1.1f, 2.2f, 4, 5));
    CCTransformUtil::nodeSub(node, parent);
    expectPose(node, pose(1, 2, 0.1f, 0.2f, 1, 1));
}

TEST(ArmatureMath, CurvesPassThroughTheirEndsAndMidpoints) {
    const CCPoint p0(0, 0), p1(10, 20), p2(20, 0), p3(30, 30);
    EXPECT_TRUE(CCArmatureMath::bezierTo(0, p0, p1, p2).equals(p0));
    EXPECT_TRUE(CCArmatureMath::bezierTo(1, p0, p1, p2).equals(p2));
    // At t = 0.5 the quadratic weights are 0.25, 0.5 and 0.25: x = 0 + 5 + 5 = 10 and y = 0 + 10 +
    // 0 = 10.
    const CCPoint mid = CCArmatureMath::bezierTo(0.5f, p0, p1, p2);
    EXPECT_FLOAT_EQ(mid.x, 10);
    EXPECT_FLOAT_EQ(mid.y, 10);
    // The cubic weights at t = 0.5 are 1/8, 3/8, 3/8 and 1/8. For y, p0 and p2 contribute 0,
    // leaving 7.5 + 3.75 = 11.25.
    const CCPoint cubic = CCArmatureMath::bezierTo(0.5f, p0, p1, p2, p3);
    EXPECT_FLOAT_EQ(cubic.x, 0.125f * 0 + 0.375f * 10 + 0.375f * 20 + 0.125f * 30);
    EXPECT_FLOAT_EQ(cubic.y, 0.375f * 20 + 0.125f * 30);
    EXPECT_TRUE(CCArmatureMath::bezierTo(1, p0, p1, p2, p3).equals(p3));

    // Halfway from angle 0 to π is π/2, so the point on the circle of radius 2 around (1,1) is (1,
    // 1 + 2) = (1, 3).
    const CCPoint onCircle = CCArmatureMath::circleTo(0.5f, CCPoint(1, 1), 2, 0, static_cast<float>(M_PI));
    EXPECT_NEAR(onCircle.x, 1, 1e-5);
    EXPECT_NEAR(onCircle.y, 3, 1e-5);
}

}  // namespace
