#include "effects/CCGrid.h"

#include "math/GL/matrix.h"
#include "scene/CCCamera.h"
#include "scene/CCNode.h"

namespace tarra {

void CCGridBase::beforeDraw() {}

// A node with an active grid skips its camera in transform(); the camera turns the drawn mesh
// about the node's anchor instead.
void CCGridBase::afterDraw(CCNode* target) {
    CCCamera* camera = target->getCamera();
    if (camera->isDirty()) {
        const CCPoint& anchor = target->getAnchorPointInPoints();
        kmGLTranslatef(anchor.x, anchor.y, 0);
        camera->locate();
        kmGLTranslatef(-anchor.x, -anchor.y, 0);
    }
    blit();
}

void CCGridBase::blit() {}
void CCGridBase::reuse() {}
void CCGridBase::calculateVertexPoints() {}

}  // namespace tarra
