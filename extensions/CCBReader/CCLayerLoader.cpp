/*
 * Creates plain CCLayer nodes and handles the boolean input flags that every layer-derived loader
 * inherits.
 */
#include "CCBReader/CCLayerLoader.h"

#include <cstring>

namespace tarra::extension {

CCLayerLoader* CCLayerLoader::loader() {
    auto* loader = new CCLayerLoader();
    loader->autorelease();
    return loader;
}

// No argument is used; the layer comes from CCLayer::create().
CCNode* CCLayerLoader::createCCNode(CCNode*, CCBReader*) { return CCLayer::create(); }

// isTouchEnabled and isAccelerometerEnabled reach the layer setters. isMouseEnabled and
// isKeyboardEnabled are matched but set nothing, so they never reach CCNodeLoader.
void CCLayerLoader::onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                         bool pCheck, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLayer*>(pNode);
    if (std::strcmp(pPropertyName, "isTouchEnabled") == 0) {
        node->setTouchEnabled(pCheck);
    } else if (std::strcmp(pPropertyName, "isAccelerometerEnabled") == 0) {
        node->setAccelerometerEnabled(pCheck);
    } else if (std::strcmp(pPropertyName, "isMouseEnabled") == 0) {
    } else if (std::strcmp(pPropertyName, "isKeyboardEnabled") == 0) {
    } else {
        CCNodeLoader::onHandlePropTypeBool(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

}  // namespace tarra::extension
