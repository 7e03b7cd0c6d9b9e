// Scene transitions: a scene that animates from the running scene to a new one. The director
// only tests whether a scene is one (a run-time type test); the transitions themselves build on
// this class.
#pragma once

#include "scene/CCScene.h"

namespace tarra {

class CCTransitionScene : public CCScene {
public:
    CCTransitionScene() = default;
    ~CCTransitionScene() override = default;
};

}  // namespace tarra
