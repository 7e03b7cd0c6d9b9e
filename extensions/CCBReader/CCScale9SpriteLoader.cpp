/*
 * Builds nine-slice sprite nodes for the reader and routes the editor's properties to them by
 * name, leaving every unmatched name to the base CCNodeLoader handlers. The sprite frame, color,
 * opacity, preferred size and the four insets are set directly on the node. blendFunc and
 * contentSize are caught and dropped, so the base handlers never apply them.
 */
#include "CCBReader/CCScale9SpriteLoader.h"

#include <cstring>

namespace tarra::extension {

CCScale9SpriteLoader* CCScale9SpriteLoader::loader() {
    auto* loader = new CCScale9SpriteLoader();
    loader->autorelease();
    return loader;
}

// Starts from an empty nine-slice sprite; its frame and insets arrive later through the handlers.
CCNode* CCScale9SpriteLoader::createCCNode(CCNode*, CCBReader*) { return CCScale9Sprite::create(); }

void CCScale9SpriteLoader::onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent,
                                                       const char* pPropertyName,
                                                       CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScale9Sprite*>(pNode);
    if (std::strcmp(pPropertyName, "spriteFrame") == 0) {
        // A null frame is skipped, leaving the sprite's current frame in place.
        if (pCCSpriteFrame) node->setSpriteFrame(pCCSpriteFrame);
    } else {
        CCNodeLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                  ccColor3B pCCColor3B, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScale9Sprite*>(pNode);
    if (std::strcmp(pPropertyName, "color") == 0) {
        // Color goes to the nine-slice sprite's own setter rather than through the base handler.
        node->setColor(pCCColor3B);
    } else {
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                unsigned char pByte, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScale9Sprite*>(pNode);
    if (std::strcmp(pPropertyName, "opacity") == 0) {
        // Opacity is taken as a byte, 0 to 255, and set on the node directly.
        node->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent,
                                                     const char* pPropertyName, ccBlendFunc pCCBlendFunc,
                                                     CCBReader* pCCBReader) {
    // The nine-slice sprite has no blend function of its own: accepted and ignored.
    if (std::strcmp(pPropertyName, "blendFunc") != 0) {
        // Any other blend-function name still goes to the base handler.
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                CCSize pSize, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScale9Sprite*>(pNode);
    // The empty branch stops contentSize from reaching the base handler, so the node is never
    // resized by it; the size comes from the "preferedSize" name, matched exactly as spelled here.
    if (std::strcmp(pPropertyName, "contentSize") == 0) {
    } else if (std::strcmp(pPropertyName, "preferedSize") == 0) {
        node->setPreferredSize(pSize);
    } else {
        CCNodeLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

void CCScale9SpriteLoader::onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                 float pFloat, CCBReader* pCCBReader) {
    auto* node = static_cast<CCScale9Sprite*>(pNode);
    // The four insets arrive as separate float properties and each call sets one side; names
    // outside these four go to the base handler.
    if (std::strcmp(pPropertyName, "insetLeft") == 0) {
        node->setInsetLeft(pFloat);
    } else if (std::strcmp(pPropertyName, "insetTop") == 0) {
        node->setInsetTop(pFloat);
    } else if (std::strcmp(pPropertyName, "insetRight") == 0) {
        node->setInsetRight(pFloat);
    } else if (std::strcmp(pPropertyName, "insetBottom") == 0) {
        node->setInsetBottom(pFloat);
    } else {
        CCNodeLoader::onHandlePropTypeFloat(pNode, pParent, pPropertyName, pFloat, pCCBReader);
    }
}

}  // namespace tarra::extension
