// Loads "CCControlButton" nodes; a "|1", "|2" or "|3" suffix names the normal, highlighted or disabled state.
#pragma once

#include "CCBReader/CCControlLoader.h"
#include "controls/CCControlButton.h"

namespace tarra::extension {

// Sits below CCControlLoader in the chain, so every override here handles its own names first and
// passes the rest up.
class CCControlButtonLoader : public CCControlLoader {
public:
    // Factory returning an autoreleased instance, like the other loaders in this module.
    static CCControlButtonLoader* loader();

protected:
    // Produces a CCControlButton; the property overrides cast to that type without a check, so
    // they rely on receiving nodes made here.
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    void onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck,
                              CCBReader* pCCBReader) override;
    // Handles the per-state titles; other strings fall through.
    void onHandlePropTypeString(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                const char* pString, CCBReader* pCCBReader) override;
    void onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                 const char* pFontTTF, CCBReader* pCCBReader) override;
    // Carries only the per-state title font sizes.
    void onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                    float pFloatScale, CCBReader* pCCBReader) override;
    void onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCPoint pPoint,
                               CCBReader* pCCBReader) override;
    void onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSize pSize,
                              CCBReader* pCCBReader) override;
    // Null frames are ignored by the implementation rather than passed to the button.
    void onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                     CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader) override;
    void onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                ccColor3B pCCColor3B, CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
