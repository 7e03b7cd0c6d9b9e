/*
 * Converts pose records to and from affine matrices, and moves a pose into or out of a parent
 * pose's space. Each move goes from record to matrix, combines the matrices, then converts back to
 * a record. The moves therefore inherit matrixToNode's rules: scales come back non-negative, and
 * skews are recomputed from the directions of the axes.
 */
#include "editor/Armature/CCTransformHelp.h"

#include <cmath>

namespace tarra {
namespace extension {

void CCTransformUtil::nodeToMatrix(const CCBaseData& node, CCAffineTransform& matrix) {
    // With skewX equal to -skewY this gives the same values as the general branch below, using one
    // sine and one cosine; zero skews give a = scaleX, d = scaleY and b = c = 0.
    if (node.skewX == -node.skewY) {
        const double sn = std::sin(static_cast<double>(node.skewX));
        const double cs = std::cos(static_cast<double>(node.skewX));
        matrix.a = static_cast<float>(node.scaleX * cs);
        matrix.b = static_cast<float>(node.scaleX * -sn);
        matrix.c = static_cast<float>(node.scaleY * sn);
        matrix.d = static_cast<float>(node.scaleY * cs);
    } else {
        // The x-axis column (a, b) turns by skewY and the y-axis column (c, d) turns by skewX,
        // each scaled by its own scale.
        matrix.a = static_cast<float>(node.scaleX * std::cos(static_cast<double>(node.skewY)));
        matrix.b = static_cast<float>(node.scaleX * std::sin(static_cast<double>(node.skewY)));
        matrix.c = static_cast<float>(node.scaleY * std::sin(static_cast<double>(node.skewX)));
        matrix.d = static_cast<float>(node.scaleY * std::cos(static_cast<double>(node.skewX)));
    }
    matrix.tx = node.x;
    matrix.ty = node.y;
}

void CCTransformUtil::matrixToNode(const CCAffineTransform& matrix, CCBaseData& node) {
    // p1 and p2 are the images of the y and x unit axes without translation, that is (c, d) and
    // (a, b).
    CCPoint p1 = CCPointApplyAffineTransform(CCPoint(0.0f, 1.0f), matrix);
    p1.x -= matrix.tx;
    p1.y -= matrix.ty;
    CCPoint p2 = CCPointApplyAffineTransform(CCPoint(1.0f, 0.0f), matrix);
    p2.x -= matrix.tx;
    p2.y -= matrix.ty;

    // For the identity matrix, p1 = (0, 1) gives atan2 = pi/2 and so skewX of about 0, and p2 =
    // (1, 0) gives skewY = 0; this inverts nodeToMatrix's general branch for positive scales.
    node.skewX = -(std::atan2(p1.y, p1.x) - 1.5707964f);
    node.skewY = std::atan2(p2.y, p2.x);
    node.scaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    node.scaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

// node := node x parent (or x parent^-1), through the matrices of both poses.
static void moveThroughParent(CCBaseData& node, const CCBaseData& parentNode, bool fromParent,
                              bool withScale) {
    CCBaseData parent;
    // Works on a copy, so dropping the scale never changes the caller's parent.
    parent.copy(&parentNode);
    if (!withScale) parent.scaleX = parent.scaleY = 1.0f;

    CCAffineTransform nodeMatrix;
    CCAffineTransform parentMatrix;
    CCTransformUtil::nodeToMatrix(node, nodeMatrix);
    CCTransformUtil::nodeToMatrix(parent, parentMatrix);
    if (fromParent) parentMatrix = CCAffineTransformInvert(parentMatrix);
    // The node's matrix is applied first and the parent's matrix (or its inverse) second; the
    // result overwrites the node record.
    CCTransformUtil::matrixToNode(CCAffineTransformConcat(nodeMatrix, parentMatrix), node);
}

void CCTransformUtil::transformFromParent(CCBaseData& node, const CCBaseData& parentNode) {
    moveThroughParent(node, parentNode, true, true);
}

void CCTransformUtil::transformToParent(CCBaseData& node, const CCBaseData& parentNode) {
    moveThroughParent(node, parentNode, false, true);
}

void CCTransformUtil::transformFromParentWithoutScale(CCBaseData& node, const CCBaseData& parentNode) {
    moveThroughParent(node, parentNode, true, false);
}

void CCTransformUtil::transformToParentWithoutScale(CCBaseData& node, const CCBaseData& parentNode) {
    moveThroughParent(node, parentNode, false, false);
}

void CCTransformUtil::nodeConcat(CCBaseData& node, const CCBaseData& parentNode) {
    // Plain addition of each field, scales included: scaleX 1 with a parent scaleX of 0.5 becomes
    // 1.5, not 0.5.
    node.x += parentNode.x;
    node.y += parentNode.y;
    node.skewX += parentNode.skewX;
    node.skewY += parentNode.skewY;
    node.scaleX += parentNode.scaleX;
    node.scaleY += parentNode.scaleY;
}

void CCTransformUtil::nodeSub(CCBaseData& node, const CCBaseData& parentNode) {
    node.x -= parentNode.x;
    node.y -= parentNode.y;
    node.skewX -= parentNode.skewX;
    node.skewY -= parentNode.skewY;
    node.scaleX -= parentNode.scaleX;
    node.scaleY -= parentNode.scaleY;
}

}  // namespace extension
}  // namespace tarra
