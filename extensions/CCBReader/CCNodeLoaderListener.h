// Told when the reader has finished a node: its properties and children are in place.
#pragma once

#include "scene/CCNode.h"

namespace tarra::extension {

class CCNodeLoader;

class CCNodeLoaderListener {
public:
    virtual ~CCNodeLoaderListener() = default;
    virtual void nodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) = 0;
};

}  // namespace tarra::extension
