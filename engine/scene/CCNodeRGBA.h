// A plain node with a colour and an opacity that can cascade to its coloured children.
#pragma once

#include "scene/CCNode.h"
#include "scene/CCRGBANodeMixin.h"

namespace tarra {

class CCNodeRGBA : public CCRGBANodeMixin<CCNode> {
public:
    static CCNodeRGBA* create();

    bool init() override;
};

}  // namespace tarra
