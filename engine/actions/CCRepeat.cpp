/*
 * Repeats an inner finite-time action a fixed number of times within one interval, whose duration
 * is the inner duration times the count. The whole progress is cut into equal cycles: m_fNextDt
 * marks the end of the current cycle as a fraction of the whole, and m_uTotal counts finished
 * cycles, which also decides isDone. Each boundary crossed finishes, stops and restarts the inner
 * action on the same target.
 */
#include "actions/CCRepeat.h"

#include <cmath>

#include "actions/CCActionInstant.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCRepeat::~CCRepeat() { CC_SAFE_RELEASE(m_pInnerAction); }

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
    return ccAutoreleaseIfInitialised(new CCRepeat(),
                                      [&](CCRepeat* repeat) { return repeat->initWithAction(action, times); });
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    if (!CCActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times))) return false;
    m_uTimes = times;
    ccReplaceRetained(m_pInnerAction, action);
    m_bActionInstant = dynamic_cast<CCActionInstant*>(action) != nullptr;
    m_uTotal = 0;
    return true;
}

CCObject* CCRepeat::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCRepeat, CCActionInterval>(this, zone);
    copy->initWithAction(ccAutoreleasedCopy(m_pInnerAction), m_uTimes);
    return copy;
}

void CCRepeat::start(CCNode* target) {
    m_uTotal = 0;
    // Example: an inner action of 1 s repeated 3 times gives a 3 s whole and a first boundary at
    // 1/3.
    m_fNextDt = m_pInnerAction->getDuration() / m_fDuration;
    CCActionInterval::start(target);
    m_pInnerAction->start(target);
}

void CCRepeat::stop() {
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float t) {
    if (m_uTimes == 0) return;
    const float cycle = m_pInnerAction->getDuration() / m_fDuration;
    // Example with 3 cycles: t = 0.2 lies below 1/3, so the inner action gets fmodf(0.6, 1) = 0.6.
    if (t < m_fNextDt) {
        // Within the current cycle.
        m_pInnerAction->update(fmodf(t * static_cast<float>(m_uTimes), 1.0f));
        return;
    }
    // Every cycle this frame crossed ends with progress 1 and a stop, and the next one starts.
    // An instant action takes no time, so all of its performances happen here, in one frame.
    while (t > m_fNextDt && m_uTotal < m_uTimes) {
        m_pInnerAction->update(1.0f);
        ++m_uTotal;
        m_pInnerAction->stop();
        m_pInnerAction->start(m_pTarget);
        m_fNextDt += cycle;
    }
    // Progress 1 closes the last cycle, which the strict comparison above leaves open. Example
    // with 3 cycles: t = 1 crosses the boundary at 2/3, leaving m_fNextDt at 1 and the count at 2,
    // and this step makes the count 3.
    if (t >= 1.0f && m_uTotal < m_uTimes) ++m_uTotal;
    if (m_bActionInstant) return;
    if (m_uTotal == m_uTimes) {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
    } else {
        // Progress within the cycle that began at m_fNextDt - cycle; e.g. with 3 cycles, t = 0.5
        // gives (0.5 - 1/3) / (1/3) = 0.5.
        m_pInnerAction->update((t - (m_fNextDt - cycle)) / cycle);
    }
}

bool CCRepeat::isDone() { return m_uTotal == m_uTimes; }

CCActionInterval* CCRepeat::reverse() {
    CCFiniteTimeAction* innerReverse = m_pInnerAction->reverse();
    return innerReverse ? create(innerReverse, m_uTimes) : nullptr;
}

}  // namespace tarra
