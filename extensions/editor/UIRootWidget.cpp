/*
 * A root layout that takes the window size from the director once, during init.
 */
#include "editor/UIRootWidget.h"

#include "director/CCDirector.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

UIRootWidget* UIRootWidget::create() { return ccCreateInitialised<UIRootWidget>(); }

bool UIRootWidget::init() {
    if (!UILayout::init()) return false;
    setSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

const char* UIRootWidget::getDescription() const { return "RootWidget"; }

}  // namespace tarra::extension
