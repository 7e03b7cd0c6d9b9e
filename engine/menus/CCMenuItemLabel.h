// A menu item that shows a label node (any node with the label and colour protocols). It zooms to
// 1.2 times its scale while a touch is on it and shows its label in the disabled colour while
// disabled.
#pragma once

#include "menus/CCMenuItem.h"

namespace tarra {

class CCMenuItemLabel : public CCMenuItem {
public:
    static CCMenuItemLabel* create(CCNode* label, CCObject* target, SEL_MenuHandler selector);
    static CCMenuItemLabel* create(CCNode* label);

    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    // Sets the label's text and takes its new size.
    void setString(const char* label);

    virtual const ccColor3B& getDisabledColor();
    virtual void setDisabledColor(const ccColor3B& color);
    virtual CCNode* getLabel();
    // The label becomes the item's child, drawn from its bottom-left corner, and gives the item its
    // size; the previous label is removed with cleanup.
    virtual void setLabel(CCNode* label);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void setLabelColor(const ccColor3B& color);
    ccColor3B labelColor();

    ccColor3B m_tDisabledColor = ccBLACK;
    CCNode* m_pLabel = nullptr;  // a child, not retained separately
    ccColor3B m_tColorBackup = ccBLACK;
    float m_fOriginalScale = 0.0f;
};

}  // namespace tarra
