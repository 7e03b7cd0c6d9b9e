// The base of every clickable menu entry: an enabled flag, a selected flag and a callback (a target
// with a menu-handler selector, and optionally a script tap handler). The menu drives it through
// selected, unselected and activate; subclasses show those states in their own way.
#pragma once

#include "base/CCGeometry.h"
#include "scene/CCNodeRGBA.h"

namespace tarra {

class CCMenuItem;

// A member function of the target that receives the activated item.
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
#define menu_selector(_SELECTOR) static_cast<::tarra::SEL_MenuHandler>(&_SELECTOR)

class CCMenuItem : public CCNodeRGBA {
public:
    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* target, SEL_MenuHandler selector);

    CCMenuItem() = default;
    ~CCMenuItem() override;

    bool initWithTarget(CCObject* target, SEL_MenuHandler selector);
    void setTarget(CCObject* target, SEL_MenuHandler selector);

    // The item's rectangle in its parent's space.
    CCRect rect();

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void registerScriptTapHandler(int handler);
    virtual void unregisterScriptTapHandler();
    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);
    virtual bool isSelected();

protected:
    bool m_bSelected = false;
    bool m_bEnabled = false;

private:
    CCObject* m_pListener = nullptr;  // not retained
    SEL_MenuHandler m_pfnSelector = nullptr;
    int m_nScriptTapHandler = 0;
};

}  // namespace tarra
