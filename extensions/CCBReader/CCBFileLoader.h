// Loads "CCBFile" placeholders of embedded documents.
#pragma once

#include "CCBReader/CCBFile.h"
#include "CCBReader/CCNodeLoader.h"

namespace tarra::extension {

// Looked up by class name in the loader library; readNodeGraph later swaps each placeholder for
// the node it holds.
class CCBFileLoader : public CCNodeLoader {
public:
    // Returns an autoreleased loader that the caller must retain.
    static CCBFileLoader* loader();

protected:
    CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader) override;
    void onHandlePropTypeCCBFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                 CCNode* pCCBFileNode, CCBReader* pCCBReader) override;
};

}  // namespace tarra::extension
