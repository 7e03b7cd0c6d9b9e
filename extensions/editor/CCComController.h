// A controller component: its own operations do nothing; input comes through CCInputDelegate.
#pragma once

#include "editor/CCInputDelegate.h"
#include "scene/CCComponent.h"

namespace tarra::extension {

class CCComController : public CCComponent, public CCInputDelegate {
public:
    static CCComController* create();

    CCComController();

    void update(float delta) override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
};

}  // namespace tarra::extension
