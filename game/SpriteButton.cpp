/*
 * An image button on the targeted touch dispatcher. onEnter registers it and onExit removes it.
 * The touch callbacks move its state between ready and pressed, and each scale change runs as one
 * tagged 0.05 s action.
 */
#include "SpriteButton.h"

#include "actions/CCScaleTo.h"
#include "base/ccMacros.h"
#include "director/CCDirector.h"
#include "director/CCTouch.h"
#include "director/CCTouchDispatcher.h"
#include "renderer/CCTexture2D.h"

using namespace tarra;

namespace tarravel {

SpriteButton* SpriteButton::create(CCTexture2D* texture, CCObject* target, SEL_MenuHandler selector,
                                   float scale) {
    auto* button = new SpriteButton();
    button->baseScale = scale;
    if (!button->init(texture, target, selector, scale)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

SpriteButton::~SpriteButton() { CC_SAFE_RELEASE(sprite); }

bool SpriteButton::init(CCTexture2D* texture, CCObject* newTarget, SEL_MenuHandler newSelector, float scale) {
    if (scale != 1.0f) setScale(scale);
    if (texture) {
        setContentSize(texture->getContentSize());
        // The state becomes ready only once the texture initialises the sprite; otherwise it keeps
        // its initial pressed value and ccTouchBegan refuses every touch.
        if (initWithTexture(texture)) state = kReady;
    }
    target = newTarget;
    selector = newSelector;
    return true;
}

void SpriteButton::setEnabled(bool enabled) { state = enabled ? kReady : kDisabled; }

CCRect SpriteButton::rect() {
    const CCSize& size = getContentSize();
    return CCRect(-size.width / 2, -size.height / 2, size.width, size.height);
}

bool SpriteButton::containsTouch(CCTouch* touch) {
    return rect().containsPoint(convertTouchToNodeSpaceAR(touch));
}

void SpriteButton::onEnter() {
    // Priority 0 and no swallowing, so other handlers still see touches that begin on the button.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
    CCSprite::onEnter();
}

void SpriteButton::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCSprite::onExit();
}

void SpriteButton::ScaleTo(float scale) {
    // Stopping the tagged action first keeps two scale animations from running at once.
    stopActionByTag(kScaleActionTag);
    CCAction* action = CCScaleTo::create(0.05f, scale);
    action->setTag(kScaleActionTag);
    runAction(action);
}

bool SpriteButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // The rect is centred on the anchor point, because the touch is converted relative to it: a
    // 100×40 button takes x from -50 to 50 and y from -20 to 20.
    if (state != kReady || !containsTouch(touch)) return false;
    state = kPressed;
    ScaleTo(1.0f * baseScale);
    return true;
}

void SpriteButton::ccTouchMoved(CCTouch*, CCEvent*) {
    // Any movement of a claimed touch returns the button to ready; the end of the touch still
    // calls the selector.
    if (state != kPressed) return;
    CCAction* action = CCScaleTo::create(0.05f, 1.0f * baseScale);
    action->setTag(kScaleActionTag);
    runAction(action);
    state = kReady;
}

void SpriteButton::ccTouchEnded(CCTouch*, CCEvent*) {
    state = kReady;
    ScaleTo(baseScale);
    if (target && selector) (target->*selector)(this);
}

void SpriteButton::ccTouchCancelled(CCTouch*, CCEvent*) {}

void SpriteButton::setSprite(CCSprite* newSprite) {
    if (newSprite == sprite) return;
    CC_SAFE_RETAIN(newSprite);
    CC_SAFE_RELEASE(sprite);
    sprite = newSprite;
}

}  // namespace tarravel
