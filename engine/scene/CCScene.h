// The root node the director runs; it has the window's size and no behaviour of its own.
#pragma once

#include "scene/CCNode.h"

namespace tarra {

class CCScene : public CCNode {
public:
    static CCScene* create();

    CCScene();
    ~CCScene() override = default;

    bool init() override;
};

}  // namespace tarra
