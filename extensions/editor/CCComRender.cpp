/*
 * Implements the render component, which holds a node until it is attached and then adds that node
 * to its owner.
 */
#include "editor/CCComRender.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

CCComRender::CCComRender(CCNode* node, const char* name) : m_render(node) { setName(name); }

CCComRender* CCComRender::create(CCNode* node, const char* name) {
    return ccAutoreleaseIfInitialised(new CCComRender(node, name),
                                      [](CCComRender* component) { return component->init(); });
}

void CCComRender::onEnter() {
    if (m_owner && m_render) m_owner->addChild(m_render);
}

// The node stays among the owner's children; only the pointer is cleared, so getNode returns null
// afterwards.
void CCComRender::onExit() { m_render = nullptr; }

}  // namespace tarra::extension
