// Loads "CCScrollView" nodes; the editor's "contentSize" is the view size, not the container's.
#pragma once

#include "CCBReader/CCNodeLoader.h"
#include "controls/CCScrollView.h"

namespace tarra::extension {

// Loader for "CCScrollView" nodes; it overrides five property handlers, each falling back to the
// base for names it does not match.
class CCScrollViewLoader : public CCNodeLoader {
public:
    // Returns an autoreleased loader; whoever stores it must retain it.
    static CCScrollViewLoader* loader();

protected:
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    void onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSize pSize,
                              CCBReader* pCCBReader) override;
    void onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck,
                              CCBReader* pCCBReader) override;
    // Takes the node built from a nested CCB file and makes it the scroll view's container.
    void onHandlePropTypeCCBFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                 CCNode* pCCBFileNode, CCBReader* pCCBReader) override;
    void onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* pPropertyName, float pFloat,
                               CCBReader* pCCBReader) override;
    void onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                        int pIntegerLabeled, CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
