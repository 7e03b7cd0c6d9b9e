// One vertex of a collision contour.
#pragma once

#include "base/CCObject.h"

namespace tarra {
namespace extension {

class CCContourVertex2 : public CCObject {
public:
    CCContourVertex2(float xx, float yy) : x(xx), y(yy) {}

    float x;
    float y;
};

}  // namespace extension
}  // namespace tarra
