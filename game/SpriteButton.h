// The game's image button: a sprite of a whole texture that, while it is in the running scene,
// claims a touch beginning on it (without swallowing it) and calls its target's selector when
// that touch ends, wherever it ends. Its scale animations keep it at its base scale.
#pragma once

#include "director/CCTouchDelegateProtocol.h"
#include "menus/CCMenuItem.h"
#include "sprites/CCSprite.h"

namespace tarravel {

class SpriteButton : public tarra::CCSprite, public tarra::CCTargetedTouchDelegate {
public:
    enum State { kPressed = 0, kReady = 1, kDisabled = 2 };
    static constexpr int kScaleActionTag = 100;

    static SpriteButton* create(tarra::CCTexture2D* texture, tarra::CCObject* target,
                                tarra::SEL_MenuHandler selector, float scale = 1.0f);
    ~SpriteButton() override;

    using tarra::CCSprite::init;
    bool init(tarra::CCTexture2D* texture, tarra::CCObject* target, tarra::SEL_MenuHandler selector,
              float scale);
    void setEnabled(bool enabled);
    tarra::CCRect rect();
    bool containsTouch(tarra::CCTouch* touch);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(tarra::CCTouch* touch, tarra::CCEvent* event) override;
    void ccTouchMoved(tarra::CCTouch* touch, tarra::CCEvent* event) override;
    void ccTouchEnded(tarra::CCTouch* touch, tarra::CCEvent* event) override;
    void ccTouchCancelled(tarra::CCTouch* touch, tarra::CCEvent* event) override;

    virtual void retainSelf() { retain(); }
    virtual void releaseSelf() { release(); }
    virtual tarra::CCSprite* getSprite() { return sprite; }
    virtual void setSprite(tarra::CCSprite* sprite);

    int getState() const { return state; }
    float getBaseScale() const { return baseScale; }

private:
    void ScaleTo(float scale);

    int state = kPressed;
    float baseScale = 1.0f;
    tarra::CCSprite* sprite = nullptr;
    tarra::CCObject* target = nullptr;
    tarra::SEL_MenuHandler selector = nullptr;
};

}  // namespace tarravel
