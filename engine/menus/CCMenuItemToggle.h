// A menu item that holds a list of sub-items and shows one of them; each activation moves on to
// the next (cyclically) before the toggle's own callback runs.
#pragma once

#include "base/CCArray.h"
#include "menus/CCMenuItem.h"

namespace tarra {

class CCMenuItemToggle : public CCMenuItem {
public:
    // The sub-items up to the first null: createWithTarget(target, selector, a, b, nullptr).
    template <typename... Rest>
    static CCMenuItemToggle* createWithTarget(CCObject* target, SEL_MenuHandler selector, CCMenuItem* item,
                                              Rest... rest);
    static CCMenuItemToggle* createWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* items);
    static CCMenuItemToggle* create();
    static CCMenuItemToggle* create(CCMenuItem* item);

    ~CCMenuItemToggle() override;

    // The sub-items are those of the array, in order; a null array gives none.
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* items);
    bool initWithItem(CCMenuItem* item);

    void addSubItem(CCMenuItem* item);
    // The sub-item on show, or null without sub-items.
    CCMenuItem* selectedItem();

    virtual unsigned int getSelectedIndex();
    // Indices beyond the sub-items are ignored.
    virtual void setSelectedIndex(unsigned int index);
    virtual CCArray* getSubItems();
    virtual void setSubItems(CCArray* subItems);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    static CCMenuItemToggle* createFrom(CCObject* target, SEL_MenuHandler selector, CCArray* items);

    unsigned int m_uSelectedIndex = 0;
    CCArray* m_pSubItems = nullptr;
};

template <typename... Rest>
CCMenuItemToggle* CCMenuItemToggle::createWithTarget(CCObject* target, SEL_MenuHandler selector,
                                                     CCMenuItem* item, Rest... rest) {
    return createFrom(target, selector, CCArray::createWithObjects(item, rest...));
}

}  // namespace tarra
