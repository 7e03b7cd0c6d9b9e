// A layer showing a window onto a larger container node: one-touch dragging with deceleration and
// bounce-back, two-touch pinch zoom, and drawing clipped to the view rectangle by the scissor test.
#pragma once

#include <map>

#include "actions/CCActionTween.h"
#include "scene/CCLayer.h"

namespace tarra {
class CCArray;
}

namespace tarra::extension {

// relocateContainer clamps no axis for None, while dragging treats None like Both.
enum CCScrollViewDirection {
    kCCScrollViewDirectionNone = -1,
    kCCScrollViewDirectionHorizontal = 0,
    kCCScrollViewDirectionVertical,
    kCCScrollViewDirectionBoth
};

class CCScrollView;

// scrollViewDidScroll comes after each non-animated offset change and on each frame of an animated
// scroll; scrollViewDidZoom comes after each zoom change.
class CCScrollViewDelegate {
public:
    virtual ~CCScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(CCScrollView* view) = 0;
    virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

// The tween delegate receives the steps of animated zooms.
class CCScrollView : public CCLayer, public CCActionTweenDelegate {
public:
    CCScrollView();
    ~CCScrollView() override;

    bool init() override;
    static CCScrollView* create(CCSize size, CCNode* container = nullptr);
    static CCScrollView* create();
    bool initWithViewSize(CCSize size, CCNode* container = nullptr);

    // The offset is the container's position; without bounce it stays between minContainerOffset
    // and maxContainerOffset.
    void setContentOffset(CCPoint offset, bool animated = false);
    CCPoint getContentOffset();
    void setContentOffsetInDuration(CCPoint offset, float dt);

    void setZoomScale(float s);
    void setZoomScale(float s, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float s, float dt);

    CCPoint minContainerOffset();
    CCPoint maxContainerOffset();
    bool isNodeVisible(CCNode* node);
    void pause(CCObject* sender);
    void resume(CCObject* sender);

    bool isDragging() { return m_bDragging; }
    bool isTouchMoved() { return m_bTouchMoved; }
    bool isBounceable() { return m_bBounceable; }
    void setBounceable(bool bounceable) { m_bBounceable = bounceable; }
    CCSize getViewSize() { return m_tViewSize; }
    void setViewSize(CCSize size);
    CCNode* getContainer() { return m_pContainer; }
    void setContainer(CCNode* container);
    CCScrollViewDirection getDirection() { return m_eDirection; }
    virtual void setDirection(CCScrollViewDirection direction) { m_eDirection = direction; }
    CCScrollViewDelegate* getDelegate() { return m_pDelegate; }
    void setDelegate(CCScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    bool isClippingToBounds() { return m_bClippingToBounds; }
    void setClippingToBounds(bool clipping) { m_bClippingToBounds = clipping; }
    CCPoint getMinInset() const { return m_fMinInset; }
    CCPoint getMaxInset() const { return m_fMaxInset; }

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // Content size means the container's size.
    void setContentSize(const CCSize& size) override;
    const CCSize& getContentSize() override;
    // Only setContentSize calls this, so the bounce limits do not follow later view size or zoom
    // changes.
    void updateInset();

    void visit() override;
    using CCLayer::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child) override;
    void setTouchEnabled(bool enabled) override;
    void registerWithTouchDispatcher() override;

    void updateTweenAction(float value, const char* key) override;

    using CCLayer::registerScriptHandler;
    using CCLayer::unregisterScriptHandler;
    // Keeps one handler id per script handler type.
    void registerScriptHandler(int handler, int scriptHandlerType);
    void unregisterScriptHandler(int scriptHandlerType);
    int getScriptHandler(int scriptHandlerType);

    CCRect getViewRect();
    // Brings the container back inside the allowed offsets.
    void relocateContainer(bool animated);

protected:
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(CCNode* node);
    void beforeDraw();
    void afterDraw();

    CCScrollViewDelegate* m_pDelegate = nullptr;
    CCScrollViewDirection m_eDirection = kCCScrollViewDirectionBoth;
    bool m_bDragging = false;
    CCNode* m_pContainer = nullptr;
    bool m_bTouchMoved = false;
    // Bounce limits from updateInset; deceleration stops once the container passes them.
    CCPoint m_fMaxInset;
    CCPoint m_fMinInset;
    bool m_bBounceable = false;
    bool m_bClippingToBounds = false;
    // Last drag step, then the per-frame deceleration step.
    CCPoint m_tScrollDistance;
    // Last touch in view space, or the pinch midpoint.
    CCPoint m_tTouchPoint;
    // Finger distance in container space at pinch start; 0 means no pinch.
    float m_fTouchLength = 0;
    // Owned; released in the destructor.
    CCArray* m_pTouches = nullptr;
    CCSize m_tViewSize;
    // Zoom clamp range; init sets both to 1.
    float m_fMinScale = 0;
    float m_fMaxScale = 0;
    CCRect m_tParentScissorRect;
    // True when beforeDraw saved an enclosing scissor for afterDraw to restore.
    bool m_bScissorRestored = false;
    std::map<int, int> m_mapScriptHandler;
};

}  // namespace tarra::extension
