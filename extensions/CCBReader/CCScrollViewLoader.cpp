/*
 * Builds scroll-view nodes for the reader and maps editor properties onto them by name, sending
 * any unmatched name to the base CCNodeLoader handler of the same type. The editor's contentSize
 * becomes the view size, and a nested file named container becomes the scrolled content, after
 * which the view's insets are updated.
 */
#include "CCBReader/CCScrollViewLoader.h"

#include <cstring>

namespace tarra::extension {

CCScrollViewLoader* CCScrollViewLoader::loader() {
    auto* loader = new CCScrollViewLoader();
    loader->autorelease();
    return loader;
}

// Parent and reader are unused; the view is configured entirely by the handlers below.
CCNode* CCScrollViewLoader::createCCNode(CCNode*, CCBReader*) { return CCScrollView::create(); }

void CCScrollViewLoader::onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                              CCSize pSize, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScrollView*>(pNode);
    if (std::strcmp(pPropertyName, "contentSize") == 0) {
        // Sets the visible window, not the node's content size; the container's own size comes
        // from the nested file.
        node->setViewSize(pSize);
    } else {
        CCNodeLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

void CCScrollViewLoader::onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                              bool pCheck, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScrollView*>(pNode);
    if (std::strcmp(pPropertyName, "clipsToBounds") == 0) {
        // clipsToBounds and bounces map onto the view's clipping and bounce switches.
        node->setClippingToBounds(pCheck);
    } else if (std::strcmp(pPropertyName, "bounces") == 0) {
        node->setBounceable(pCheck);
    } else {
        CCNodeLoader::onHandlePropTypeBool(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

void CCScrollViewLoader::onHandlePropTypeCCBFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                 CCNode* pCCBFileNode, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScrollView*>(pNode);
    if (std::strcmp(pPropertyName, "container") == 0) {
        // updateInset must follow setContainer so that it works from the new container rather than
        // the previous one.
        node->setContainer(pCCBFileNode);
        node->updateInset();
    } else {
        CCNodeLoader::onHandlePropTypeCCBFile(pNode, pParent, pPropertyName, pCCBFileNode, pCCBReader);
    }
}

void CCScrollViewLoader::onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                               float pFloat, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScrollView*>(pNode);
    if (std::strcmp(pPropertyName, "scale") == 0) {
        // A scale float is applied with the node's own setScale instead of the base handler.
        node->setScale(pFloat);
    } else {
        CCNodeLoader::onHandlePropTypeFloat(pNode, pParent, pPropertyName, pFloat, pCCBReader);
    }
}

void CCScrollViewLoader::onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent,
                                                        const char* pPropertyName, int pIntegerLabeled,
                                                        CCBReader* pCCBReader) {
    auto* node = static_cast<CCScrollView*>(pNode);
    if (std::strcmp(pPropertyName, "direction") == 0) {
        // The labeled int is cast straight to CCScrollViewDirection, so it must hold one of that
        // enum's values.
        node->setDirection(static_cast<CCScrollViewDirection>(pIntegerLabeled));
    } else {
        CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, pPropertyName, pIntegerLabeled,
                                                     pCCBReader);
    }
}

}  // namespace tarra::extension
