// A full-window layer of menu items. It takes single touches at priority -128 (before handlers of
// the default priority), shows the item under a touch selected while the touch stays on it and
// activates the item the touch ends on. Its origin is the window centre, so item positions are
// relative to the middle of the screen; the align operations lay the items out in a column, a row
// or a grid.
#pragma once

#include <cstdarg>
#include <initializer_list>

#include "base/CCArray.h"
#include "base/CCInteger.h"
#include "menus/CCMenuItem.h"
#include "scene/CCLayerRGBA.h"

namespace tarra {

enum tCCMenuState {
    kCCMenuStateWaiting = 0,
    kCCMenuStateTrackingTouch = 1,
};

// Touch priority of every menu.
constexpr int kCCMenuHandlerPriority = -128;

class CCMenu : public CCLayerRGBA {
public:
    static CCMenu* create();
    // The items up to the first null: create(a, b, c, nullptr).
    template <typename... Rest>
    static CCMenu* create(CCMenuItem* item, Rest... rest);
    // The same from a C argument list of items that ends with a null.
    static CCMenu* createWithItems(CCMenuItem* firstItem, va_list args);
    static CCMenu* createWithItem(CCMenuItem* item);
    // A null array gives a menu without items.
    static CCMenu* createWithArray(CCArray* arrayOfItems);

    bool init() override;
    bool initWithArray(CCArray* arrayOfItems);

    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCLayerRGBA::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void onExit() override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // Moves the menu in the touch dispatcher's order; the stored touch priority stays as it was.
    void setHandlerPriority(int priority);

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    // Items per row, top row first, up to the first 0: alignItemsInColumns(3, 2, 0).
    template <typename... Rest>
    void alignItemsInColumns(unsigned int count, Rest... rest);
    void alignItemsInColumnsWithArray(CCArray* rows);
    // Items per column, left column first, up to the first 0: alignItemsInRows(2, 2, 0).
    template <typename... Rest>
    void alignItemsInRows(unsigned int count, Rest... rest);
    void alignItemsInRowsWithArray(CCArray* columns);

    tCCMenuState getState() const { return m_eState; }
    CCMenuItem* getSelectedItem() const { return m_pSelectedItem; }

protected:
    // The first visible, enabled item whose untransformed rectangle holds the touch, or null.
    CCMenuItem* itemForTouch(CCTouch* touch);

    bool m_bEnabled = false;
    tCCMenuState m_eState = kCCMenuStateWaiting;
    CCMenuItem* m_pSelectedItem = nullptr;  // a child, not retained separately

private:
    static CCArray* countsUpToZero(std::initializer_list<unsigned int> counts);
};

template <typename... Rest>
CCMenu* CCMenu::create(CCMenuItem* item, Rest... rest) {
    return createWithArray(item ? CCArray::createWithObjects(item, rest...) : nullptr);
}

template <typename... Rest>
void CCMenu::alignItemsInColumns(unsigned int count, Rest... rest) {
    alignItemsInColumnsWithArray(countsUpToZero({count, static_cast<unsigned int>(rest)...}));
}

template <typename... Rest>
void CCMenu::alignItemsInRows(unsigned int count, Rest... rest) {
    alignItemsInRowsWithArray(countsUpToZero({count, static_cast<unsigned int>(rest)...}));
}

}  // namespace tarra
