// One collision contour of a sub-texture.
#pragma once

#include "base/CCArray.h"
#include "base/CCGeometry.h"
#include "editor/Armature/CCContourVertex2.h"

namespace tarra {
namespace extension {

class CCContourData : public CCObject {
public:
    static CCContourData* create();

    virtual bool init();
    virtual void addVertex(const CCPoint& vertex);

    // CCContourVertex2 in contour order.
    CCArray vertexList;
};

}  // namespace extension
}  // namespace tarra
