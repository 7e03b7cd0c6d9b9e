// Loads "CCMenu" nodes (empty menus; their items are child records).
#pragma once

#include "CCBReader/CCLayerLoader.h"
#include "menus/CCMenu.h"

namespace tarra::extension {

class CCMenuLoader : public CCLayerLoader {
public:
    static CCMenuLoader* loader();

protected:
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
