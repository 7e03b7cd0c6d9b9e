/*
 * Creates plain sprites for the builder-file reader and applies the properties that belong to a
 * sprite rather than to any node. Each property handler casts the node to CCSprite, compares the
 * property name with one fixed string, and sets that sprite property when it matches. Any other
 * name goes to the CCNodeLoader handler for the same property type, so node-level properties such
 * as position still reach the base loader.
 */
#include "CCBReader/CCSpriteLoader.h"

#include <cstring>

namespace tarra::extension {

// Returned autoreleased, so whoever registers the loader must retain it to keep it past the
// current autorelease pass.
CCSpriteLoader* CCSpriteLoader::loader() {
    auto* loader = new CCSpriteLoader();
    loader->autorelease();
    return loader;
}

// The parent and reader are ignored; every node this loader builds is a fresh, empty CCSprite,
// which is what lets the handlers below cast it without a check.
CCNode* CCSpriteLoader::createCCNode(CCNode*, CCBReader*) { return CCSprite::create(); }

void CCSpriteLoader::onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                 CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader) {
    auto* node = static_cast<CCSprite*>(pNode);
    if (std::strcmp(pPropertyName, "displayFrame") == 0) {
        // A null frame leaves the sprite's current frame in place instead of clearing it.
        if (pCCSpriteFrame) node->setDisplayFrame(pCCSpriteFrame);
    } else {
        // An unmatched name of this type is handed to the node loader, which knows the generic
        // properties.
        CCNodeLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame, pCCBReader);
    }
}

void CCSpriteLoader::onHandlePropTypeFlip(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                          bool* pFlip, CCBReader* pCCBReader) {
    auto* node = static_cast<CCSprite*>(pNode);
    if (std::strcmp(pPropertyName, "flip") == 0) {
        // pFlip must point to at least two bools: element 0 is the horizontal flip and element 1
        // the vertical one.
        node->setFlipX(pFlip[0]);
        node->setFlipY(pFlip[1]);
    } else {
        CCNodeLoader::onHandlePropTypeFlip(pNode, pParent, pPropertyName, pFlip, pCCBReader);
    }
}

void CCSpriteLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                            ccColor3B pCCColor3B, CCBReader* pCCBReader) {
    auto* node = static_cast<CCSprite*>(pNode);
    if (std::strcmp(pPropertyName, "color") == 0) {
        node->setColor(pCCColor3B);
    } else {
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCSpriteLoader::onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                          unsigned char pByte, CCBReader* pCCBReader) {
    auto* node = static_cast<CCSprite*>(pNode);
    if (std::strcmp(pPropertyName, "opacity") == 0) {
        // The byte is used directly as opacity, from 0 (transparent) to 255 (opaque).
        node->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCSpriteLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                               ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) {
    auto* node = static_cast<CCSprite*>(pNode);
    if (std::strcmp(pPropertyName, "blendFunc") == 0) {
        node->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

}  // namespace tarra::extension
