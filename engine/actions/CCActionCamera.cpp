/*
 * Start runs the interval start, then snapshots the target camera's centre, eye and up vectors
 * into the Orig fields; reverse wraps this action in a time reversal.
 */
#include "actions/CCActionCamera.h"

#include "actions/CCReverseTime.h"
#include "scene/CCCamera.h"
#include "scene/CCNode.h"

namespace tarra {

void CCActionCamera::start(CCNode* target) {
    CCActionInterval::start(target);
    CCCamera* camera = target->getCamera();
    camera->getCenterXYZ(&m_fCenterXOrig, &m_fCenterYOrig, &m_fCenterZOrig);
    camera->getEyeXYZ(&m_fEyeXOrig, &m_fEyeYOrig, &m_fEyeZOrig);
    camera->getUpXYZ(&m_fUpXOrig, &m_fUpYOrig, &m_fUpZOrig);
}

CCActionInterval* CCActionCamera::reverse() { return CCReverseTime::create(this); }

}  // namespace tarra
