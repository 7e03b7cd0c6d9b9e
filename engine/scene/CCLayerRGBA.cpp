/*
 * Starts the layer opaque white with neither opacity nor colour cascading to children; the colour
 * state comes from CCRGBANodeMixin.
 */
#include "scene/CCLayerRGBA.h"

#include "scene/ccCreate.h"

namespace tarra {

CCLayerRGBA* CCLayerRGBA::create() { return ccCreateInitialised<CCLayerRGBA>(); }

bool CCLayerRGBA::init() {
    if (!CCLayer::init()) return false;
    m_rgba.displayedOpacity = m_rgba.realOpacity = 255;
    m_rgba.displayedColor = m_rgba.realColor = ccWHITE;
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

}  // namespace tarra
