/*
 * Moves a node along a cardinal spline. initWithDuration checks and retains the point array, and
 * start derives the progress per segment and records the node's position. Each update samples
 * ccCardinalSplinePointAt and adds the displacement others gave the node since the last write. It
 * then writes through the virtual updatePosition, so subclasses can offset the point. reverse and
 * copyWithZone build new actions over a reversed or the same array.
 */
#include "actions/CCCardinalSplineTo.h"

#include "actions/CCPointArray.h"
#include "platform/CCCommon.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCCardinalSplineTo::~CCCardinalSplineTo() { CC_SAFE_RELEASE(m_pPoints); }

CCCardinalSplineTo* CCCardinalSplineTo::create(float duration, CCPointArray* points, float tension) {
    return ccAutoreleaseIfInitialised(new CCCardinalSplineTo(), [&](CCCardinalSplineTo* spline) {
        return spline->initWithDuration(duration, points, tension);
    });
}

bool CCCardinalSplineTo::initWithDuration(float duration, CCPointArray* points, float tension) {
    // A null array is rejected before the interval base or any field is set.
    if (!points) {
        CCLog("CCCardinalSplineTo: no points to follow");
        return false;
    }
    if (!CCActionInterval::initWithDuration(duration)) return false;
    setPoints(points);
    m_fTension = tension;
    return true;
}

void CCCardinalSplineTo::setPoints(CCPointArray* points) { ccReplaceRetained(m_pPoints, points); }

CCObject* CCCardinalSplineTo::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCCardinalSplineTo* copy = ccCopyTarget<CCCardinalSplineTo>(zone, ownedZone);
    CCActionInterval::copyWithZone(zone);
    // Re-initialising the copy makes it retain the same point array rather than a duplicate.
    copy->initWithDuration(m_fDuration, m_pPoints, m_fTension);
    return copy;
}

void CCCardinalSplineTo::start(CCNode* target) {
    CCActionInterval::start(target);
    // Example: 5 points give 4 segments and m_fDeltaT 0.25; below 2 points the value is never
    // read, since update returns early.
    const unsigned int segments = m_pPoints->count() - 1;
    if (m_pPoints->count() < 2) CCLog("CCCardinalSplineTo: %u points make no path", m_pPoints->count());
    m_fDeltaT = 1.0f / float(segments);
    // Both reset on every start, so stacking counts only moves made during this run.
    m_previousPosition = target->getPosition();
    m_accumulatedDiff = CCPointZero;
}

void CCCardinalSplineTo::update(float t) {
    // Guards the same fewer-than-two case start logged, leaving the node untouched.
    if (m_pPoints->count() < 2) return;
    CCPoint newPos = ccCardinalSplinePointAt(*m_pPoints, m_fTension, m_fDeltaT, t);

    // Stacking: whatever moved the node since the last write keeps its displacement, also in the
    // updates after the other mover has stopped.
    const CCPoint& position = m_pTarget->getPosition();
    // Example: the spline wrote (10, 0) last frame and another action moved the node to (12, 3);
    // the difference (2, 3) joins the running sum and shifts every later point.
    m_accumulatedDiff = m_accumulatedDiff + (position - m_previousPosition);
    newPos = newPos + m_accumulatedDiff;
    updatePosition(newPos);
}

void CCCardinalSplineTo::updatePosition(const CCPoint& newPos) {
    m_pTarget->setPosition(newPos);
    m_previousPosition = newPos;
}

CCActionInterval* CCCardinalSplineTo::reverse() {
    // The reversed array is retained by the new action through setPoints; the original array is
    // left as it is.
    return create(m_fDuration, m_pPoints->reversedCopy(), m_fTension);
}

}  // namespace tarra
