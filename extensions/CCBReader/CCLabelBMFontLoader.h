// Loads "CCLabelBMFont" nodes.
#pragma once

#include "CCBReader/CCNodeLoader.h"
#include "labels/CCLabelBMFont.h"

namespace tarra::extension {

// Derives directly from CCNodeLoader, so names it does not claim go to the generic node handling
// with no layer or control step in between.
class CCLabelBMFontLoader : public CCNodeLoader {
public:
    static CCLabelBMFontLoader* loader();

protected:
    // Makes a CCLabelBMFont; the casts in the handlers assume nodes come from here.
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    void onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                ccColor3B pCCColor3B, CCBReader* pCCBReader) override;
    void onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName, unsigned char pByte,
                              CCBReader* pCCBReader) override;
    void onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                   ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) override;
    // Accepts the font file path under fntFile.
    void onHandlePropTypeFntFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                 const char* pFntFile, CCBReader* pCCBReader) override;
    // Takes the label's text, which is sent as a text-typed property.
    void onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* pPropertyName, const char* pText,
                              CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
