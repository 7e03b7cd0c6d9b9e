/*
 * Shows one of up to three image nodes (normal, selected and disabled), each one a child tagged by
 * its role. The setters go through replaceImage, which checks the parent, moves a node between
 * roles, adds or retags it and removes the old one with cleanup. After each change, visibility is
 * recomputed from the enabled flag, and selected and unselected then switch which image shows. The
 * normal image gives the item its content size.
 */
#include "menus/CCMenuItemSprite.h"

#include <initializer_list>

#include "platform/CCCommon.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// Child tags by role. A node moved between roles is retagged rather than added again.
enum { kNormalTag = 1, kSelectedTag = 2, kDisabledTag = 3 };

// A role with no image is skipped.
void setShown(CCNode* image, bool shown) {
    if (image) image->setVisible(shown);
}

}  // namespace

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite) {
    return create(normalSprite, selectedSprite, disabledSprite, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
    return create(normalSprite, selectedSprite, nullptr, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
    return ccAutoreleaseIfInitialised(new CCMenuItemSprite(), [&](CCMenuItemSprite* item) {
        return item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector);
    });
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                            CCNode* disabledSprite, CCObject* target,
                                            SEL_MenuHandler selector) {
    initWithTarget(target, selector);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Returns false without touching the slot when the image already has another parent, and callers
// then skip the visibility update.
bool CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image, int tag) {
    if (image) {
        if (image->getParent() && image->getParent() != this) {
            CCLog("CCMenuItemSprite: image already belongs to another node; ignored");
            return false;
        }
        // A node taken from another role of this item stays the same child under the new tag.
        for (CCNode** other : {&m_pNormalImage, &m_pSelectedImage, &m_pDisabledImage}) {
            // Other slots holding this node are cleared, so the node is neither held twice nor
            // removed below. Moving the selected image to the disabled role, for example, clears
            // the selected slot, retags the node 3 and removes the old disabled image.
            if (other != &slot && *other == image) *other = nullptr;
        }
        if (image->getParent() == this) {
            image->setTag(tag);
        } else {
            addChild(image, 0, tag);
        }
        image->setAnchorPoint(CCPointZero);
    }
    // The old node in this slot is removed with cleanup. It cannot be the new image, because every
    // setter returns early on equality.
    if (slot) removeChild(slot, true);
    slot = image;
    return true;
}

CCNode* CCMenuItemSprite::getNormalImage() { return m_pNormalImage; }

void CCMenuItemSprite::setNormalImage(CCNode* image) {
    if (image == m_pNormalImage) return;
    if (!replaceImage(m_pNormalImage, image, kNormalTag)) return;
    // An empty normal role gives the item a zero size.
    setContentSize(m_pNormalImage ? m_pNormalImage->getContentSize() : CCSizeZero);
    updateImagesVisibility();
}

CCNode* CCMenuItemSprite::getSelectedImage() { return m_pSelectedImage; }

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
    if (image == m_pNormalImage || image == m_pSelectedImage) return;
    if (replaceImage(m_pSelectedImage, image, kSelectedTag)) updateImagesVisibility();
}

CCNode* CCMenuItemSprite::getDisabledImage() { return m_pDisabledImage; }

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
    if (image == m_pNormalImage || image == m_pDisabledImage) return;
    if (replaceImage(m_pDisabledImage, image, kDisabledTag)) updateImagesVisibility();
}

void CCMenuItemSprite::updateImagesVisibility() {
    // The disabled image shows only when the item is disabled and has one; otherwise the normal
    // image shows, even while disabled.
    const bool showDisabled = !m_bEnabled && m_pDisabledImage;
    setShown(m_pNormalImage, !showDisabled);
    setShown(m_pSelectedImage, false);
    setShown(m_pDisabledImage, showDisabled);
}

void CCMenuItemSprite::selected() {
    // Unlike the label item, this does not check the enabled flag.
    CCMenuItem::selected();
    // Without a normal image, only the flag changes.
    if (!m_pNormalImage) return;
    setShown(m_pDisabledImage, false);
    // The normal image stays visible only when there is no selected image, so something is always
    // drawn.
    setShown(m_pNormalImage, !m_pSelectedImage);
    setShown(m_pSelectedImage, true);
}

void CCMenuItemSprite::unselected() {
    CCMenuItem::unselected();
    if (!m_pNormalImage) return;
    setShown(m_pNormalImage, true);
    setShown(m_pSelectedImage, false);
    setShown(m_pDisabledImage, false);
}

void CCMenuItemSprite::setEnabled(bool enabled) {
    // An unchanged state returns early, and visibility is not recomputed.
    if (enabled == m_bEnabled) return;
    CCMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace tarra
