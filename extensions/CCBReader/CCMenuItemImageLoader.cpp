/*
 * Creates CCMenuItemImage nodes and assigns their normal, selected and disabled sprite frames,
 * deferring any other name to CCMenuItemLoader.
 */
#include "CCBReader/CCMenuItemImageLoader.h"

#include <cstring>

namespace tarra::extension {

// New loader returned autoreleased.
CCMenuItemImageLoader* CCMenuItemImageLoader::loader() {
    auto* loader = new CCMenuItemImageLoader();
    loader->autorelease();
    return loader;
}

// The item comes from create() with no arguments; its frames arrive as separate properties.
CCNode* CCMenuItemImageLoader::createCCNode(CCNode*, CCBReader*) { return CCMenuItemImage::create(); }

// A null frame is skipped but still counts as handled. It does not reach CCMenuItemLoader, and any
// frame already set for that slot stays in place.
void CCMenuItemImageLoader::onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent,
                                                        const char* pPropertyName,
                                                        CCSpriteFrame* pCCSpriteFrame,
                                                        CCBReader* pCCBReader) {
    auto* node = static_cast<CCMenuItemImage*>(pNode);
    if (std::strcmp(pPropertyName, "normalSpriteFrame") == 0) {
        if (pCCSpriteFrame) node->setNormalSpriteFrame(pCCSpriteFrame);
    } else if (std::strcmp(pPropertyName, "selectedSpriteFrame") == 0) {
        if (pCCSpriteFrame) node->setSelectedSpriteFrame(pCCSpriteFrame);
    } else if (std::strcmp(pPropertyName, "disabledSpriteFrame") == 0) {
        if (pCCSpriteFrame) node->setDisabledSpriteFrame(pCCSpriteFrame);
    } else {
        CCMenuItemLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame,
                                                      pCCBReader);
    }
}

}  // namespace tarra::extension
