/*
 * Runs a tile fade on the outgoing scene, which is drawn above the incoming one, so the fading
 * tiles uncover it; subclasses change only the effect through actionWithSize.
 */
#include "transitions/CCTransitionFadeTR.h"

#include "actions/CCCallFunc.h"
#include "actions/CCSequence.h"
#include "effects/CCFadeOutTRTiles.h"
#include "effects/CCStopGrid.h"
#include "transitions/ccTransitionTiles.h"

namespace tarra {

CCTransitionFadeTR* CCTransitionFadeTR::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionFadeTR>(t, scene);
}

// Keeps the outgoing scene on top, since its tiles are the ones that fade away.
void CCTransitionFadeTR::sceneOrder() { m_bIsInSceneOnTop = false; }

CCActionInterval* CCTransitionFadeTR::easeActionWithAction(CCActionInterval* action) { return action; }

void CCTransitionFadeTR::onEnter() {
    CCTransitionScene::onEnter();
    // The grid size comes from the shared helper, and the virtual call lets each subclass choose
    // its sweep direction.
    CCActionInterval* action = actionWithSize(ccTransitionTileGridSize());
    // finish runs once the effect ends, and the grid is stopped only after that.
    m_pOutScene->runAction(CCSequence::create(
        easeActionWithAction(action), CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
        CCStopGrid::create(), nullptr));
}

CCActionInterval* CCTransitionFadeTR::actionWithSize(const CCSize& size) {
    return CCFadeOutTRTiles::create(m_fDuration, size);
}

}  // namespace tarra
