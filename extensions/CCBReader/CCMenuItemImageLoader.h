// Loads "CCMenuItemImage" nodes.
#pragma once

#include "CCBReader/CCMenuItemLoader.h"
#include "menus/CCMenuItemImage.h"

namespace tarra::extension {

// Extends CCMenuItemLoader, so the block and isEnabled properties apply to image items as well.
class CCMenuItemImageLoader : public CCMenuItemLoader {
public:
    static CCMenuItemImageLoader* loader();

protected:
    // Produces the CCMenuItemImage that the frame handler casts to.
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    void onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                     CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
