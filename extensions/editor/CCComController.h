// A controller component: input comes through CCInputDelegate, registered only while the
// controller is attached to a node in the running scene.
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
    // Input follows the owner: none before it enters the running scene, after it leaves, or
    // after detaching.
    void onOwnerEnter() override;
    void onOwnerExit() override;
};

}  // namespace tarra::extension
