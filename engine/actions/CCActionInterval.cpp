/*
 * Converts frame times into a clamped progress from 0 to 1. start resets the elapsed time, step
 * accumulates it and calls update, and isDone compares it with the duration. The base reverse and
 * amplitude rate return null and 0, and the amplitude setter does nothing.
 */
#include "actions/CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace tarra {

CCActionInterval* CCActionInterval::create(float duration) {
    auto* action = new CCActionInterval();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

bool CCActionInterval::initWithDuration(float duration) {
    // Never 0, so that progress = elapsed / duration is always defined.
    m_fDuration = duration == 0.0f ? FLT_EPSILON : duration;
    m_elapsed = 0.0f;
    m_bFirstTick = true;
    return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCActionInterval* copy = ccCopyTarget<CCActionInterval>(zone, ownedZone);
    CCFiniteTimeAction::copyWithZone(zone);
    // Only the duration is carried over; the copy's elapsed time and first-tick flag restart as in
    // a new action.
    copy->initWithDuration(m_fDuration);
    return copy;
}

bool CCActionInterval::isDone() { return m_elapsed >= m_fDuration; }

void CCActionInterval::start(CCNode* target) {
    CCFiniteTimeAction::start(target);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

void CCActionInterval::step(float dt) {
    // The frame time of the first step is dropped: progress starts at exactly 0.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += dt;
    }
    // Dividing by at least FLT_EPSILON keeps the division defined; e.g. 0.5 s elapsed of a 2 s
    // duration gives t = 0.25.
    float t = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    t = std::max(0.0f, std::min(1.0f, t));
    if (std::isnan(t)) t = 1.0f;
    update(t);
}

CCActionInterval* CCActionInterval::reverse() { return nullptr; }

void CCActionInterval::setAmplitudeRate(float amp) {}

float CCActionInterval::getAmplitudeRate() { return 0.0f; }

}  // namespace tarra
