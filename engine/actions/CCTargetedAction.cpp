/*
 * Lets an action running on one node drive a different node, which it retains. The targeted action
 * takes the inner action's duration. start hands the inner action the forced target instead of the
 * node this action was started on, while update and stop forward straight to the inner action.
 */
#include "actions/CCTargetedAction.h"

#include "platform/CCCommon.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCTargetedAction::~CCTargetedAction() {
    CC_SAFE_RELEASE(m_pForcedTarget);
    CC_SAFE_RELEASE(m_pAction);
}

CCTargetedAction* CCTargetedAction::create(CCNode* target, CCFiniteTimeAction* action) {
    return ccAutoreleaseIfInitialised(new CCTargetedAction(),
                                      [&](CCTargetedAction* a) { return a->initWithTarget(target, action); });
}

bool CCTargetedAction::initWithTarget(CCNode* target, CCFiniteTimeAction* action) {
    if (!target || !action) {
        CCLog("CCTargetedAction: needs both a target and an action");
        return false;
    }
    // The duration is read once here, so a later change to the inner action's duration does not
    // reach this action.
    if (!CCActionInterval::initWithDuration(action->getDuration())) return false;
    setForcedTarget(target);
    ccReplaceRetained(m_pAction, action);
    return true;
}

void CCTargetedAction::setForcedTarget(CCNode* target) { ccReplaceRetained(m_pForcedTarget, target); }

CCObject* CCTargetedAction::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCTargetedAction* copy = ccCopyTarget<CCTargetedAction>(zone, ownedZone);
    CCActionInterval::copyWithZone(zone);
    auto* actionCopy = static_cast<CCFiniteTimeAction*>(m_pAction->copy());
    actionCopy->autorelease();
    // The copy keeps the same forced target node rather than a copy of it, and pairs it with a
    // fresh copy of the inner action.
    copy->initWithTarget(m_pForcedTarget, actionCopy);
    return copy;
}

void CCTargetedAction::start(CCNode* target) {
    CCActionInterval::start(target);
    m_pAction->start(m_pForcedTarget);
}

void CCTargetedAction::stop() { m_pAction->stop(); }

void CCTargetedAction::update(float t) { m_pAction->update(t); }

}  // namespace tarra
