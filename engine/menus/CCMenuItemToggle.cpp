/*
 * Implements a menu item that keeps a retained array of sub-items and shows one at a time as its
 * child under a fixed tag, taking on that sub-item's size. The initialisers build the array, set
 * the index to a no-selection value and then call setSelectedIndex(0), which puts the first
 * sub-item on show. activate moves to the next sub-item before the base activation runs. selected,
 * unselected and setEnabled are passed on to the sub-items.
 */
#include "menus/CCMenuItemToggle.h"

#include "platform/CCCommon.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// Child tag of the sub-item on show.
constexpr int kCurrentItemTag = 0x7A225001;
// Set by the initialisers just before setSelectedIndex(0). The member starts at 0, so without this
// the equality guard in setSelectedIndex would return early and the first sub-item would never be
// put on show.
constexpr unsigned int kNoSelection = 0xFFFFFFFFu;

}  // namespace

// Balances the retain taken in setSubItems.
CCMenuItemToggle::~CCMenuItemToggle() { CC_SAFE_RELEASE(m_pSubItems); }

CCMenuItemToggle* CCMenuItemToggle::createFrom(CCObject* target, SEL_MenuHandler selector, CCArray* items) {
    return ccAutoreleaseIfInitialised(new CCMenuItemToggle(), [&](CCMenuItemToggle* toggle) {
        return toggle->initWithTarget(target, selector, items);
    });
}

CCMenuItemToggle* CCMenuItemToggle::createWithTarget(CCObject* target, SEL_MenuHandler selector,
                                                     CCArray* items) {
    return createFrom(target, selector, items);
}

CCMenuItemToggle* CCMenuItemToggle::create() { return create(nullptr); }

CCMenuItemToggle* CCMenuItemToggle::create(CCMenuItem* item) {
    return ccAutoreleaseIfInitialised(new CCMenuItemToggle(),
                                      [&](CCMenuItemToggle* toggle) { return toggle->initWithItem(item); });
}

bool CCMenuItemToggle::initWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* items) {
    CCMenuItem::initWithTarget(target, selector);
    // A fresh array receives copies of the pointers, so a later addSubItem leaves the caller's
    // array unchanged.
    CCArray* subItems = CCArray::create();
    if (items) subItems->addObjectsFromArray(items);
    setSubItems(subItems);
    m_uSelectedIndex = kNoSelection;
    // With no sub-items this returns early and the index stays at kNoSelection. After one
    // addSubItem, activate computes (0xFFFFFFFF + 1) % 1, which wraps to 0, and that shows the
    // item.
    setSelectedIndex(0);
    return true;
}

bool CCMenuItemToggle::initWithItem(CCMenuItem* item) {
    // There is no target or selector, so activation only cycles the sub-items.
    CCMenuItem::initWithTarget(nullptr, nullptr);
    setSubItems(CCArray::create());
    if (item) m_pSubItems->addObject(item);
    m_uSelectedIndex = kNoSelection;
    setSelectedIndex(0);
    // Set only on this path: the toggle's colour and opacity cascade to the sub-item it shows.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemToggle::addSubItem(CCMenuItem* item) {
    // Appending leaves the index and the shown sub-item as they are.
    if (item) m_pSubItems->addObject(item);
}

CCMenuItem* CCMenuItemToggle::selectedItem() {
    // This covers kNoSelection, and also an index left beyond a shorter array passed to
    // setSubItems.
    if (!m_pSubItems || m_uSelectedIndex >= m_pSubItems->count()) return nullptr;
    return static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(m_uSelectedIndex));
}

unsigned int CCMenuItemToggle::getSelectedIndex() { return m_uSelectedIndex; }

void CCMenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index == m_uSelectedIndex || !m_pSubItems || m_pSubItems->count() == 0) return;
    if (index >= m_pSubItems->count()) {
        CCLog("CCMenuItemToggle::setSelectedIndex: index %u beyond the %u sub-items; ignored", index,
              m_pSubItems->count());
        return;
    }
    m_uSelectedIndex = index;
    // Taken off show without cleanup: the sub-item keeps its actions for the next time it shows.
    if (CCNode* current = getChildByTag(kCurrentItemTag)) removeChild(current, false);
    CCMenuItem* item = selectedItem();
    // The toggle takes the sub-item's size, and the sub-item sits at its centre. For example, a
    // 40×20 sub-item ends up at (20, 10).
    addChild(item, 0, kCurrentItemTag);
    const CCSize& size = item->getContentSize();
    setContentSize(size);
    item->setPosition(CCPoint(size.width / 2, size.height / 2));
}

CCArray* CCMenuItemToggle::getSubItems() { return m_pSubItems; }

void CCMenuItemToggle::setSubItems(CCArray* subItems) {
    // Retaining before releasing means that passing the current array again cannot free it. The
    // index and the shown child are not changed.
    CC_SAFE_RETAIN(subItems);
    CC_SAFE_RELEASE(m_pSubItems);
    m_pSubItems = subItems;
}

void CCMenuItemToggle::activate() {
    if (!m_bEnabled) return;
    // Without sub-items there is nothing to cycle and nothing was shown to tap.
    if (!m_pSubItems || m_pSubItems->count() == 0) return;
    // Steps forward and wraps around. With 3 sub-items, index 2 goes to 0.
    setSelectedIndex((m_uSelectedIndex + 1) % m_pSubItems->count());
    // Runs after the switch, so the callback already sees the new selected index.
    CCMenuItem::activate();
}

void CCMenuItemToggle::selected() {
    CCMenuItem::selected();
    if (CCMenuItem* item = selectedItem()) item->selected();
}

void CCMenuItemToggle::unselected() {
    CCMenuItem::unselected();
    if (CCMenuItem* item = selectedItem()) item->unselected();
}

void CCMenuItemToggle::setEnabled(bool enabled) {
    // Skipped when nothing changes, so the sub-items are not touched.
    if (enabled == m_bEnabled) return;
    CCMenuItem::setEnabled(enabled);
    CCObject* object = nullptr;
    // Every sub-item is updated, not only the one on show, so a hidden sub-item has the right
    // state once it comes into view.
    CCARRAY_FOREACH(m_pSubItems, object) { static_cast<CCMenuItem*>(object)->setEnabled(enabled); }
}

}  // namespace tarra
