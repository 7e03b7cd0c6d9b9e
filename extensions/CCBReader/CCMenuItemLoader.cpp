/*
 * Handles the properties shared by menu item loaders, the callback binding and the enabled flag,
 * and forwards every other name to CCNodeLoader.
 */
#include "CCBReader/CCMenuItemLoader.h"

#include <cstring>

namespace tarra::extension {

// block wires the binding's target and handler into the item; a null binding is ignored and not
// forwarded.
void CCMenuItemLoader::onHandlePropTypeBlock(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                             MenuBlockBinding* pBlockData, CCBReader* pCCBReader) {
    auto* node = static_cast<CCMenuItem*>(pNode);
    if (std::strcmp(pPropertyName, "block") == 0) {
        if (pBlockData) node->setTarget(pBlockData->mTarget, pBlockData->mSELMenuHandler);
    } else {
        CCNodeLoader::onHandlePropTypeBlock(pNode, pParent, pPropertyName, pBlockData, pCCBReader);
    }
}

// The name here is isEnabled, not the enabled name used by CCControlLoader.
void CCMenuItemLoader::onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                            bool pCheck, CCBReader* pCCBReader) {
    auto* node = static_cast<CCMenuItem*>(pNode);
    if (std::strcmp(pPropertyName, "isEnabled") == 0) {
        node->setEnabled(pCheck);
    } else {
        CCNodeLoader::onHandlePropTypeBool(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

}  // namespace tarra::extension
