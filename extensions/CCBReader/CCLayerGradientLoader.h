// Loads "CCLayerGradient" nodes; "color" and "opacity" are not gradient properties.
#pragma once

#include "CCBReader/CCLayerLoader.h"
#include "scene/CCLayerGradient.h"

namespace tarra::extension {

// Adds gradient properties on top of CCLayerLoader, so the layer's touch and accelerometer flags
// still work for gradients.
class CCLayerGradientLoader : public CCLayerLoader {
public:
    static CCLayerGradientLoader* loader();

protected:
    // Produces a CCLayerGradient; every override casts to that type without a check.
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    // Colour properties for the two gradient ends.
    void onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                ccColor3B pCCColor3B, CCBReader* pCCBReader) override;
    // Byte properties for the two end opacities.
    void onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName, unsigned char pByte,
                              CCBReader* pCCBReader) override;
    void onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                   ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) override;
    // Point properties; only the gradient vector is claimed.
    void onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCPoint pPoint,
                               CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
