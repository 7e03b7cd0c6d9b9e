// A controller component: input comes through CCInputDelegate, registered while the controller
// is attached and its owner is not out of the scene.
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
    // Input follows the owner: none while it is out of the running scene or after detaching.
    void onOwnerEnter() override;
    void onOwnerExit() override;
};

}  // namespace tarra::extension
