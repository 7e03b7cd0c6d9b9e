#include "SceneFade.h"

#include "director/CCDirector.h"
#include "scene/CCScene.h"

#if __has_include("transitions/CCTransitionFade.h")
#include "transitions/CCTransitionFade.h"
#define TARRAVEL_HAS_FADE 1
#endif

using namespace tarra;

namespace tarravel {

void ReplaceSceneWithFade(CCScene* scene) {
    if (!scene) return;
#ifdef TARRAVEL_HAS_FADE
    CCScene* fade = CCTransitionFade::create(0.5f, scene);
    if (fade) scene = fade;
#endif
    CCDirector::sharedDirector()->replaceScene(scene);
}

}  // namespace tarravel
