/*
 * Builds pieces of the menu screens: wraps a layer in a scene, lays a window-filling sand
 * backdrop, and adds image buttons sized by its scale.
 */
#include "SceneLayout.h"

#include <algorithm>

#include "SpriteButton.h"
#include "director/CCDirector.h"
#include "renderer/CCTextureCache.h"
#include "scene/CCLayer.h"
#include "scene/CCScene.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace tarravel {

CCScene* SceneWithLayer(CCNode* layer) {
    if (!layer) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(layer);
    return scene;
}

float AddSandBackground(CCLayer* layer) {
    CCSprite* sand = CCSprite::createWithSpriteFrameName("sand.png");
    if (!sand) return 1.0f;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCSize size = sand->getContentSize();
    // The larger ratio covers both sides. A 1024×512 frame in a 1136×640 window takes max(1.11,
    // 1.25) = 1.25, which crops the width on the right.
    float scale = std::max(win.width / size.width, win.height / size.height);
    sand->setAnchorPoint(CCPoint(0, 0));
    sand->setPosition(CCPoint(0, 0));
    sand->setScale(scale);
    layer->addChild(sand, 2);
    return scale;
}

SpriteButton* AddLevelButton(CCLayer* layer, const char* image, SEL_MenuHandler selector, float scale,
                             const CCPoint& position) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(image);
    // The base scale is the pressed size, and setScale then shows the button larger: S 1.25 gives
    // a base of 0.5625 and a shown scale of 0.625.
    SpriteButton* button = SpriteButton::create(texture, layer, selector, scale * 0.9f / 2);
    button->setPosition(position);
    button->setScale(scale / 2);
    layer->addChild(button, 2);
    return button;
}

}  // namespace tarravel
