#include "editor/CCComController.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

CCComController* CCComController::create() { return ccCreateInitialised<CCComController>(); }

// The name is the one scene files and lookups use for a controller. Until it is attached to a
// running node its switches are only stored.
CCComController::CCComController() {
    setName("Constoller");
    suspendInput();
}

void CCComController::update(float) {}
bool CCComController::init() { return true; }
void CCComController::onEnter() {
    if (getOwner() && getOwner()->isRunning()) {
        resumeInput();
    } else {
        suspendInput();
    }
}
void CCComController::onExit() { suspendInput(); }
void CCComController::onOwnerEnter() { resumeInput(); }
void CCComController::onOwnerExit() { suspendInput(); }
bool CCComController::isEnabled() const { return m_enabled; }
void CCComController::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace tarra::extension
