/*
 * Holds the image helpers shared by widgets that may use either a plain or a nine-slice sprite:
 * making the renderer, loading a file or sprite frame into it with colour and opacity, and scaling
 * it to a size.
 */
#include "editor/UIImageRenderer.h"

#include "controls/CCScale9Sprite.h"
#include "sprites/CCSprite.h"

namespace tarra::extension::uiimage {

CCNode* createRenderer(bool scale9) {
    if (scale9) {
        return CCScale9Sprite::create();
    }
    return CCSprite::create();
}

void load(CCNode* renderer, bool scale9, const char* file, int type, const ccColor3B& color, GLubyte opacity,
          const CCRect& capInsets) {
    if (scale9) {
        // The cast assumes the renderer was made with the same scale9 flag.
        auto* nine = static_cast<CCScale9Sprite*>(renderer);
        // Any other type loads nothing, yet colour, opacity and insets are still applied.
        if (type == TEX_TYPE_LOCAL) {
            nine->initWithFile(file);
        } else if (type == TEX_TYPE_PLIST) {
            nine->initWithSpriteFrameName(file);
        }
        nine->setColor(color);
        nine->setOpacity(opacity);
        nine->setCapInsets(capInsets);
        return;
    }
    auto* sprite = static_cast<CCSprite*>(renderer);
    if (type == TEX_TYPE_LOCAL) {
        sprite->initWithFile(file);
    } else if (type == TEX_TYPE_PLIST) {
        sprite->initWithSpriteFrameName(file);
    }
    sprite->setColor(color);
    sprite->setOpacity(opacity);
}

void stretch(CCNode* node, const CCSize& contentSize, const CCSize& widgetSize) {
    // An empty image would divide by zero, so the scale resets to 1.
    if (contentSize.width <= 0.0f || contentSize.height <= 0.0f) {
        node->setScale(1.0f);
        return;
    }
    // For example, a 10x20 image stretched to 30x30 gets scale 3 on x and 1.5 on y.
    node->setScaleX(widgetSize.width / contentSize.width);
    node->setScaleY(widgetSize.height / contentSize.height);
}

}  // namespace tarra::extension::uiimage
