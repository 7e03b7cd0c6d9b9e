/*
 * Implements the scroll view. Touches pass through ccTouchBegan, ccTouchMoved and ccTouchEnded,
 * which track them in m_pTouches: one touch drags the container by changing its position, which is
 * the content offset, and two touches pinch-zoom by scaling it. Releasing after a drag schedules
 * deaccelerateScrolling each frame, which shrinks m_tScrollDistance until it is small or the
 * container reaches its limits, then relocateContainer animates it back inside the min and max
 * offsets. visit wraps drawing in beforeDraw and afterDraw, which clip to the view rectangle and
 * then restore any enclosing scissor.
 */
#include "controls/CCScrollView.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "actions/CCCallFuncN.h"
#include "actions/CCMoveTo.h"
#include "actions/CCSequence.h"
#include "base/CCArray.h"
#include "base/CCPointExtension.h"
#include "base/ccMacros.h"
#include "director/CCDirector.h"
#include "director/CCTouch.h"
#include "director/CCTouchDispatcher.h"
#include "effects/CCGrid.h"
#include "math/GL/matrix.h"
#include "platform/CCCommon.h"
#include "platform/linux/CCEGLView.h"
#include "renderer/CCGL.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {
// Each deceleration frame multiplies the remaining per-frame step by this; a 20-point step falls
// to 1 point or less after about 59 frames.
constexpr float kScrollDeaccelRate = 0.95f;
// Deceleration stops once both step components are at most this many points.
constexpr float kScrollDeaccelDist = 1.0f;
// Fraction of the view size the container may pass its limits while bouncing; a 200-point-wide
// view allows 40 points on each side.
constexpr float kBoundsInset = 0.2f;
// Seconds used by animated offset and zoom changes.
constexpr float kAnimationDuration = 0.15f;
// A drag starts only once the finger has moved this far (in inches).
constexpr float kMoveInch = 7.0f / 160.0f;

// Uses the average of the GL view's X and Y scales, or 1 without a view, and divides by the device
// DPI; 10 points at scale 1 and 160 DPI give 0.0625 inch.
float convertDistanceFromPointToInch(float pointDis) {
    CCEGLView* glView = CCDirector::sharedDirector()->getOpenGLView();
    float factor = glView ? (glView->getScaleX() + glView->getScaleY()) / 2 : 1.0f;
    return pointDis * factor / float(ccGetDeviceDPI());
}
}  // namespace

CCScrollView::CCScrollView() = default;

// Drops the script handlers of types 0 and 1 along with the touch array.
CCScrollView::~CCScrollView() {
    CC_SAFE_RELEASE(m_pTouches);
    unregisterScriptHandler(0);
    unregisterScriptHandler(1);
}

CCScrollView* CCScrollView::create(CCSize size, CCNode* container) {
    return ccAutoreleaseIfInitialised(new CCScrollView(),
                                      [&](CCScrollView* v) { return v->initWithViewSize(size, container); });
}

CCScrollView* CCScrollView::create() { return ccCreateInitialised<CCScrollView>(); }

// The default view is 200 by 200 with a new container.
bool CCScrollView::init() { return initWithViewSize(CCSize(200, 200), nullptr); }

// A null container is replaced by a new layer anchored at its lower-left corner. Both scale limits
// end up at 1, so setZoomScale clamps every scale to 1 unless they are changed. The bounce insets
// are not computed here; they stay zero until setContentSize calls updateInset.
bool CCScrollView::initWithViewSize(CCSize size, CCNode* container) {
    if (!CCLayer::init()) return false;
    m_pContainer = container;
    if (!m_pContainer) {
        m_pContainer = CCLayer::create();
        m_pContainer->setIgnoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(CCPoint(0, 0));
    }
    setViewSize(size);
    setTouchEnabled(true);
    // The touch array is created once and kept across re-initialisation.
    if (!m_pTouches) m_pTouches = new CCArray();
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kCCScrollViewDirectionBoth;
    m_pContainer->setPosition(CCPoint(0, 0));
    m_fTouchLength = 0;
    // Goes through this class's addChild, which sends the container itself to CCLayer::addChild.
    addChild(m_pContainer);
    m_fMinScale = m_fMaxScale = 1.0f;
    m_mapScriptHandler.clear();
    return true;
}

// Undoes offset and zoom to get the visible region in container space; offset (-100, 0) at scale 2
// in a 200 by 200 view gives (50, 0, 100, 100).
bool CCScrollView::isNodeVisible(CCNode* node) {
    const CCPoint offset = getContentOffset();
    const float scale = getZoomScale();
    CCRect viewRect(-offset.x / scale, -offset.y / scale, m_tViewSize.width / scale,
                    m_tViewSize.height / scale);
    return viewRect.intersectsRect(node->boundingBox());
}

// Pauses the container and its direct children only.
void CCScrollView::pause(CCObject*) {
    m_pContainer->pauseSchedulerAndActions();
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pContainer->getChildren(), child) {
        static_cast<CCNode*>(child)->pauseSchedulerAndActions();
    }
}

// Resumes in reverse order of pause: children first, then the container.
void CCScrollView::resume(CCObject*) {
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pContainer->getChildren(), child) {
        static_cast<CCNode*>(child)->resumeSchedulerAndActions();
    }
    m_pContainer->resumeSchedulerAndActions();
}

// Disabling also forgets every tracked touch and the drag flags, so a later enable starts clean.
void CCScrollView::setTouchEnabled(bool enabled) {
    CCLayer::setTouchEnabled(enabled);
    if (!enabled) {
        m_bDragging = false;
        m_bTouchMoved = false;
        if (m_pTouches) m_pTouches->removeAllObjects();
    }
}

void CCScrollView::registerWithTouchDispatcher() {
    // The final false lets touches reach other delegates too.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

// Without bounce the offset is clamped between the two limits; a 500-wide container in a 200-wide
// view at scale 1 keeps x in [-300, 0]. The delegate hears about every non-animated change.
void CCScrollView::setContentOffset(CCPoint offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    if (!m_bBounceable) {
        const CCPoint minOffset = minContainerOffset();
        const CCPoint maxOffset = maxContainerOffset();
        offset.x = std::max(minOffset.x, std::min(maxOffset.x, offset.x));
        offset.y = std::max(minOffset.y, std::min(maxOffset.y, offset.y));
    }
    m_pContainer->setPosition(offset);
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

// While the move runs, performedAnimatedScroll notifies the delegate each frame; the callback at
// the end of the sequence unschedules it.
void CCScrollView::setContentOffsetInDuration(CCPoint offset, float dt) {
    CCFiniteTimeAction* scroll = CCMoveTo::create(dt, offset);
    CCFiniteTimeAction* expire =
        CCCallFuncN::create(this, callfuncN_selector(CCScrollView::stoppedAnimatedScroll));
    m_pContainer->runAction(CCSequence::createWithTwoActions(scroll, expire));
    schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

CCPoint CCScrollView::getContentOffset() { return m_pContainer->getPosition(); }

// Zooms around the view centre, or around m_tTouchPoint while pinching. The centre is mapped into
// container space before scaling and back afterwards, and the container is shifted by the
// difference, so the same content stays under it. The early return compares the unclamped scale.
void CCScrollView::setZoomScale(float s) {
    if (m_pContainer->getScale() == s) return;
    CCPoint center;
    if (m_fTouchLength == 0.0f) {
        center = convertToWorldSpace(CCPoint(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f));
    } else {
        center = m_tTouchPoint;
    }
    const CCPoint oldCenter = m_pContainer->convertToNodeSpace(center);
    m_pContainer->setScale(std::max(m_fMinScale, std::min(m_fMaxScale, s)));
    const CCPoint newCenter = m_pContainer->convertToWorldSpace(oldCenter);
    const CCPoint offset = center - newCenter;
    // The zoom is reported before the offset is adjusted; setContentOffset then reports the
    // scroll.
    if (m_pDelegate) m_pDelegate->scrollViewDidZoom(this);
    setContentOffset(m_pContainer->getPosition() + offset);
}

float CCScrollView::getZoomScale() { return m_pContainer->getScale(); }

void CCScrollView::setZoomScale(float s, bool animated) {
    if (animated) {
        setZoomScaleInDuration(s, kAnimationDuration);
    } else {
        setZoomScale(s);
    }
}

// A zero or negative duration applies at once; otherwise a tween keyed "zoomScale" drives
// updateTweenAction each step.
void CCScrollView::setZoomScaleInDuration(float s, float dt) {
    if (dt > 0) {
        if (m_pContainer->getScale() != s) {
            runAction(CCActionTween::create(dt, "zoomScale", m_pContainer->getScale(), s));
        }
    } else {
        setZoomScale(s);
    }
}

void CCScrollView::updateTweenAction(float value, const char* key) {
    // Only the "zoomScale" key is handled, and a null key is ignored.
    if (key && std::string_view(key) == "zoomScale") setZoomScale(value);
}

void CCScrollView::setViewSize(CCSize size) {
    m_tViewSize = size;
    // Calls CCNode directly, because this class's setContentSize resizes the container instead.
    CCNode::setContentSize(size);
}

// Ignores null. Removes every child of the view, not only the old container.
void CCScrollView::setContainer(CCNode* container) {
    if (!container) return;
    // Removing the children below would free the node when it already is the container.
    container->retain();
    removeAllChildrenWithCleanup(true);
    m_pContainer = container;
    m_pContainer->setIgnoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(CCPoint(0, 0));
    addChild(m_pContainer);
    container->release();
    // Reapplies the view size but leaves the bounce insets unchanged.
    setViewSize(m_tViewSize);
}

// The most positive offset puts the container's lower-left corner on the view's.
CCPoint CCScrollView::maxContainerOffset() { return CCPoint(0, 0); }

// View size minus scaled content size; a 200 view over 500 of content at scale 1 gives -300.
// Content smaller than the view gives a positive value, above the maximum.
CCPoint CCScrollView::minContainerOffset() {
    const CCSize& size = m_pContainer->getContentSize();
    return CCPoint(m_tViewSize.width - size.width * m_pContainer->getScaleX(),
                   m_tViewSize.height - size.height * m_pContainer->getScaleY());
}

void CCScrollView::updateInset() {
    if (!m_pContainer) return;
    // A 200 by 200 view over 500 by 500 of content gives a maximum of (40, 40) and a minimum of
    // (-340, -340).
    const CCPoint inset(m_tViewSize.width * kBoundsInset, m_tViewSize.height * kBoundsInset);
    m_fMaxInset = maxContainerOffset() + inset;
    m_fMinInset = minContainerOffset() - inset;
}

// Resizes the container, not the layer, and refreshes the bounce insets from the new size.
void CCScrollView::setContentSize(const CCSize& size) {
    if (!m_pContainer) return;
    m_pContainer->setContentSize(size);
    updateInset();
}

const CCSize& CCScrollView::getContentSize() { return m_pContainer->getContentSize(); }

// Clamps only along enabled axes, so kCCScrollViewDirectionNone moves nothing. When content is
// smaller than the view the two clamp orders differ: x ends at the maximum 0, while y ends at the
// minimum, so 100 of content in a 200 view gets y = 100, against the top.
void CCScrollView::relocateContainer(bool animated) {
    const CCPoint minOffset = minContainerOffset();
    const CCPoint maxOffset = maxContainerOffset();
    const CCPoint oldPoint = m_pContainer->getPosition();
    float newX = oldPoint.x;
    float newY = oldPoint.y;
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionHorizontal) {
        newX = std::min(std::max(newX, minOffset.x), maxOffset.x);
    }
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionVertical) {
        newY = std::max(std::min(newY, maxOffset.y), minOffset.y);
    }
    // The delegate is only called when something actually moved.
    if (newY != oldPoint.y || newX != oldPoint.x) setContentOffset(CCPoint(newX, newY), animated);
}

// Applies the step, decays it, and stops when it is small or the position reaches or passes the
// limits: the bounce insets when bounceable, else the hard limits. A new drag cancels it.
void CCScrollView::deaccelerateScrolling(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        return;
    }
    m_pContainer->setPosition(m_pContainer->getPosition() + m_tScrollDistance);

    CCPoint maxInset, minInset;
    if (m_bBounceable) {
        maxInset = m_fMaxInset;
        minInset = m_fMinInset;
    } else {
        maxInset = maxContainerOffset();
        minInset = minContainerOffset();
    }
    const float newX = m_pContainer->getPosition().x;
    const float newY = m_pContainer->getPosition().y;
    m_tScrollDistance = m_tScrollDistance * kScrollDeaccelRate;
    // Reapplies the position so the non-bounceable clamp and the delegate call happen.
    setContentOffset(CCPoint(newX, newY));

    if ((std::fabs(m_tScrollDistance.x) <= kScrollDeaccelDist &&
         std::fabs(m_tScrollDistance.y) <= kScrollDeaccelDist) ||
        newY > maxInset.y || newY < minInset.y || newX > maxInset.x || newX < minInset.x ||
        newX == maxInset.x || newX == minInset.x || newY == maxInset.y || newY == minInset.y) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

// Runs from the end of the move sequence for the last notification.
void CCScrollView::stoppedAnimatedScroll(CCNode*) {
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::performedAnimatedScroll(float) {
    // Only the per-frame notifications stop here; the move action keeps running.
    if (m_bDragging) {
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
        return;
    }
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

// Every child is anchored at its lower-left corner; everything except the container goes inside
// the container, so it scrolls.
void CCScrollView::addChild(CCNode* child, int zOrder, int tag) {
    child->setIgnoreAnchorPointForPosition(false);
    child->setAnchorPoint(CCPoint(0, 0));
    if (m_pContainer != child) {
        m_pContainer->addChild(child, zOrder, tag);
    } else {
        CCLayer::addChild(child, zOrder, tag);
    }
}

// Keeps the child's own tag.
void CCScrollView::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child->getTag()); }

// Keeps the child's own z order and tag.
void CCScrollView::addChild(CCNode* child) { addChild(child, child->getZOrder(), child->getTag()); }

// World rectangle of the view, using the product of its own and every ancestor's scale; rotation
// is not considered.
CCRect CCScrollView::getViewRect() {
    CCPoint screenPos = convertToWorldSpace(CCPoint(0, 0));
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (CCNode* p = m_parent; p != nullptr; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A mirrored ancestor puts the origin at the other edge.
    if (scaleX < 0.f) {
        // With a total scaleX of -1 and width 200 the origin moves 200 points left.
        screenPos.x += m_tViewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.f) {
        screenPos.y += m_tViewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return CCRect(screenPos.x, screenPos.y, m_tViewSize.width * scaleX, m_tViewSize.height * scaleY);
}

// If a scissor is already on, it is saved and narrowed to the intersection, and left alone when
// the two do not overlap. Otherwise the test is switched on with the view rectangle.
void CCScrollView::beforeDraw() {
    if (!m_bClippingToBounds) return;
    m_bScissorRestored = false;
    const CCRect frame = getViewRect();
    CCEGLView* glView = CCDirector::sharedDirector()->getOpenGLView();
    if (!glView) return;
    if (glView->isScissorEnabled()) {
        m_bScissorRestored = true;
        m_tParentScissorRect = glView->getScissorRect();
        if (frame.intersectsRect(m_tParentScissorRect)) {
            const float x = std::max(frame.getMinX(), m_tParentScissorRect.getMinX());
            const float y = std::max(frame.getMinY(), m_tParentScissorRect.getMinY());
            const float xx = std::min(frame.getMaxX(), m_tParentScissorRect.getMaxX());
            const float yy = std::min(frame.getMaxY(), m_tParentScissorRect.getMaxY());
            glView->setScissorInPoints(x, y, xx - x, yy - y);
        }
    } else {
        glEnable(GL_SCISSOR_TEST);
        glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

// Puts back the saved parent scissor, or switches the test off when beforeDraw switched it on.
void CCScrollView::afterDraw() {
    if (!m_bClippingToBounds) return;
    CCEGLView* glView = CCDirector::sharedDirector()->getOpenGLView();
    if (m_bScissorRestored) {
        if (glView) {
            glView->setScissorInPoints(m_tParentScissorRect.origin.x, m_tParentScissorRect.origin.y,
                                       m_tParentScissorRect.size.width, m_tParentScissorRect.size.height);
        }
    } else if (glView) {
        glDisable(GL_SCISSOR_TEST);
    }
}

// Like a normal visit with the scissor around drawing. Children before the first one with z order
// 0 or more are drawn before draw(), the rest after, so the split relies on m_children being in
// ascending z order.
void CCScrollView::visit() {
    if (!isVisible()) return;
    kmGLPushMatrix();
    const bool gridActive = m_grid && m_grid->isActive();
    if (gridActive) {
        m_grid->beforeDraw();
        transformAncestors();
    }
    transform();
    beforeDraw();
    const unsigned int n = m_children ? m_children->count() : 0;
    if (n > 0) {
        unsigned int i = 0;
        for (; i < n; ++i) {
            CCNode* child = static_cast<CCNode*>(m_children->objectAtIndex(i));
            if (child->getZOrder() >= 0) break;
            child->visit();
        }
        draw();
        for (; i < n; ++i) static_cast<CCNode*>(m_children->objectAtIndex(i))->visit();
    } else {
        draw();
    }
    afterDraw();
    if (gridActive) m_grid->afterDraw(this);
    kmGLPopMatrix();
}

// Rejects the touch when hidden, when more than two touches are tracked, when a drag has already
// moved, or when it falls outside the view. One touch starts a drag; two switch to pinching, with
// the midpoint in view space and the distance in container space. Returning true claims the touch.
bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return false;
    const CCRect frame = getViewRect();
    if (m_pTouches->count() > 2 || m_bTouchMoved || !frame.containsPoint(touch->getLocation())) return false;
    if (!m_pTouches->containsObject(touch)) m_pTouches->addObject(touch);

    if (m_pTouches->count() == 1) {
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = CCPoint(0, 0);
        m_fTouchLength = 0.0f;
    } else if (m_pTouches->count() == 2) {
        auto* first = static_cast<CCTouch*>(m_pTouches->objectAtIndex(0));
        auto* second = static_cast<CCTouch*>(m_pTouches->objectAtIndex(1));
        m_tTouchPoint = ccPointLerp(convertTouchToNodeSpace(first), convertTouchToNodeSpace(second), 0.5f);
        m_fTouchLength = ccPointDistance(m_pContainer->convertTouchToNodeSpace(first),
                                         m_pContainer->convertTouchToNodeSpace(second));
        m_bDragging = false;
    }
    return true;
}

// A single dragging touch scrolls and two non-dragging touches zoom. kCCScrollViewDirectionNone is
// treated like Both for dragging.
void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches->containsObject(touch)) return;
    if (m_pTouches->count() == 1 && m_bDragging) {
        const CCRect frame = getViewRect();
        const CCPoint newPoint = convertTouchToNodeSpace(static_cast<CCTouch*>(m_pTouches->objectAtIndex(0)));
        CCPoint moveDistance = newPoint - m_tTouchPoint;

        float dis = 0.0f;
        if (m_eDirection == kCCScrollViewDirectionVertical) {
            dis = moveDistance.y;
        } else if (m_eDirection == kCCScrollViewDirectionHorizontal) {
            dis = moveDistance.x;
        } else {
            dis = std::sqrt(moveDistance.x * moveDistance.x + moveDistance.y * moveDistance.y);
        }
        // At 160 DPI and scale 1 the threshold is 7 points of movement.
        if (!m_bTouchMoved && std::fabs(convertDistanceFromPointToInch(dis)) < kMoveInch) return;
        // The move that starts the drag only arms it.
        if (!m_bTouchMoved) moveDistance = CCPoint(0, 0);

        m_tTouchPoint = newPoint;
        m_bTouchMoved = true;

        // Moves apply only while the finger stays inside the view rectangle.
        if (frame.containsPoint(convertToWorldSpace(newPoint))) {
            switch (m_eDirection) {
                case kCCScrollViewDirectionVertical:
                    moveDistance = CCPoint(0.0f, moveDistance.y);
                    break;
                case kCCScrollViewDirectionHorizontal:
                    moveDistance = CCPoint(moveDistance.x, 0.0f);
                    break;
                default:
                    break;
            }
            m_tScrollDistance = moveDistance;
            setContentOffset(m_pContainer->getPosition() + moveDistance);
        }
    } else if (m_pTouches->count() == 2 && !m_bDragging) {
        // Two touches that began on the same spot give no length to scale against.
        if (m_fTouchLength == 0.0f) return;
        const float len = ccPointDistance(
            m_pContainer->convertTouchToNodeSpace(static_cast<CCTouch*>(m_pTouches->objectAtIndex(0))),
            m_pContainer->convertTouchToNodeSpace(static_cast<CCTouch*>(m_pTouches->objectAtIndex(1))));
        // Scales the current zoom by the ratio of the current finger distance to the distance at
        // pinch start.
        setZoomScale(getZoomScale() * len / m_fTouchLength);
    }
}

// Deceleration starts only when the last touch lifts after a drag moved, using the step from its
// last move. The flags are cleared only when no touch remains.
void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return;
    if (m_pTouches->containsObject(touch)) {
        if (m_pTouches->count() == 1 && m_bTouchMoved) {
            schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        }
        m_pTouches->removeObject(touch);
    }
    if (m_pTouches->count() == 0) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

// Unlike ccTouchEnded, never starts deceleration.
void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return;
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

// One handler per type; registering again replaces the old one.
void CCScrollView::registerScriptHandler(int handler, int scriptHandlerType) {
    unregisterScriptHandler(scriptHandlerType);
    m_mapScriptHandler[scriptHandlerType] = handler;
}

void CCScrollView::unregisterScriptHandler(int scriptHandlerType) {
    m_mapScriptHandler.erase(scriptHandlerType);
}

// Returns 0 when no handler is registered for the type.
int CCScrollView::getScriptHandler(int scriptHandlerType) {
    auto it = m_mapScriptHandler.find(scriptHandlerType);
    return it == m_mapScriptHandler.end() ? 0 : it->second;
}

}  // namespace tarra::extension
