/*
 * Wraps a scene in a half-second fade and has the director replace the running scene with it.
 */
#include "SceneFade.h"

#include "director/CCDirector.h"
#include "scene/CCScene.h"
#include "transitions/CCTransitionFade.h"

using namespace tarra;

namespace tarravel {

void ReplaceSceneWithFade(CCScene* scene) {
    if (!scene) return;
    CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(0.5f, scene));
}

}  // namespace tarravel
