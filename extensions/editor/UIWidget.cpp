/*
 * Base widget: each widget owns a render node, made by the virtual initRenderer during init and
 * retained. Child widgets live in a retained CCArray sorted by z order, and each child's container
 * node hangs under this render node. Sizes and positions are either absolute or fractions of the
 * parent's size; the setters keep both forms in step while running, and updateSizeAndPosition
 * resolves them in onEnter. Touch handlers set focus, which drives the state hooks, report up the
 * parent chain and send listener events. clone builds the same kind, copies properties and clones
 * the children.
 */
#include "editor/UIWidget.h"

#include <cstring>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "editor/GUIRenderer.h"
#include "editor/UILayout.h"
#include "editor/UILayoutParameter.h"
#include "editor/UIRectClippingNode.h"
#include "renderer/CCTexture2D.h"
#include "scene/CCNode.h"
#include "scene/CCRGBAProtocol.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {
// Colour reported when the render node has no RGBA protocol.
const ccColor3B kWhite{255, 255, 255};

CCRGBAProtocol* rgbaOf(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node); }

// Treats every element as a UIWidget; the child array holds only widgets added by addChild.
UIWidget* widgetAt(CCArray* array, unsigned int index) {
    return static_cast<UIWidget*>(array->objectAtIndex(index));
}
}  // namespace

UIWidget* UIWidget::create() { return ccCreateInitialised<UIWidget>(); }

UIWidget::UIWidget() = default;

// Children are removed first, each getting onExit while running and losing its parent link, before
// the array is released. The render node is then emptied, detached from its own parent and
// released.
UIWidget::~UIWidget() {
    m_pTouchEventListener = nullptr;
    m_pfnTouchEventSelector = nullptr;
    if (m_children) {
        removeAllChildren();
        m_children->release();
        m_children = nullptr;
    }
    if (m_pRenderer) {
        m_pRenderer->removeAllChildrenWithCleanup(true);
        m_pRenderer->removeFromParentAndCleanup(true);
        m_pRenderer->release();
        m_pRenderer = nullptr;
    }
    m_pWidgetParent = nullptr;
    if (m_pLayoutParameterDictionary) {
        m_pLayoutParameterDictionary->removeAllObjects();
        m_pLayoutParameterDictionary->release();
    }
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pUserObject);
}

// The child array and layout dictionary exist before initRenderer runs, and a null render node
// fails init. setBright and setIgnoreSize are virtual, so subclass overrides such as the first
// state hook run here.
bool UIWidget::init() {
    m_children = CCArray::create();
    m_children->retain();
    m_pLayoutParameterDictionary = CCDictionary::create();
    m_pLayoutParameterDictionary->retain();
    initRenderer();
    if (!m_pRenderer) return false;
    m_pRenderer->retain();
    m_pRenderer->setZOrder(m_nWidgetZOrder);
    if (CCRGBAProtocol* rgba = rgbaOf(m_pRenderer)) {
        rgba->setCascadeColorEnabled(true);
        rgba->setCascadeOpacityEnabled(true);
    }
    setBright(true);
    setIgnoreSize(true);
    // The scheduler is fetched last. A setUpdateEnabled(true) made before this point only records
    // the flag, and a repeat call with the same value then returns early without scheduling.
    m_pScheduler = CCDirector::sharedDirector()->getScheduler();
    CC_SAFE_RETAIN(m_pScheduler);
    return true;
}

void UIWidget::initRenderer() { m_pRenderer = GUIRenderer::create(); }

// Children are entered first; this widget is marked running and resolves its size and position
// afterward.
void UIWidget::onEnter() {
    for (unsigned int i = 0; i < m_children->count(); ++i) widgetAt(m_children, i)->onEnter();
    m_bIsRunning = true;
    updateSizeAndPosition();
}

void UIWidget::onExit() {
    // Cleared before the children exit.
    m_bIsRunning = false;
    for (unsigned int i = 0; i < m_children->count(); ++i) widgetAt(m_children, i)->onExit();
}

// ---- children

void UIWidget::insertChildByZOrder(UIWidget* child) {
    // Scans from the end for the last child whose z order is not above the new one and inserts
    // after it, so equal z orders keep insertion order. With z orders [0, 1, 1, 3] and a new 1,
    // the index is 3, giving [0, 1, 1, new, 3]; a z order below all others goes to index 0.
    unsigned int count = m_children->count();
    unsigned int index = 0;
    for (unsigned int i = count; i > 0; --i) {
        if (widgetAt(m_children, i - 1)->getZOrder() <= child->getZOrder()) {
            index = i;
            break;
        }
    }
    m_children->insertObject(child, index);
}

bool UIWidget::addChild(UIWidget* child) {
    // A widget still under another parent would have its render node hung under two nodes.
    if (!child || child->getParent() || m_children->containsObject(child)) return false;
    // The parent is set and the array order fixed before the node joins the renderer; onEnter
    // follows only if this widget is already running.
    child->setParent(this);
    insertChildByZOrder(child);
    CCNode* node = child->getContainerNode();
    node->setZOrder(child->getZOrder());
    m_pRenderer->addChild(node, node->getZOrder(), node->getTag());
    if (m_bIsRunning) child->onEnter();
    return true;
}

bool UIWidget::removeChild(UIWidget* child) {
    if (!child || !m_children->containsObject(child)) return false;
    // The child exits while still attached, stops updates and loses its parent; its node is
    // removed with cleanup before the array drops it.
    if (m_bIsRunning) child->onExit();
    child->setUpdateEnabled(false);
    child->setParent(nullptr);
    m_pRenderer->removeChild(child->getContainerNode(), true);
    m_children->removeObject(child);
    return true;
}

void UIWidget::removeFromParent() {
    if (m_pWidgetParent) m_pWidgetParent->removeChild(this);
}

void UIWidget::removeAllChildren() {
    // The count is read once and the last child is removed on each pass, since every removeChild
    // shrinks the array.
    unsigned int count = m_children->count();
    for (unsigned int i = 0; i < count; ++i) removeChild(static_cast<UIWidget*>(m_children->lastObject()));
}

void UIWidget::reorderChild(UIWidget* child) {
    if (!child || !m_children->containsObject(child)) return;
    // Retained across the removal so that dropping it from the array cannot free it. Only the
    // array order changes here; the render node's z is set by setZOrder.
    child->retain();
    m_children->removeObject(child);
    insertChildByZOrder(child);
    child->release();
}

CCArray* UIWidget::getChildren() { return m_children; }

UIWidget* UIWidget::getChildByTag(int tag) {
    // Depth-first search that checks this widget before its children and returns the first match
    // in child order.
    if (m_nWidgetTag == tag) return this;
    for (unsigned int i = 0; i < m_children->count(); ++i) {
        if (UIWidget* found = widgetAt(m_children, i)->getChildByTag(tag)) return found;
    }
    return nullptr;
}

UIWidget* UIWidget::getChildByName(const char* name) {
    // A null name matches nothing.
    if (!name) return nullptr;
    if (m_strName == name) return this;
    for (unsigned int i = 0; i < m_children->count(); ++i) {
        if (UIWidget* found = widgetAt(m_children, i)->getChildByName(name)) return found;
    }
    return nullptr;
}

// ---- states

void UIWidget::setEnabled(bool enabled) {
    // The render node is told only if it is a GUIRenderer or a UIRectClippingNode, and every child
    // widget gets the same flag.
    m_bEnabled = enabled;
    if (auto* renderer = dynamic_cast<GUIRenderer*>(m_pRenderer)) {
        renderer->setEnabled(enabled);
    } else if (auto* clipper = dynamic_cast<UIRectClippingNode*>(m_pRenderer)) {
        clipper->setEnabled(enabled);
    }
    for (unsigned int i = 0; i < m_children->count(); ++i) widgetAt(m_children, i)->setEnabled(enabled);
}

void UIWidget::setTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }

void UIWidget::setBright(bool bright) {
    m_bBright = bright;
    // The style is reset to BRIGHT_NONE so that setBrightStyle's equality check cannot skip
    // onStateNormal. Turning bright off calls onStateDisabled and leaves m_eBrightStyle as it was.
    if (bright) {
        m_eBrightStyle = BRIGHT_NONE;
        setBrightStyle(BRIGHT_NORMAL);
    } else {
        onStateDisabled();
    }
}

void UIWidget::setFocused(bool focused) {
    // Only a change does anything; a widget that is not bright keeps its disabled look.
    if (focused == m_bFocused) return;
    m_bFocused = focused;
    if (m_bBright) {
        setBrightStyle(focused ? BRIGHT_HIGHLIGHT : BRIGHT_NORMAL);
    } else {
        onStateDisabled();
    }
}

void UIWidget::setBrightStyle(BrightStyle style) {
    // Styles other than normal and highlight are only recorded.
    if (style == m_eBrightStyle) return;
    m_eBrightStyle = style;
    if (style == BRIGHT_NORMAL) {
        onStateNormal();
    } else if (style == BRIGHT_HIGHLIGHT) {
        onStatePressed();
    }
}

void UIWidget::onStateNormal() {}
void UIWidget::onStatePressed() {}
void UIWidget::onStateDisabled() {}

void UIWidget::setVisible(bool visible) {
    m_bVisible = visible;
    m_pRenderer->setVisible(visible);
}

void UIWidget::setZOrder(int z) {
    m_nWidgetZOrder = z;
    m_pRenderer->setZOrder(z);
    // The parent moves this widget to its new place in the sorted child array.
    if (m_pWidgetParent) m_pWidgetParent->reorderChild(this);
}

void UIWidget::setUpdateEnabled(bool enabled) {
    // An unchanged value does nothing. Without a scheduler yet, the flag is stored but nothing is
    // scheduled.
    if (enabled == m_bUpdateEnabled) return;
    m_bUpdateEnabled = enabled;
    if (!m_pScheduler) return;
    if (enabled) {
        m_pScheduler->scheduleUpdateForTarget(this, 0, false);
    } else {
        m_pScheduler->unscheduleUpdateForTarget(this);
    }
}

// ---- sizes and positions

CCSize UIWidget::parentSize() const { return m_pWidgetParent ? m_pWidgetParent->getSize() : CCSize(); }

namespace {
// Fractions of the parent size; a parent extent not greater than 0 gives 0, never a division.
float fractionOf(float value, float whole) { return whole > 0.0f ? value / whole : 0.0f; }
}  // namespace

void UIWidget::setSize(const CCSize& size) {
    // The requested size is always kept in m_customSize, even when ignore-size shows the content
    // size. While running under a parent, the size fraction follows it: 200 wide in a 400-wide
    // parent gives 0.5.
    m_customSize = size;
    m_size = m_bIgnoreSize ? getContentSize() : size;
    if (m_bIsRunning && m_pWidgetParent) {
        CCSize ps = parentSize();
        m_sizePercent =
            CCPoint(fractionOf(m_customSize.width, ps.width), fractionOf(m_customSize.height, ps.height));
    }
    onSizeChanged();
}

void UIWidget::setSizePercent(const CCPoint& percent) {
    m_sizePercent = percent;
    CCSize cSize = m_customSize;
    // Only a running widget converts the fraction: a 400 by 300 parent and (0.5, 0.25) give 200 by
    // 75. Otherwise the stored custom size stays until updateSizeAndPosition.
    if (m_bIsRunning) {
        CCSize ps = parentSize();
        cSize = CCSize(ps.width * percent.x, ps.height * percent.y);
    }
    m_size = m_bIgnoreSize ? getContentSize() : cSize;
    m_customSize = cSize;
    onSizeChanged();
}

void UIWidget::setIgnoreSize(bool ignore) {
    m_bIgnoreSize = ignore;
    // The base getContentSize returns m_size, so turning ignore-size on in the base keeps the
    // current size.
    m_size = ignore ? getContentSize() : m_customSize;
    onSizeChanged();
}

void UIWidget::updateSizeAndPosition() {
    CCSize ps = parentSize();
    // Absolute sizing derives the fraction from the custom size; percent sizing derives the custom
    // size from the fraction.
    if (m_eSizeType == SIZE_ABSOLUTE) {
        m_size = m_bIgnoreSize ? getContentSize() : m_customSize;
        if (m_pWidgetParent) {
            m_sizePercent =
                CCPoint(fractionOf(m_customSize.width, ps.width), fractionOf(m_customSize.height, ps.height));
        }
    } else {
        CCSize cSize(ps.width * m_sizePercent.x, ps.height * m_sizePercent.y);
        m_size = m_bIgnoreSize ? getContentSize() : cSize;
        m_customSize = cSize;
    }
    onSizeChanged();
    CCPoint pos = m_pRenderer->getPosition();
    // An absolute position refreshes its fraction, which is 0 without a parent or with an empty
    // parent: (100, 50) in a 400 by 200 parent gives (0.25, 0.25). A percent position is converted
    // back into points.
    if (m_ePositionType == POSITION_ABSOLUTE) {
        if (!m_pWidgetParent || ps.width <= 0.0f || ps.height <= 0.0f) {
            m_positionPercent = CCPoint();
        } else {
            m_positionPercent = CCPoint(pos.x / ps.width, pos.y / ps.height);
        }
    } else {
        pos = CCPoint(ps.width * m_positionPercent.x, ps.height * m_positionPercent.y);
    }
    m_pRenderer->setPosition(pos);
}

void UIWidget::onSizeChanged() {}

CCSize UIWidget::getContentSize() { return m_size; }

void UIWidget::setPosition(const CCPoint& pos) {
    if (m_bIsRunning && m_pWidgetParent) {
        // While running under a parent, the position fraction follows the new position.
        CCSize ps = parentSize();
        if (ps.width <= 0.0f || ps.height <= 0.0f) {
            m_positionPercent = CCPoint();
        } else {
            m_positionPercent = CCPoint(pos.x / ps.width, pos.y / ps.height);
        }
    }
    m_pRenderer->setPosition(pos);
}

const CCPoint& UIWidget::getPosition() { return m_pRenderer->getPosition(); }

void UIWidget::setPositionPercent(const CCPoint& percent) {
    m_positionPercent = percent;
    // When not running or without a parent, only the fraction is stored and the node does not
    // move.
    if (m_bIsRunning && m_pWidgetParent) {
        CCSize ps = parentSize();
        m_pRenderer->setPosition(CCPoint(ps.width * percent.x, ps.height * percent.y));
    }
}

// ---- transform forwarding

void UIWidget::setAnchorPoint(const CCPoint& pt) {
    // This copy is what hitTest and the edge getters use.
    m_anchorPoint = pt;
    m_pRenderer->setAnchorPoint(pt);
}

void UIWidget::updateAnchorPoint() { setAnchorPoint(m_anchorPoint); }

void UIWidget::setScale(float scale) { m_pRenderer->setScale(scale); }
void UIWidget::setScaleX(float scaleX) { m_pRenderer->setScaleX(scaleX); }
void UIWidget::setScaleY(float scaleY) { m_pRenderer->setScaleY(scaleY); }
float UIWidget::getScale() { return m_pRenderer->getScale(); }
float UIWidget::getScaleX() { return m_pRenderer->getScaleX(); }
float UIWidget::getScaleY() { return m_pRenderer->getScaleY(); }
void UIWidget::setRotation(float rotation) { m_pRenderer->setRotation(rotation); }
float UIWidget::getRotation() { return m_pRenderer->getRotation(); }
void UIWidget::setRotationX(float rotationX) { m_pRenderer->setRotationX(rotationX); }
float UIWidget::getRotationX() { return m_pRenderer->getRotationX(); }
void UIWidget::setRotationY(float rotationY) { m_pRenderer->setRotationY(rotationY); }
float UIWidget::getRotationY() { return m_pRenderer->getRotationY(); }

// In the base, flipping does nothing and always reports false.
void UIWidget::setFlipX(bool) {}
bool UIWidget::isFlipX() { return false; }
void UIWidget::setFlipY(bool) {}
bool UIWidget::isFlipY() { return false; }

void UIWidget::setColor(const ccColor3B& color) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pRenderer)) rgba->setColor(color);
}

ccColor3B UIWidget::getColor() {
    CCRGBAProtocol* rgba = rgbaOf(m_pRenderer);
    return rgba ? rgba->getColor() : kWhite;
}

void UIWidget::setOpacity(GLubyte opacity) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pRenderer)) rgba->setOpacity(opacity);
}

GLubyte UIWidget::getOpacity() {
    CCRGBAProtocol* rgba = rgbaOf(m_pRenderer);
    return rgba ? rgba->getOpacity() : 255;
}

bool UIWidget::isCascadeOpacityEnabled() {
    CCRGBAProtocol* rgba = rgbaOf(m_pRenderer);
    return rgba && rgba->isCascadeOpacityEnabled();
}

void UIWidget::setCascadeOpacityEnabled(bool enabled) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pRenderer)) rgba->setCascadeOpacityEnabled(enabled);
}

bool UIWidget::isCascadeColorEnabled() {
    CCRGBAProtocol* rgba = rgbaOf(m_pRenderer);
    return rgba && rgba->isCascadeColorEnabled();
}

void UIWidget::setCascadeColorEnabled(bool enabled) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pRenderer)) rgba->setCascadeColorEnabled(enabled);
}

void UIWidget::setActionManager(CCActionManager* actionManager) {
    m_pRenderer->setActionManager(actionManager);
}
CCActionManager* UIWidget::getActionManager() { return m_pRenderer->getActionManager(); }

// Edges come from the node position, the anchor and m_size: x 100, anchor 0.5 and width 40 give
// left 80 and right 120.
float UIWidget::getLeftInParent() { return m_pRenderer->getPosition().x - m_anchorPoint.x * m_size.width; }
float UIWidget::getBottomInParent() { return m_pRenderer->getPosition().y - m_anchorPoint.y * m_size.height; }
float UIWidget::getRightInParent() { return getLeftInParent() + m_size.width; }
float UIWidget::getTopInParent() { return getBottomInParent() + m_size.height; }

CCPoint UIWidget::getWorldPosition() { return m_pRenderer->convertToWorldSpace(CCPoint()); }
CCPoint UIWidget::convertToWorldSpace(const CCPoint& pt) { return m_pRenderer->convertToWorldSpace(pt); }

CCAction* UIWidget::runAction(CCAction* action) { return m_pRenderer->runAction(action); }
void UIWidget::stopAllActions() { m_pRenderer->stopAllActions(); }
void UIWidget::stopAction(CCAction* action) { m_pRenderer->stopAction(action); }
void UIWidget::stopActionByTag(int tag) { m_pRenderer->stopActionByTag(tag); }
CCAction* UIWidget::getActionByTag(int tag) { return m_pRenderer->getActionByTag(tag); }

void UIWidget::setBlendFunc(const ccBlendFunc& blendFunc) {
    if (auto* blend = dynamic_cast<CCBlendProtocol*>(m_pRenderer)) blend->setBlendFunc(blendFunc);
}

void UIWidget::addRenderer(CCNode* renderer, int zOrder) { m_pRenderer->addChild(renderer, zOrder); }
void UIWidget::removeRenderer(CCNode* renderer, bool cleanup) { m_pRenderer->removeChild(renderer, cleanup); }

CCNode* UIWidget::getRenderer() { return m_pRenderer; }

const char* UIWidget::getDescription() const { return "Widget"; }

CCObject* UIWidget::getUserObject() { return m_pUserObject; }

void UIWidget::setUserObject(CCObject* userObject) {
    // The new object is retained before the old one is released, so setting the same object again
    // does not free it.
    CC_SAFE_RETAIN(userObject);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = userObject;
}

// ---- layout parameters

void UIWidget::setLayoutParameter(UILayoutParameter* parameter) {
    if (!parameter) return;
    // Keyed by parameter type, so each type holds one parameter and a new one replaces it; a null
    // parameter is ignored.
    m_pLayoutParameterDictionary->setObject(parameter, static_cast<int>(parameter->getParameterType()));
}

UILayoutParameter* UIWidget::getLayoutParameter(int type) {
    // Null when no parameter of that type is stored.
    return dynamic_cast<UILayoutParameter*>(m_pLayoutParameterDictionary->objectForKey(type));
}

// ---- hit testing

bool UIWidget::hitTest(const CCPoint& pt) {
    // The box of m_size is placed around the node-space origin by the anchor, edges included: size
    // 100 by 50 with anchor (0.5, 0.5) accepts x from -50 to 50 and y from -25 to 25.
    CCPoint q = m_pRenderer->convertToNodeSpace(pt);
    float left = -m_size.width * m_anchorPoint.x;
    float bottom = -m_size.height * m_anchorPoint.y;
    return q.x >= left && q.x <= left + m_size.width && q.y >= bottom && q.y <= bottom + m_size.height;
}

bool UIWidget::clippingAncestorsContainPoint(const CCPoint& pt) {
    // Finds the nearest ancestor that is a UILayout with clipping on and records in
    // m_bAffectByClipping whether one exists. The point must hit that ancestor and, by recursion,
    // its own clipping ancestors; with no such ancestor the answer is true.
    m_bAffectByClipping = false;
    UIWidget* clipper = nullptr;
    for (UIWidget* ancestor = m_pWidgetParent; ancestor; ancestor = ancestor->getParent()) {
        auto* layout = dynamic_cast<UILayout*>(ancestor);
        if (layout && layout->isClippingEnabled()) {
            m_bAffectByClipping = true;
            clipper = ancestor;
            break;
        }
    }
    if (!m_bAffectByClipping) return true;
    return clipper->hitTest(pt) && clipper->clippingAncestorsContainPoint(pt);
}

// ---- touches

void UIWidget::handleChildTouch(int state, UIWidget* sender, const CCPoint& touchPoint) {
    // The base only passes the report up; states 0, 1 and 2 are begin, move and end, as sent by
    // the touch handlers.
    if (m_pWidgetParent) m_pWidgetParent->handleChildTouch(state, sender, touchPoint);
}

bool UIWidget::onTouchBegan(const CCPoint& touchPoint) {
    // Focus is set first, so on a bright widget the pressed hook runs before the listener hears
    // the push-down. The base always returns false.
    setFocused(true);
    m_touchStartPos = touchPoint;
    if (m_pWidgetParent) m_pWidgetParent->handleChildTouch(0, this, touchPoint);
    pushDownEvent();
    return false;
}

void UIWidget::onTouchMoved(const CCPoint& touchPoint) {
    m_touchMovePos = touchPoint;
    // Focus follows whether the touch is still inside the widget.
    setFocused(hitTest(touchPoint));
    if (m_pWidgetParent) m_pWidgetParent->handleChildTouch(1, this, touchPoint);
    moveEvent();
}

void UIWidget::onTouchEnded(const CCPoint& touchPoint) {
    m_touchEndPos = touchPoint;
    // Focus is read before it is cleared: the release event fires only if the last begin or move
    // left the touch inside; otherwise cancel fires.
    bool focused = m_bFocused;
    setFocused(false);
    if (m_pWidgetParent) m_pWidgetParent->handleChildTouch(2, this, touchPoint);
    if (focused) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void UIWidget::onTouchCancelled(const CCPoint&) {
    // A cancelled touch sends no report to the parent.
    setFocused(false);
    cancelUpEvent();
}

// The base long-click event does nothing.
void UIWidget::onTouchLongClicked(const CCPoint&) { longClickEvent(); }

void UIWidget::addTouchEventListener(CCObject* target, SEL_TouchEvent selector) {
    m_pTouchEventListener = target;
    m_pfnTouchEventSelector = selector;
}

namespace {
void sendTouchEvent(UIWidget* sender, CCObject* target, SEL_TouchEvent selector, TouchEventType type) {
    // Sends only when both target and selector are set.
    if (target && selector) (target->*selector)(sender, type);
}
}  // namespace

void UIWidget::pushDownEvent() {
    sendTouchEvent(this, m_pTouchEventListener, m_pfnTouchEventSelector, TOUCH_EVENT_BEGAN);
}
void UIWidget::moveEvent() {
    sendTouchEvent(this, m_pTouchEventListener, m_pfnTouchEventSelector, TOUCH_EVENT_MOVED);
}
void UIWidget::releaseUpEvent() {
    sendTouchEvent(this, m_pTouchEventListener, m_pfnTouchEventSelector, TOUCH_EVENT_ENDED);
}
void UIWidget::cancelUpEvent() {
    sendTouchEvent(this, m_pTouchEventListener, m_pfnTouchEventSelector, TOUCH_EVENT_CANCELED);
}
void UIWidget::longClickEvent() {}

// ---- cloning

UIWidget* UIWidget::clone() {
    // Returns null when the kind's newCloneInstance fails; children are cloned only after the
    // properties.
    UIWidget* copy = newCloneInstance();
    if (!copy) return nullptr;
    copy->copyPropertiesFrom(this);
    copy->cloneChildrenFrom(this);
    return copy;
}

UIWidget* UIWidget::newCloneInstance() { return UIWidget::create(); }

void UIWidget::copyKindProperties(UIWidget*) {}

void UIWidget::cloneChildrenFrom(UIWidget* model) {
    CCArray* modelChildren = model->getChildren();
    for (unsigned int i = 0; i < modelChildren->count(); ++i) {
        // A child that cannot be cloned is skipped, and addChild sorts the rest by z order.
        if (UIWidget* child = widgetAt(modelChildren, i)->clone()) addChild(child);
    }
}

void UIWidget::copyPropertiesFrom(UIWidget* model) {
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setZOrder(model->getZOrder());
    setUpdateEnabled(model->isUpdateEnabled());
    setTag(model->getTag());
    setName(model->getName());
    setActionTag(model->getActionTag());
    // The sizing fields are assigned directly, with no onSizeChanged yet, so copyKindProperties
    // sees the model's sizing. The final onSizeChanged lays out once everything is copied.
    m_bIgnoreSize = model->m_bIgnoreSize;
    m_size = model->m_size;
    m_customSize = model->m_customSize;
    copyKindProperties(model);
    m_eSizeType = model->m_eSizeType;
    m_sizePercent = model->m_sizePercent;
    m_ePositionType = model->m_ePositionType;
    m_positionPercent = model->m_positionPercent;
    // setPosition only moves the node here, unless the clone is already running under a parent.
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationX(model->getRotationX());
    setRotationY(model->getRotationY());
    setFlipX(model->isFlipX());
    setFlipY(model->isFlipY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    onSizeChanged();
}

}  // namespace tarra::extension
