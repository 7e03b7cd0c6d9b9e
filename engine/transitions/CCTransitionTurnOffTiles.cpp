/*
 * Switches off the outgoing scene's tiles over the whole duration, uncovering the incoming scene
 * drawn below it, then ends the transition and stops the grid.
 */
#include "transitions/CCTransitionTurnOffTiles.h"

#include "actions/CCCallFunc.h"
#include "actions/CCSequence.h"
#include "effects/CCStopGrid.h"
#include "effects/CCTurnOffTiles.h"
#include "transitions/ccTransitionTiles.h"

namespace tarra {

CCTransitionTurnOffTiles* CCTransitionTurnOffTiles::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionTurnOffTiles>(t, scene);
}

// The outgoing scene stays on top, since only its tiles are switched off.
void CCTransitionTurnOffTiles::sceneOrder() { m_bIsInSceneOnTop = false; }

CCActionInterval* CCTransitionTurnOffTiles::easeActionWithAction(CCActionInterval* action) { return action; }

void CCTransitionTurnOffTiles::onEnter() {
    CCTransitionScene::onEnter();
    CCTurnOffTiles* tiles = CCTurnOffTiles::create(m_fDuration, ccTransitionTileGridSize(), 0);
    // easeActionWithAction returns the tiles action unchanged, so no easing is added.
    m_pOutScene->runAction(CCSequence::create(
        easeActionWithAction(tiles), CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        CCStopGrid::create(), nullptr));
}

}  // namespace tarra
