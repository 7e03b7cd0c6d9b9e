/*
 * Runs two finite-time actions side by side on one target over the longer of their two durations.
 * Lists and arrays of more actions are folded into nested spawns by the pair helpers.
 * initWithTwoActions pads the shorter action with a trailing delay, and start, update and stop
 * forward to both children with the same progress.
 */
#include "actions/CCSpawn.h"

#include <algorithm>

#include "actions/CCDelayTime.h"
#include "actions/CCSequence.h"
#include "actions/ccActionPairs.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCSpawn::~CCSpawn() {
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
}

CCSpawn* CCSpawn::createFromList(CCFiniteTimeAction* const* actions, size_t count) {
    return ccFoldActionList<CCSpawn>(actions, count);
}

CCSpawn* CCSpawn::create(CCArray* arrayOfActions) { return ccFoldActionArray<CCSpawn>(arrayOfActions); }

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* action1, CCFiniteTimeAction* action2) {
    return ccAutoreleaseIfInitialised(
        new CCSpawn(), [&](CCSpawn* spawn) { return spawn->initWithTwoActions(action1, action2); });
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* action1, CCFiniteTimeAction* action2) {
    if (!action1 || !action2) return false;
    const float d1 = action1->getDuration();
    const float d2 = action2->getDuration();
    CCActionInterval::initWithDuration(std::max(d1, d2));

    CCFiniteTimeAction* one = action1;
    CCFiniteTimeAction* two = action2;
    // Example: d1 = 2 and d2 = 0.5 give a spawn duration of 2, and two becomes action2 followed by
    // a 1.5 delay, so both children reach progress 1 together.
    if (d1 > d2) {
        two = CCSequence::createWithTwoActions(action2, CCDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        one = CCSequence::createWithTwoActions(action1, CCDelayTime::create(d2 - d1));
    }
    // When the durations are equal, the given actions themselves are stored without padding.
    ccReplaceRetained(m_pOne, one);
    ccReplaceRetained(m_pTwo, two);
    return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCSpawn, CCActionInterval>(this, zone);
    // The copy is rebuilt from copies of the stored children, which are already padded to equal
    // durations, so no further delay is added.
    copy->initWithTwoActions(ccAutoreleasedCopy(m_pOne), ccAutoreleasedCopy(m_pTwo));
    return copy;
}

void CCSpawn::start(CCNode* target) {
    CCActionInterval::start(target);
    m_pOne->start(target);
    m_pTwo->start(target);
}

void CCSpawn::stop() {
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float t) {
    if (m_pOne) m_pOne->update(t);
    if (m_pTwo) m_pTwo->update(t);
}

CCActionInterval* CCSpawn::reverse() {
    CCFiniteTimeAction* one = m_pOne->reverse();
    CCFiniteTimeAction* two = m_pTwo->reverse();
    return one && two ? createWithTwoActions(one, two) : nullptr;
}

}  // namespace tarra
