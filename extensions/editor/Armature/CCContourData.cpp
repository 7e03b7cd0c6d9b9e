/*
 * Holds one collision contour as an ordered array of CCContourVertex2. addVertex leaves the array
 * as the only owner of each new vertex.
 */
#include "editor/Armature/CCContourData.h"

#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

CCContourData* CCContourData::create() { return ccCreateInitialised<CCContourData>(); }

bool CCContourData::init() { return vertexList.init(); }

void CCContourData::addVertex(const CCPoint& vertex) {
    CCContourVertex2* vertex2 = new CCContourVertex2(vertex.x, vertex.y);
    vertexList.addObject(vertex2);
    vertex2->release();
}

}  // namespace extension
}  // namespace tarra
