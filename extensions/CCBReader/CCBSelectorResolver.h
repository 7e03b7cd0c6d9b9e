// Implemented by objects that name their callbacks to the scene-editor reader.
#pragma once

#include "actions/CCCallFunc.h"
#include "controls/CCControl.h"
#include "menus/CCMenuItem.h"

namespace tarra::extension {

class CCBSelectorResolver {
public:
    virtual ~CCBSelectorResolver() = default;
    virtual SEL_MenuHandler resolveMenuItemSelector(CCObject* target, const char* selectorName) = 0;
    virtual SEL_CallFuncN resolveCallFuncSelector(CCObject* target, const char* selectorName) {
        (void)target;
        (void)selectorName;
        return nullptr;
    }
    virtual CCControlHandler resolveControlSelector(CCObject* target, const char* selectorName) = 0;
};

}  // namespace tarra::extension
