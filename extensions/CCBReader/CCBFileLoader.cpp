/*
 * Creates CCBFile placeholders and stores the node read for their "ccbFile" property in them;
 * every other embedded-document property goes to the base loader.
 */
#include "CCBReader/CCBFileLoader.h"

#include <cstring>

namespace tarra::extension {

CCBFileLoader* CCBFileLoader::loader() {
    auto* loader = new CCBFileLoader();
    loader->autorelease();
    return loader;
}

CCNode* CCBFileLoader::createCCNode(CCNode*, CCBReader*) { return CCBFile::create(); }

void CCBFileLoader::onHandlePropTypeCCBFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                            CCNode* pCCBFileNode, CCBReader* pCCBReader) {
    auto* node = static_cast<CCBFile*>(pNode);
    // The match is exact and case-sensitive, so a differently cased name falls through to the base
    // loader.
    if (std::strcmp(pPropertyName, "ccbFile") == 0) {
        node->setCCBFileNode(pCCBFileNode);
    } else {
        CCNodeLoader::onHandlePropTypeCCBFile(pNode, pParent, pPropertyName, pCCBFileNode, pCCBReader);
    }
}

}  // namespace tarra::extension
