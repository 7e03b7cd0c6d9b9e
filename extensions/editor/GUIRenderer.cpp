/*
 * Creates the render node, and visit skips it and its children while disabled.
 */
#include "editor/GUIRenderer.h"

#include "scene/ccCreate.h"

namespace tarra::extension {

GUIRenderer* GUIRenderer::create() { return ccCreateInitialised<GUIRenderer>(); }

void GUIRenderer::visit() {
    if (!m_bEnabled) return;
    CCNodeRGBA::visit();
}

}  // namespace tarra::extension
