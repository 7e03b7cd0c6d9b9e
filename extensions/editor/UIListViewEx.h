// A scroll view whose inner container stacks a list of items along the scroll direction with a
// common margin and cross-axis gravity; items are clones of a model or the caller's widgets, and
// touching one reports it as the selected item.
#pragma once

#include "editor/UIScrollView.h"

namespace tarra::extension {

enum ListViewGravity {
    LISTVIEW_GRAVITY_LEFT = 0,
    LISTVIEW_GRAVITY_RIGHT = 1,
    LISTVIEW_GRAVITY_CENTER_HORIZONTAL = 2,
    LISTVIEW_GRAVITY_TOP = 3,
    LISTVIEW_GRAVITY_BOTTOM = 4,
    LISTVIEW_GRAVITY_CENTER_VERTICAL = 5,
};

enum ListViewExEventType { LISTVIEWEX_ON_SELECTED_ITEM = 0 };

typedef void (CCObject::*SEL_ListViewExEvent)(CCObject*, ListViewExEventType);
#define listviewexeventselector(_SELECTOR) (tarra::extension::SEL_ListViewExEvent)(&_SELECTOR)

class UIListViewEx : public UIScrollView {
public:
    UIListViewEx();
    ~UIListViewEx() override;
    static UIListViewEx* create();

    bool addChild(UIWidget* child) override;
    bool removeChild(UIWidget* child) override;
    void removeAllChildren() override;
    CCArray* getChildren() override;
    const char* getDescription() const override;
    void onSizeChanged() override;
    bool init() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void cloneChildrenFrom(UIWidget* model) override;
    void setDirection(int dir) override;

    void setItemModel(UIWidget* model);
    void pushBackDefaultItem();
    // Indices outside 0..count are clamped into it.
    void insertDefaultItem(int index);
    void pushBackCustomItem(UIWidget* item);
    void insertCustomItem(UIWidget* item, int index);
    void removeItem(int index);
    void removeLastItem();
    UIWidget* getItem(int index);
    CCArray* getItems() const { return m_pItems; }
    int getIndex(UIWidget* item) const;
    void setGravity(int gravity);
    int getGravity() const { return m_eGravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_fItemsMargin; }
    void refreshView();
    void addEventListener(CCObject* target, SEL_ListViewExEvent selector);
    int getCurSelectedIndex() const { return m_nCurSelectedIndex; }

protected:
    void interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;
    void applyItemLayoutParameter(UIWidget* item);
    void insertItem(UIWidget* item, int index);

    UIWidget* m_pModel = nullptr;
    CCArray* m_pItems = nullptr;
    int m_eGravity = LISTVIEW_GRAVITY_CENTER_HORIZONTAL;
    float m_fItemsMargin = 0.0f;
    CCObject* m_pListViewEventListener = nullptr;
    SEL_ListViewExEvent m_pfnListViewEventSelector = nullptr;
    int m_nCurSelectedIndex = 0;
};

}  // namespace tarra::extension
