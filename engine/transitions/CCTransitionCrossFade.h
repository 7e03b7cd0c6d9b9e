// Cross-fades snapshots of the two scenes taken on entering: the outgoing picture fades out over
// the incoming one. The scenes themselves are not drawn while it runs.
#pragma once

#include "transitions/CCTransition.h"

namespace tarra {

class CCTransitionCrossFade : public CCTransitionScene {
public:
    static CCTransitionCrossFade* create(float t, CCScene* scene);

    // Ends at once when a snapshot cannot be made, so touches never stay off.
    void onEnter() override;
    // The layer goes before the base exit, with its cleanup.
    void onExit() override;
    void draw() override;
};

}  // namespace tarra
