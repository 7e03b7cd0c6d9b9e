// Loads "CCScale9Sprite" nodes; the editor's "contentSize" is ignored in favour of "preferedSize".
#pragma once

#include "CCBReader/CCNodeLoader.h"
#include "controls/CCScale9Sprite.h"

namespace tarra::extension {

// Loader for "CCScale9Sprite" nodes; it creates the node and overrides only the property types
// that have names needing nine-slice handling.
class CCScale9SpriteLoader : public CCNodeLoader {
public:
    // Returns an autoreleased loader; whoever stores it must retain it.
    static CCScale9SpriteLoader* loader();

protected:
    // Ignores its arguments and returns a fresh, unconfigured CCScale9Sprite.
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    void onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                     CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader) override;
    void onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                ccColor3B pCCColor3B, CCBReader* pCCBReader) override;
    void onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName, unsigned char pByte,
                              CCBReader* pCCBReader) override;
    // Accepts "blendFunc" without applying it.
    void onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                   ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) override;
    void onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSize pSize,
                              CCBReader* pCCBReader) override;
    void onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pFloat,
                               CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
