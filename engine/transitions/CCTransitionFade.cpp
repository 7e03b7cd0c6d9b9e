/*
 * Fades to a colour and back. A colour layer above both scenes fades in over half the duration
 * while the outgoing scene shows. hideOutShowIn then swaps which scene is visible, the layer fades
 * out over the incoming scene for the other half, and finish hands over to that scene.
 */
#include "transitions/CCTransitionFade.h"

#include "actions/CCCallFunc.h"
#include "actions/CCFadeIn.h"
#include "actions/CCFadeOut.h"
#include "actions/CCSequence.h"
#include "scene/CCLayerColor.h"
#include "scene/ccCreate.h"

namespace tarra {

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene, const ccColor3B& color) {
    return ccAutoreleaseIfInitialised(new CCTransitionFade(), [&](CCTransitionFade* transition) {
        return transition->initWithDuration(duration, scene, color);
    });
}

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene) {
    return create(duration, scene, ccc3(0, 0, 0));
}

bool CCTransitionFade::initWithDuration(float t, CCScene* scene, const ccColor3B& color) {
    if (!CCTransitionScene::initWithDuration(t, scene)) return false;
    // Alpha 0 so the layer starts invisible, and the fade-in raises it from there.
    m_tColor = ccColor4B{color.r, color.g, color.b, 0};
    return true;
}

bool CCTransitionFade::initWithDuration(float t, CCScene* scene) {
    return initWithDuration(t, scene, ccc3(0, 0, 0));
}

void CCTransitionFade::onEnter() {
    CCTransitionScene::onEnter();

    CCLayerColor* layer = CCLayerColor::create(m_tColor);
    // Hidden until the layer is opaque, so only the outgoing scene shows under the first half of
    // the fade.
    m_pInScene->setVisible(false);
    addChild(layer, 2, kSceneFade);

    // The layer just added, fetched back by its tag.
    CCNode* f = getChildByTag(kSceneFade);
    // Example: a 1 s transition fades in over 0.5 s, swaps the scenes, fades out over 0.5 s, then
    // schedules the hand-over.
    CCActionInterval* a =
        CCSequence::create(CCFadeIn::create(m_fDuration / 2),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
                           CCFadeOut::create(m_fDuration / 2),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr);
    f->runAction(a);
}

void CCTransitionFade::onExit() {
    // Unlike in the cross-fade, the layer is removed after the base exit, not before it.
    CCTransitionScene::onExit();
    // Cleaned up as it goes: a transition ended early (a scene change or a purge mid-way) would
    // otherwise leave the layer's action paused in the action manager, holding the layer for good.
    removeChildByTag(kSceneFade, true);
}

}  // namespace tarra
