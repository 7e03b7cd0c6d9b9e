// The interfaces of touch handlers: a targeted delegate takes one touch at a time and claims it
// in ccTouchBegan; a standard delegate receives the whole set of touches of each phase. Every
// delegate must also be a CCObject: the dispatcher retains it through that side.
#pragma once

namespace tarra {

class CCTouch;
class CCEvent;
class CCSet;

class CCTouchDelegate {
public:
    CCTouchDelegate() = default;
    virtual ~CCTouchDelegate() = default;

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event) {
        (void)touch;
        (void)event;
        return false;
    }
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event) {
        (void)touch;
        (void)event;
    }
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event) {
        (void)touch;
        (void)event;
    }
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event) {
        (void)touch;
        (void)event;
    }

    virtual void ccTouchesBegan(CCSet* touches, CCEvent* event) {
        (void)touches;
        (void)event;
    }
    virtual void ccTouchesMoved(CCSet* touches, CCEvent* event) {
        (void)touches;
        (void)event;
    }
    virtual void ccTouchesEnded(CCSet* touches, CCEvent* event) {
        (void)touches;
        (void)event;
    }
    virtual void ccTouchesCancelled(CCSet* touches, CCEvent* event) {
        (void)touches;
        (void)event;
    }
};

// One-touch-at-a-time form; the defaults refuse every touch.
class CCTargetedTouchDelegate : public CCTouchDelegate {
public:
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override {
        (void)touch;
        (void)event;
        return false;
    }
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override {
        (void)touch;
        (void)event;
    }
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override {
        (void)touch;
        (void)event;
    }
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override {
        (void)touch;
        (void)event;
    }
};

}  // namespace tarra
