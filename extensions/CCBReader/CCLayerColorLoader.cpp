/*
 * Creates CCLayerColor nodes and claims color, opacity and blendFunc. Any other name goes to
 * CCLayerLoader, so layer flags such as isTouchEnabled still apply before the generic node
 * handling.
 */
#include "CCBReader/CCLayerColorLoader.h"

#include <cstring>

namespace tarra::extension {

// New loader returned autoreleased.
CCLayerColorLoader* CCLayerColorLoader::loader() {
    auto* loader = new CCLayerColorLoader();
    loader->autorelease();
    return loader;
}

// Starts from CCLayerColor::create() with no arguments; the colour and opacity are set afterwards
// by the handlers.
CCNode* CCLayerColorLoader::createCCNode(CCNode*, CCBReader*) { return CCLayerColor::create(); }

// Forwarding to CCLayerLoader rather than CCNodeLoader keeps the layer step in the chain for
// unmatched colour names.
void CCLayerColorLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                ccColor3B pCCColor3B, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLayerColor*>(pNode);
    if (std::strcmp(pPropertyName, "color") == 0) {
        node->setColor(pCCColor3B);
    } else {
        CCLayerLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

// opacity is a byte, bounded to 0..255 by its type.
void CCLayerColorLoader::onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                              unsigned char pByte, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLayerColor*>(pNode);
    if (std::strcmp(pPropertyName, "opacity") == 0) {
        node->setOpacity(pByte);
    } else {
        CCLayerLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCLayerColorLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                   ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLayerColor*>(pNode);
    if (std::strcmp(pPropertyName, "blendFunc") == 0) {
        node->setBlendFunc(pCCBlendFunc);
    } else {
        CCLayerLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

}  // namespace tarra::extension
