/*
 * Creates and initialises a transition that carries an orientation; create returns null when
 * initialisation fails, and getOrientation reads the stored orientation back.
 */
#include "transitions/CCTransitionSceneOriented.h"

#include "scene/ccCreate.h"

namespace tarra {

CCTransitionSceneOriented* CCTransitionSceneOriented::create(float t, CCScene* scene,
                                                             tOrientation orientation) {
    return ccAutoreleaseIfInitialised(new CCTransitionSceneOriented(),
                                      [&](CCTransitionSceneOriented* transition) {
                                          return transition->initWithDuration(t, scene, orientation);
                                      });
}

bool CCTransitionSceneOriented::initWithDuration(float t, CCScene* scene, tOrientation orientation) {
    // On failure the orientation keeps its default, kCCTransitionOrientationLeftOver.
    if (!CCTransitionScene::initWithDuration(t, scene)) return false;
    m_eOrientation = orientation;
    return true;
}

}  // namespace tarra
