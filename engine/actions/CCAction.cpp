/*
 * Implements the base action: create autoreleases it, a copy carries only the tag, start records
 * the target as both current and original, stop clears only the current one, and a base action
 * reports itself done at once.
 */
#include "actions/CCAction.h"

#include "base/CCString.h"

namespace tarra {

CCAction* CCAction::create() {
    auto* action = new CCAction();
    action->autorelease();
    return action;
}

const char* CCAction::description() {
    return CCString::createWithFormat("<CCAction | Tag = %d>", m_nTag)->getCString();
}

CCObject* CCAction::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCAction* copy = ccCopyTarget<CCAction>(zone, ownedZone);
    copy->m_nTag = m_nTag;
    return copy;
}

bool CCAction::isDone() { return true; }

void CCAction::start(CCNode* target) { m_pOriginalTarget = m_pTarget = target; }

void CCAction::stop() { m_pTarget = nullptr; }

void CCAction::step(float dt) {}

void CCAction::update(float t) {}

}  // namespace tarra
