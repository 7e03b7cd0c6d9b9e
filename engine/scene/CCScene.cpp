/*
 * Builds the root scene node, which ignores its anchor point for positioning and is anchored at
 * its centre, and sizes it to the director's window; init fails when there is no director.
 */
#include "scene/CCScene.h"

#include "scene/ccCreate.h"

#include "director/CCDirector.h"

namespace tarra {

CCScene::CCScene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene* CCScene::create() { return ccCreateInitialised<CCScene>(); }

bool CCScene::init() {
    CCDirector* director = CCDirector::sharedDirector();
    if (!director) return false;
    setContentSize(director->getWinSize());
    return true;
}

}  // namespace tarra
