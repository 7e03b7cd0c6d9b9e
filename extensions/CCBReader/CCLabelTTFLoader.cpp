/*
 * Creates CCLabelTTF nodes and maps the document's label properties onto the label's setters. Each
 * handler is chosen by property type: it casts the node to CCLabelTTF, checks for an exact name,
 * calls one setter, and otherwise hands off to CCNodeLoader. Font name, font size, alignment and
 * dimensions are separate properties, so the label is configured piece by piece as the reader
 * delivers them rather than in one construction call.
 */
#include "CCBReader/CCLabelTTFLoader.h"

#include <cstring>

namespace tarra::extension {

// Returns a new loader marked for autorelease.
CCLabelTTFLoader* CCLabelTTFLoader::loader() {
    auto* loader = new CCLabelTTFLoader();
    loader->autorelease();
    return loader;
}

// The label comes from create() with no arguments; font, size and text arrive later through the
// handlers below.
CCNode* CCLabelTTFLoader::createCCNode(CCNode*, CCBReader*) { return CCLabelTTF::create(); }

// Only the exact name color is consumed here.
void CCLabelTTFLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                              ccColor3B pCCColor3B, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelTTF*>(pNode);
    if (std::strcmp(pPropertyName, "color") == 0) {
        node->setColor(pCCColor3B);
    } else {
        CCNodeLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

// Opacity is a byte, so its value is bounded to 0..255 by the type.
void CCLabelTTFLoader::onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                            unsigned char pByte, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelTTF*>(pNode);
    if (std::strcmp(pPropertyName, "opacity") == 0) {
        node->setOpacity(pByte);
    } else {
        CCNodeLoader::onHandlePropTypeByte(pNode, pParent, pPropertyName, pByte, pCCBReader);
    }
}

// blendFunc is applied as the whole ccBlendFunc value received.
void CCLabelTTFLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                 ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelTTF*>(pNode);
    if (std::strcmp(pPropertyName, "blendFunc") == 0) {
        node->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

// The font name comes in as a FontTTF-typed property, the same type the button loader uses for its
// titleTTF names.
void CCLabelTTFLoader::onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                               const char* pFontTTF, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelTTF*>(pNode);
    if (std::strcmp(pPropertyName, "fontName") == 0) {
        node->setFontName(pFontTTF);
    } else {
        CCNodeLoader::onHandlePropTypeFontTTF(pNode, pParent, pPropertyName, pFontTTF, pCCBReader);
    }
}

// string is the label text; other text-typed names reach CCNodeLoader.
void CCLabelTTFLoader::onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                            const char* pText, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelTTF*>(pNode);
    if (std::strcmp(pPropertyName, "string") == 0) {
        node->setString(pText);
    } else {
        CCNodeLoader::onHandlePropTypeText(pNode, pParent, pPropertyName, pText, pCCBReader);
    }
}

// fontSize is a float-scale property; the value is applied exactly as the handler receives it.
void CCLabelTTFLoader::onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                  float pFloatScale, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelTTF*>(pNode);
    if (std::strcmp(pPropertyName, "fontSize") == 0) {
        node->setFontSize(pFloatScale);
    } else {
        CCNodeLoader::onHandlePropTypeFloatScale(pNode, pParent, pPropertyName, pFloatScale, pCCBReader);
    }
}

// The integer is cast straight to the alignment enum with no range check. It must therefore
// already be a valid enumerator of CCTextAlignment or CCVerticalTextAlignment respectively.
void CCLabelTTFLoader::onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent,
                                                      const char* pPropertyName, int pIntegerLabeled,
                                                      CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelTTF*>(pNode);
    if (std::strcmp(pPropertyName, "horizontalAlignment") == 0) {
        node->setHorizontalAlignment(static_cast<CCTextAlignment>(pIntegerLabeled));
    } else if (std::strcmp(pPropertyName, "verticalAlignment") == 0) {
        node->setVerticalAlignment(static_cast<CCVerticalTextAlignment>(pIntegerLabeled));
    } else {
        CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, pPropertyName, pIntegerLabeled,
                                                     pCCBReader);
    }
}

// dimensions is the only size property the label claims; every other size name falls through to
// CCNodeLoader.
void CCLabelTTFLoader::onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                            CCSize pSize, CCBReader* pCCBReader) {
    auto* node = static_cast<CCLabelTTF*>(pNode);
    if (std::strcmp(pPropertyName, "dimensions") == 0) {
        node->setDimensions(pSize);
    } else {
        CCNodeLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

}  // namespace tarra::extension
