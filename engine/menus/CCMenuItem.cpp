/*
 * Implements the base menu item: the shared create path, the item's rectangle in parent space, and
 * activation that calls the target's selector and then, for an item with a script type, the
 * installed script engine. Activation is gated by the enabled flag, while selected and unselected
 * only set a flag and leave the display to subclasses.
 */
#include "menus/CCMenuItem.h"

#include "director/CCScriptSupport.h"
#include "scene/ccCreate.h"

namespace tarra {

// Releases any script tap handler still held, so a destroyed item leaves none registered with the
// engine.
CCMenuItem::~CCMenuItem() { unregisterScriptTapHandler(); }

CCMenuItem* CCMenuItem::create() { return create(nullptr, nullptr); }

CCMenuItem* CCMenuItem::create(CCObject* target, SEL_MenuHandler selector) {
    return ccAutoreleaseIfInitialised(
        new CCMenuItem(), [&](CCMenuItem* item) { return item->initWithTarget(target, selector); });
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector) {
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pListener = target;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector) {
    m_pListener = target;
    m_pfnSelector = selector;
}

// Subtracts the anchor's share of the size from the position: a 100x40 item at (50, 20) with
// anchor (0.5, 0.5) gives a rectangle from (0, 0) to (100, 40). Scale and rotation are not
// applied.
CCRect CCMenuItem::rect() {
    return CCRect(m_position.x - m_contentSize.width * m_anchorPoint.x,
                  m_position.y - m_contentSize.height * m_anchorPoint.y, m_contentSize.width,
                  m_contentSize.height);
}

void CCMenuItem::activate() {
    // A disabled item does nothing; an enabled one may run both the selector and the script event.
    if (!m_bEnabled) return;
    if (m_pListener && m_pfnSelector) (m_pListener->*m_pfnSelector)(this);
    if (m_scriptType != kScriptTypeNone) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine())
            engine->executeMenuItemEvent(this);
    }
}

void CCMenuItem::selected() { m_bSelected = true; }

void CCMenuItem::unselected() { m_bSelected = false; }

void CCMenuItem::registerScriptTapHandler(int handler) {
    // The previous handler is unregistered first, so replacing one never leaves the old one
    // registered.
    unregisterScriptTapHandler();
    m_nScriptTapHandler = handler;
}

void CCMenuItem::unregisterScriptTapHandler() {
    // Zero stands for no handler held.
    if (!m_nScriptTapHandler) return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine())
        engine->removeScriptHandler(m_nScriptTapHandler);
    m_nScriptTapHandler = 0;
}

bool CCMenuItem::isEnabled() { return m_bEnabled; }

void CCMenuItem::setEnabled(bool enabled) { m_bEnabled = enabled; }

bool CCMenuItem::isSelected() { return m_bSelected; }

}  // namespace tarra
