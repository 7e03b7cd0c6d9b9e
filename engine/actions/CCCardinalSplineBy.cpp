/*
 * Runs a cardinal spline relative to where the node stood at start. The base samples the spline
 * and applies its stacking offset, and updatePosition adds the start position before writing.
 * reverse rebuilds the points into a relative path that retraces the route, as a new action with
 * the same duration and tension.
 */
#include "actions/CCCardinalSplineBy.h"

#include "actions/CCPointArray.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCCardinalSplineBy* CCCardinalSplineBy::create(float duration, CCPointArray* points, float tension) {
    return ccAutoreleaseIfInitialised(new CCCardinalSplineBy(), [&](CCCardinalSplineBy* spline) {
        return spline->initWithDuration(duration, points, tension);
    });
}

CCObject* CCCardinalSplineBy::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    ccCopyTarget<CCCardinalSplineBy>(zone, ownedZone);
    return CCCardinalSplineTo::copyWithZone(zone);
}

void CCCardinalSplineBy::start(CCNode* target) {
    CCCardinalSplineTo::start(target);
    // Read after the base start has run; every spline point is from then on an offset from this
    // position.
    m_startPosition = target->getPosition();
}

void CCCardinalSplineBy::updatePosition(const CCPoint& newPos) {
    // Example: start (100, 50) and spline point (10, 0) put the node at (110, 50), which update
    // compares against next time to detect outside moves.
    const CCPoint position = newPos + m_startPosition;
    m_pTarget->setPosition(position);
    m_previousPosition = position;
}

CCActionInterval* CCCardinalSplineBy::reverse() {
    // The points as steps from one to the next, the first kept as it is.
    auto* steps = static_cast<CCPointArray*>(m_pPoints->copy());
    // Example: points (0,0), (10,0), (10,10) become steps (0,0), (10,0), (0,10); going forward
    // keeps each original value in previous, so steps are not taken from already rewritten
    // entries.
    CCPoint previous = steps->getPointAt(0);
    for (unsigned int i = 1; i < steps->count(); ++i) {
        const CCPoint current = steps->getPointAt(int(i));
        steps->replacePointAt(current - previous, i);
        previous = current;
    }
    CCPointArray* reversed = steps->reversedCopy();
    steps->release();

    // Walk the steps backwards from the negated end point.
    if (reversed->count() > 0) {
        // Continuing the example, the reversed steps (0,10), (10,0), (0,0) become (0,0), (0,-10),
        // (-10,-10): from the end offset (10,10) the node returns through (10,0) to (0,0).
        previous = -reversed->getPointAt(int(reversed->count()) - 1);
        reversed->removePointAt(reversed->count() - 1);
        reversed->insertPointAt(previous, 0);
        for (unsigned int i = 1; i < reversed->count(); ++i) {
            const CCPoint point = -reversed->getPointAt(int(i)) + previous;
            reversed->replacePointAt(point, i);
            previous = point;
        }
    }
    return create(m_fDuration, reversed, m_fTension);
}

}  // namespace tarra
