/*
 * Builds CCControlButton nodes for the scene reader and applies the button-specific properties it
 * receives. Each handler casts the node, compares the property name with strcmp and, on a match,
 * calls one setter. Any unmatched name goes to CCControlLoader, which falls back to CCNodeLoader,
 * so a name is consumed by the most derived loader that knows it. The numbered names store a value
 * per control state, so one button can carry up to three titles, fonts, sizes, colours and
 * backgrounds.
 */
#include "CCBReader/CCControlButtonLoader.h"

#include <cstring>

#include "base/CCString.h"

namespace tarra::extension {

// Hands back a new loader that has already been passed to autorelease(), so a caller that keeps it
// must hold its own reference.
CCControlButtonLoader* CCControlButtonLoader::loader() {
    auto* loader = new CCControlButtonLoader();
    loader->autorelease();
    return loader;
}

// Parent and reader are ignored; every button starts from CCControlButton::create() and gets its
// look only through the property handlers below.
CCNode* CCControlButtonLoader::createCCNode(CCNode*, CCBReader*) { return CCControlButton::create(); }

// Only zoomOnTouchDown is claimed here; enabled, selected and every other name go up the chain.
// pNode must really be a CCControlButton, because static_cast does not check.
void CCControlButtonLoader::onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                 bool pCheck, CCBReader* pCCBReader) {
    auto* node = static_cast<CCControlButton*>(pNode);
    if (std::strcmp(pPropertyName, "zoomOnTouchDown") == 0) {
        node->setZoomOnTouchDown(pCheck);
    } else {
        CCControlLoader::onHandlePropTypeBool(pNode, pParent, pPropertyName, pCheck, pCCBReader);
    }
}

// The digit after the bar picks the state: title|1 sets the normal title, title|2 the highlighted
// one and title|3 the disabled one. The C string is boxed with CCString::create first because
// setTitleForState takes that object rather than raw text.
void CCControlButtonLoader::onHandlePropTypeString(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                   const char* pString, CCBReader* pCCBReader) {
    auto* node = static_cast<CCControlButton*>(pNode);
    if (std::strcmp(pPropertyName, "title|1") == 0) {
        node->setTitleForState(CCString::create(pString), CCControlStateNormal);
    } else if (std::strcmp(pPropertyName, "title|2") == 0) {
        node->setTitleForState(CCString::create(pString), CCControlStateHighlighted);
    } else if (std::strcmp(pPropertyName, "title|3") == 0) {
        node->setTitleForState(CCString::create(pString), CCControlStateDisabled);
    } else {
        CCControlLoader::onHandlePropTypeString(pNode, pParent, pPropertyName, pString, pCCBReader);
    }
}

// Uses the same digit-to-state mapping as the titles; the font name is passed on as a plain C
// string.
void CCControlButtonLoader::onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                    const char* pFontTTF, CCBReader* pCCBReader) {
    auto* node = static_cast<CCControlButton*>(pNode);
    if (std::strcmp(pPropertyName, "titleTTF|1") == 0) {
        node->setTitleTTFForState(pFontTTF, CCControlStateNormal);
    } else if (std::strcmp(pPropertyName, "titleTTF|2") == 0) {
        node->setTitleTTFForState(pFontTTF, CCControlStateHighlighted);
    } else if (std::strcmp(pPropertyName, "titleTTF|3") == 0) {
        node->setTitleTTFForState(pFontTTF, CCControlStateDisabled);
    } else {
        CCControlLoader::onHandlePropTypeFontTTF(pNode, pParent, pPropertyName, pFontTTF, pCCBReader);
    }
}

// titleTTFSize|N sets the title font size for state N; any other float-scale name reaches
// CCControlLoader.
void CCControlButtonLoader::onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent,
                                                       const char* pPropertyName, float pFloatScale,
                                                       CCBReader* pCCBReader) {
    auto* node = static_cast<CCControlButton*>(pNode);
    if (std::strcmp(pPropertyName, "titleTTFSize|1") == 0) {
        node->setTitleTTFSizeForState(pFloatScale, CCControlStateNormal);
    } else if (std::strcmp(pPropertyName, "titleTTFSize|2") == 0) {
        node->setTitleTTFSizeForState(pFloatScale, CCControlStateHighlighted);
    } else if (std::strcmp(pPropertyName, "titleTTFSize|3") == 0) {
        node->setTitleTTFSizeForState(pFloatScale, CCControlStateDisabled);
    } else {
        CCControlLoader::onHandlePropTypeFloatScale(pNode, pParent, pPropertyName, pFloatScale, pCCBReader);
    }
}

// labelAnchorPoint is one value shared by all states, unlike the numbered title properties.
void CCControlButtonLoader::onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                  CCPoint pPoint, CCBReader* pCCBReader) {
    auto* node = static_cast<CCControlButton*>(pNode);
    if (std::strcmp(pPropertyName, "labelAnchorPoint") == 0) {
        node->setLabelAnchorPoint(pPoint);
    } else {
        CCControlLoader::onHandlePropTypePoint(pNode, pParent, pPropertyName, pPoint, pCCBReader);
    }
}

// The match is exact and case-sensitive, so the name must appear in the document exactly as
// written here.
void CCControlButtonLoader::onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                 CCSize pSize, CCBReader* pCCBReader) {
    auto* node = static_cast<CCControlButton*>(pNode);
    if (std::strcmp(pPropertyName, "preferedSize") == 0) {
        node->setPreferredSize(pSize);
    } else {
        CCControlLoader::onHandlePropTypeSize(pNode, pParent, pPropertyName, pSize, pCCBReader);
    }
}

// A null frame is dropped silently. The name still counts as handled, so it does not reach the
// base loader, and any background already set for that state stays in place.
void CCControlButtonLoader::onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent,
                                                        const char* pPropertyName,
                                                        CCSpriteFrame* pCCSpriteFrame,
                                                        CCBReader* pCCBReader) {
    auto* node = static_cast<CCControlButton*>(pNode);
    if (std::strcmp(pPropertyName, "backgroundSpriteFrame|1") == 0) {
        if (pCCSpriteFrame) node->setBackgroundSpriteFrameForState(pCCSpriteFrame, CCControlStateNormal);
    } else if (std::strcmp(pPropertyName, "backgroundSpriteFrame|2") == 0) {
        if (pCCSpriteFrame) node->setBackgroundSpriteFrameForState(pCCSpriteFrame, CCControlStateHighlighted);
    } else if (std::strcmp(pPropertyName, "backgroundSpriteFrame|3") == 0) {
        if (pCCSpriteFrame) node->setBackgroundSpriteFrameForState(pCCSpriteFrame, CCControlStateDisabled);
    } else {
        CCControlLoader::onHandlePropTypeSpriteFrame(pNode, pParent, pPropertyName, pCCSpriteFrame,
                                                     pCCBReader);
    }
}

// titleColor|N tints the title for state N; the colour is received by value.
void CCControlButtonLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                   ccColor3B pCCColor3B, CCBReader* pCCBReader) {
    auto* node = static_cast<CCControlButton*>(pNode);
    if (std::strcmp(pPropertyName, "titleColor|1") == 0) {
        node->setTitleColorForState(pCCColor3B, CCControlStateNormal);
    } else if (std::strcmp(pPropertyName, "titleColor|2") == 0) {
        node->setTitleColorForState(pCCColor3B, CCControlStateHighlighted);
    } else if (std::strcmp(pPropertyName, "titleColor|3") == 0) {
        node->setTitleColorForState(pCCColor3B, CCControlStateDisabled);
    } else {
        CCControlLoader::onHandlePropTypeColor3(pNode, pParent, pPropertyName, pCCColor3B, pCCBReader);
    }
}

}  // namespace tarra::extension
