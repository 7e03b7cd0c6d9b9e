/*
 * Creates CCLabelBMFont nodes and applies their label properties. Each handler matches one exact
 * name and passes any other straight to CCNodeLoader, with no intermediate loader in between.
 */
#include "CCBReader/CCLabelBMFontLoader.h"

#include <cstring>

namespace tarra::extension {

// Returns a new loader after autorelease(), leaving ownership to whoever retains it.
CCLabelBMFontLoader* CCLabelBMFontLoader::loader() {
    auto* loader = new CCLabelBMFontLoader();
    loader->autorelease();
    return loader;
}

// The label comes from CCLabelBMFont::create() with no arguments; its font file and text are set
// later through the fntFile and string properties.
CCNode* CCLabelBMFontLoader::createCCNode(CCNode*, CCBReader*) { return CCLabelBMFont::create(); }

void CCLabelBMFontLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                 ccColor3B pCCColor3B, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelBMFont*>(pNode);
    // Only the exact name color is consumed; any other colour property reaches CCNodeLoader
    // unchanged.
    if (std::strcmp(pPropertyName, "color") == 0) {
        node->setColor(pCCColor3B);
    } else {
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

// opacity is a byte, so its value is already within 0 to 255.
void CCLabelBMFontLoader::onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                               unsigned char pByte, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelBMFont*>(pNode);
    if (std::strcmp(pPropertyName, "opacity") == 0) {
        node->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

void CCLabelBMFontLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                    ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelBMFont*>(pNode);
    if (std::strcmp(pPropertyName, "blendFunc") == 0) {
        node->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

// The path is handed to setFntFile as given; no lookup or existence check happens here.
void CCLabelBMFontLoader::onHandlePropTypeFntFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                  const char* pFntFile, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelBMFont*>(pNode);
    if (std::strcmp(pPropertyName, "fntFile") == 0) {
        node->setFntFile(pFntFile);
    } else {
        CCNodeLoader::onHandlePropTypeFntFile(pNode, pParent, pPropertyName, pFntFile, pCCBReader);
    }
}

// The text arrives as a text-typed property rather than a plain string, and is matched under the
// name string.
void CCLabelBMFontLoader::onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                               const char* pText, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelBMFont*>(pNode);
    if (std::strcmp(pPropertyName, "string") == 0) {
        node->setString(pText);
    } else {
        CCNodeLoader::onHandlePropTypeText(pNode, pParent, pPropertyName, pText, pCCBReader);
    }
}

}  // namespace tarra::extension
