// Fades the screen to a colour over the first half of the duration, swaps the scenes under the
// full colour and fades back over the second half.
#pragma once

#include "renderer/ccTypes.h"
#include "transitions/CCTransition.h"

namespace tarra {

class CCTransitionFade : public CCTransitionScene {
public:
    // Null when the base initialisation fails.
    static CCTransitionFade* create(float duration, CCScene* scene, const ccColor3B& color);
    // Through black.
    static CCTransitionFade* create(float duration, CCScene* scene);

    virtual bool initWithDuration(float t, CCScene* scene, const ccColor3B& color);
    bool initWithDuration(float t, CCScene* scene) override;

    void onEnter() override;
    // The colour layer goes after the base exit, with its cleanup.
    void onExit() override;

protected:
    ccColor4B m_tColor = {0, 0, 0, 0};
};

}  // namespace tarra
