#include "editor/CCComController.h"

#include "scene/ccCreate.h"

namespace tarra::extension {

CCComController* CCComController::create() { return ccCreateInitialised<CCComController>(); }

// The name is the one scene files and lookups use for a controller.
CCComController::CCComController() { setName("Constoller"); }

void CCComController::update(float) {}
bool CCComController::init() { return true; }
void CCComController::onEnter() { resumeInput(); }
void CCComController::onExit() { suspendInput(); }
void CCComController::onOwnerEnter() { resumeInput(); }
void CCComController::onOwnerExit() { suspendInput(); }
bool CCComController::isEnabled() const { return m_enabled; }
void CCComController::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace tarra::extension
