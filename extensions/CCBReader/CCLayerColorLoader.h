// Loads "CCLayerColor" nodes.
#pragma once

#include "CCBReader/CCLayerLoader.h"
#include "scene/CCLayerColor.h"

namespace tarra::extension {

// Extends CCLayerLoader, so the touch and accelerometer flags are inherited and only the colour
// properties are added.
class CCLayerColorLoader : public CCLayerLoader {
public:
    static CCLayerColorLoader* loader();

protected:
    // Yields a CCLayerColor, which the handlers' unchecked casts depend on.
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    void onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                ccColor3B pCCColor3B, CCBReader* pCCBReader) override;
    // Byte properties; only opacity is claimed.
    void onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName, unsigned char pByte,
                              CCBReader* pCCBReader) override;
    // Blend function handling for the coloured layer.
    void onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                   ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
