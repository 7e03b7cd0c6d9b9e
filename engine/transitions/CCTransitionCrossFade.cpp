#include "transitions/CCTransitionCrossFade.h"

#include "actions/CCCallFunc.h"
#include "actions/CCFadeTo.h"
#include "actions/CCSequence.h"
#include "director/CCDirector.h"
#include "platform/CCCommon.h"
#include "scene/CCLayerColor.h"
#include "scene/CCRenderTexture.h"
#include "sprites/CCSprite.h"

namespace tarra {

namespace {
// A snapshot of the scene in a window-sized render texture centred on the window; null when the
// texture cannot be made.
CCRenderTexture* snapshot(CCScene* scene, const CCSize& size) {
    CCRenderTexture* texture = CCRenderTexture::create(int(size.width), int(size.height));
    if (!texture) return nullptr;
    texture->getSprite()->setAnchorPoint(CCPoint(0.5f, 0.5f));
    texture->setPosition(CCPoint(size.width / 2, size.height / 2));
    texture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    texture->begin();
    scene->visit();
    texture->end();
    return texture;
}
}  // namespace

CCTransitionCrossFade* CCTransitionCrossFade::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionCrossFade>(t, scene);
}

void CCTransitionCrossFade::draw() {}

void CCTransitionCrossFade::onEnter() {
    CCTransitionScene::onEnter();
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCLayerColor* layer = CCLayerColor::create(ccColor4B{0, 0, 0, 0});

    CCRenderTexture* inTexture = snapshot(m_pInScene, size);
    CCRenderTexture* outTexture = inTexture ? snapshot(m_pOutScene, size) : nullptr;
    if (!outTexture) {
        CCLog("CCTransitionCrossFade::onEnter: cannot snapshot the scenes; switching at once");
        finish();
        return;
    }

    inTexture->getSprite()->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
    outTexture->getSprite()->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    layer->addChild(inTexture);
    layer->addChild(outTexture);
    inTexture->getSprite()->setOpacity(255);
    outTexture->getSprite()->setOpacity(255);

    outTexture->getSprite()->runAction(
        CCSequence::create(CCFadeTo::create(m_fDuration, 0),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr));

    addChild(layer, 2, kSceneFade);
}

void CCTransitionCrossFade::onExit() {
    // Cleaned up as it goes: a transition ended early (a scene change or a purge mid-way) would
    // otherwise leave the layer's action paused in the action manager, holding the layer for good.
    removeChildByTag(kSceneFade, true);
    CCTransitionScene::onExit();
}

}  // namespace tarra
