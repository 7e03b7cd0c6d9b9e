// Holds several layers and shows exactly one of them as its child.
#pragma once

#include <cstdarg>
#include <vector>

#include "scene/CCLayer.h"

namespace tarra {

class CCLayerMultiplex : public CCLayer {
public:
    // Without layers: the multiplexer takes none later either.
    static CCLayerMultiplex* create();
    // The layers follow the first one; a null pointer ends the list.
    static CCLayerMultiplex* create(CCLayer* layer, ...);
    static CCLayerMultiplex* createWithLayer(CCLayer* layer);
    static CCLayerMultiplex* createWithArray(CCArray* layers);

    CCLayerMultiplex() = default;
    ~CCLayerMultiplex() override;

    bool initWithLayers(CCLayer* layer, va_list params);
    bool initWithArray(CCArray* layers);

    void addLayer(CCLayer* layer);
    // Shows layer n instead of the current one, which is removed with cleanup.
    void switchTo(unsigned int n);
    // Like switchTo, and the slot of the current layer gives up its layer.
    void switchToAndReleaseCurrent(unsigned int n);

private:
    bool canSwitchTo(unsigned int n) const;
    void showEnabledLayer();
    bool initLayers();
    void releaseLayers();

    unsigned int m_enabledLayer = 0;
    // Retained layers; a slot emptied by switchToAndReleaseCurrent holds null.
    std::vector<CCLayer*> m_layers;
    bool m_hasLayers = false;
};

}  // namespace tarra
