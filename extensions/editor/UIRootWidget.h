// The root of a UI layer's widget tree: an absolute layout the size of the window.
#pragma once

#include "editor/UILayout.h"

namespace tarra::extension {

class UIRootWidget : public UILayout {
public:
    static UIRootWidget* create();

    bool init() override;
    const char* getDescription() const override;
};

}  // namespace tarra::extension
