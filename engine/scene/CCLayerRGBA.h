// A layer with a colour and an opacity that can cascade to its coloured children.
#pragma once

#include "scene/CCLayer.h"
#include "scene/CCRGBANodeMixin.h"

namespace tarra {

class CCLayerRGBA : public CCRGBANodeMixin<CCLayer> {
public:
    static CCLayerRGBA* create();

    bool init() override;
};

}  // namespace tarra
