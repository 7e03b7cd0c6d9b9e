/*
 * Implements the widget layer. init creates and retains a root widget, adds the root's container
 * node as a child and creates an input manager aimed at that root; the destructor releases the
 * root and deletes the manager. While the layer is on screen, touches arrive one at a time and go
 * to the manager.
 */
#include "editor/UILayer.h"

#include "editor/UIInputManager.h"
#include "editor/UIRootWidget.h"
#include "editor/UIWidgetFinder.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

const char* getTarraGUIVersion() { return "TarraGUI v1.0.0.0"; }

UILayer* UILayer::create() { return ccCreateInitialised<UILayer>(); }

UILayer::~UILayer() {
    CC_SAFE_RELEASE(m_pRootWidget);
    delete m_pInputManager;
}

bool UILayer::init() {
    if (!CCLayer::init()) return false;
    m_pRootWidget = UIRootWidget::create();
    if (!m_pRootWidget) return false;
    // The layer holds its own reference to the root, dropped in the destructor.
    m_pRootWidget->retain();
    addChild(m_pRootWidget->getContainerNode());
    m_pInputManager = new UIInputManager();
    m_pInputManager->setRootWidget(m_pRootWidget);
    return true;
}

void UILayer::onEnter() {
    // Touch mode is set before touches are enabled, so the layer registers for single touches.
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    CCLayer::onEnter();
    // The root widget is told after the layer itself has entered.
    m_pRootWidget->onEnter();
}

void UILayer::onEnterTransitionDidFinish() { CCLayer::onEnterTransitionDidFinish(); }

void UILayer::onExit() {
    setTouchEnabled(false);
    // The root leaves before the layer, the reverse of the order in onEnter.
    m_pRootWidget->onExit();
    CCLayer::onExit();
}

void UILayer::setVisible(bool visible) {
    CCLayer::setVisible(visible);
    m_pRootWidget->setVisible(visible);
}

void UILayer::addWidget(UIWidget* widget) { m_pRootWidget->addChild(widget); }

void UILayer::removeWidget(UIWidget* widget) { m_pRootWidget->removeChild(widget); }

void UILayer::clear() { m_pRootWidget->removeAllChildren(); }

void UILayer::dispose() { removeFromParentAndCleanup(true); }

UIWidget* UILayer::getWidgetByTag(int tag) { return UIWidgetFinder::seekWidgetByTag(m_pRootWidget, tag); }

UIWidget* UILayer::getWidgetByName(const char* name) {
    return UIWidgetFinder::seekWidgetByName(m_pRootWidget, name);
}

bool UILayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Claims the touch only when a widget took it, so an unclaimed touch receives no further calls
    // here.
    return m_pInputManager && m_pInputManager->onTouchBegan(touch);
}

void UILayer::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_pInputManager) m_pInputManager->onTouchMoved(touch);
}

void UILayer::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (m_pInputManager) m_pInputManager->onTouchEnded(touch);
}

void UILayer::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (m_pInputManager) m_pInputManager->onTouchCancelled(touch);
}

}  // namespace tarra::extension
