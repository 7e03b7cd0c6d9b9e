// Conversions between pose records and affine matrices, and moves into or out of a parent's space.
#pragma once

#include "base/CCAffineTransform.h"
#include "editor/Armature/CCBaseData.h"

namespace tarra {
namespace extension {

class CCTransformUtil {
public:
    static void nodeToMatrix(const CCBaseData& node, CCAffineTransform& matrix);
    static void matrixToNode(const CCAffineTransform& matrix, CCBaseData& node);

    // node := node x parent^-1: the node expressed in the parent's space.
    static void transformFromParent(CCBaseData& node, const CCBaseData& parentNode);
    // node := node x parent.
    static void transformToParent(CCBaseData& node, const CCBaseData& parentNode);
    // As above, with the parent's scales taken as 1.
    static void transformFromParentWithoutScale(CCBaseData& node, const CCBaseData& parentNode);
    static void transformToParentWithoutScale(CCBaseData& node, const CCBaseData& parentNode);

    // Adds (subtracts) the parent's position, skews and scales.
    static void nodeConcat(CCBaseData& node, const CCBaseData& parentNode);
    static void nodeSub(CCBaseData& node, const CCBaseData& parentNode);
};

}  // namespace extension
}  // namespace tarra
