// Properties shared by the menu item loaders; abstract.
#pragma once

#include "CCBReader/CCNodeLoader.h"
#include "menus/CCMenuItem.h"

namespace tarra::extension {

// Adds menu-item handling to the node loader through two handler overrides.
class CCMenuItemLoader : public CCNodeLoader {
public:
protected:
    // pBlockData arrives null when no selector was resolved for the record.
    void onHandlePropTypeBlock(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                               MenuBlockBinding* pBlockData, CCBReader* pCCBReader) override;
    // Receives the bool read by parsePropTypeBool, which has already recorded any base value.
    void onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck,
                              CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
