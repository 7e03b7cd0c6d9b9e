/*
 * Creates a CCNodeRGBA and resets its colour state once the base node init succeeds.
 */
#include "scene/CCNodeRGBA.h"

#include "scene/ccCreate.h"

namespace tarra {

CCNodeRGBA* CCNodeRGBA::create() { return ccCreateInitialised<CCNodeRGBA>(); }

bool CCNodeRGBA::init() {
    if (!CCNode::init()) return false;
    m_rgba.reset();
    return true;
}

}  // namespace tarra
