/*
 * Turns file names or sprite frames into sprites and passes them to the sprite item's setters. The
 * rules on roles, parents, size and visibility therefore all come from those setters.
 */
#include "menus/CCMenuItemImage.h"

#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra {

namespace {

// A null name gives no node without calling the sprite factory at all.
CCNode* spriteFromFile(const char* fileName) { return fileName ? CCSprite::create(fileName) : nullptr; }

}  // namespace

// Goes through init, so the item starts with no images and no callback.
CCMenuItemImage* CCMenuItemImage::create() { return ccCreateInitialised<CCMenuItemImage>(); }

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage) {
    // The shorter overloads fill in a null disabled image, target and selector, and all of them
    // end in the five-argument create.
    return create(normalImage, selectedImage, nullptr, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage) {
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    return create(normalImage, selectedImage, nullptr, target, selector);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    return ccAutoreleaseIfInitialised(new CCMenuItemImage(), [&](CCMenuItemImage* item) {
        return item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector);
    });
}

bool CCMenuItemImage::init() { return initWithNormalImage(nullptr, nullptr, nullptr, nullptr, nullptr); }

bool CCMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, CCObject* target,
                                          SEL_MenuHandler selector) {
    // All three sprites are made before initialisation, and a role whose sprite is null is left
    // without an image.
    return initWithNormalSprite(spriteFromFile(normalImage), spriteFromFile(selectedImage),
                                spriteFromFile(disabledImage), target, selector);
}

void CCMenuItemImage::setNormalSpriteFrame(CCSpriteFrame* frame) {
    // Each call makes a new sprite. Replacing the normal image also resets the item's content size
    // to that sprite's size.
    if (frame) setNormalImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setSelectedSpriteFrame(CCSpriteFrame* frame) {
    if (frame) setSelectedImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setDisabledSpriteFrame(CCSpriteFrame* frame) {
    if (frame) setDisabledImage(CCSprite::createWithSpriteFrame(frame));
}

}  // namespace tarra
