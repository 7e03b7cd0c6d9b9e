// 3x3 matrix record, used only to pass a rotation into or out of the 4x4 functions.
#pragma once

#include "math/utility.h"

namespace tarra {

// Column-major: element (row r, column c) is mat[r + 3c].
struct kmMat3 {
    kmScalar mat[9];
};

}  // namespace tarra
