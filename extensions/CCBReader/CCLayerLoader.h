// Loads "CCLayer" nodes and the layer properties shared by layer-derived loaders.
#pragma once

#include "CCBReader/CCNodeLoader.h"
#include "scene/CCLayer.h"

namespace tarra::extension {

class CCLayerLoader : public CCNodeLoader {
public:
    static CCLayerLoader* loader();

protected:
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    void onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck,
                              CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
