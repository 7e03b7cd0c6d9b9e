/*
 * Creates CCLayerGradient nodes and splits colour and opacity into start and end values, plus a
 * direction vector and a blend function. Each unmatched name goes to CCLayerLoader rather than
 * being applied here.
 */
#include "CCBReader/CCLayerGradientLoader.h"

#include <cstring>

namespace tarra::extension {

// Returns a new loader marked for autorelease.
CCLayerGradientLoader* CCLayerGradientLoader::loader() {
    auto* loader = new CCLayerGradientLoader();
    loader->autorelease();
    return loader;
}

// The gradient starts from create() and receives both end colours, both opacities and its vector
// only through the handlers.
CCNode* CCLayerGradientLoader::createCCNode(CCNode*, CCBReader*) { return CCLayerGradient::create(); }

// startColor and endColor are separate properties; a plain color name is not matched here and
// continues up the chain.
void CCLayerGradientLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                   ccColor3B pCCColor3B, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLayerGradient*>(pNode);
    if (std::strcmp(pPropertyName, "startColor") == 0) {
        node->setStartColor(pCCColor3B);
    } else if (std::strcmp(pPropertyName, "endColor") == 0) {
        node->setEndColor(pCCColor3B);
    } else {
        CCLayerLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

// startOpacity and endOpacity are bytes, each limited to 0..255 by its type; a single opacity name
// is not claimed.
void CCLayerGradientLoader::onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                 unsigned char pByte, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLayerGradient*>(pNode);
    if (std::strcmp(pPropertyName, "startOpacity") == 0) {
        node->setStartOpacity(pByte);
    } else if (std::strcmp(pPropertyName, "endOpacity") == 0) {
        node->setEndOpacity(pByte);
    } else {
        CCLayerLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCLayerGradientLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent,
                                                      const char* pPropertyName, ccBlendFunc pCCBlendFunc,
                                                      CCBReader* pCCBReader) {
    auto* node = static_cast<CCLayerGradient*>(pNode);
    if (std::strcmp(pPropertyName, "blendFunc") == 0) {
        node->setBlendFunc(pCCBlendFunc);
    } else {
        CCLayerLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

// vector is taken as a CCPoint and passed to setVector unchanged; this handler does not normalise
// it.
void CCLayerGradientLoader::onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                  CCPoint pPoint, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLayerGradient*>(pNode);
    if (std::strcmp(pPropertyName, "vector") == 0) {
        node->setVector(pPoint);
    } else {
        CCLayerLoader::onHandlePropTypePoint(pNode, pParent, pPropertyName, pPoint, pCCBReader);
    }
}

}  // namespace tarra::extension
