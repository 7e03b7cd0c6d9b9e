/*
 * Gives instant actions their shared behaviour: any step performs update(1) once, and the action
 * then counts as done.
 */
#include "actions/CCActionInstant.h"

namespace tarra {

CCObject* CCActionInstant::copyWithZone(CCZone* zone) {
    return ccCopyWithBase<CCActionInstant, CCFiniteTimeAction>(this, zone);
}

bool CCActionInstant::isDone() { return true; }

void CCActionInstant::step(float dt) { update(1.0f); }

void CCActionInstant::update(float t) {}

CCActionInstant* CCActionInstant::reverse() { return ccAutoreleasedCopy(this); }

}  // namespace tarra
