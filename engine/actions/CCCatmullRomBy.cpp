/*
 * Creates relative Catmull-Rom splines by fixing the cardinal tension at 0.5. The copy asks
 * ccCopyTarget for a CCCatmullRomBy, then leaves CCCardinalSplineBy to fill it in.
 */
#include "actions/CCCatmullRomBy.h"

#include "scene/ccCreate.h"

namespace tarra {

CCCatmullRomBy* CCCatmullRomBy::create(float duration, CCPointArray* points) {
    return ccAutoreleaseIfInitialised(new CCCatmullRomBy(), [&](CCCatmullRomBy* spline) {
        return spline->initWithDuration(duration, points);
    });
}

bool CCCatmullRomBy::initWithDuration(float duration, CCPointArray* points) {
    return CCCardinalSplineTo::initWithDuration(duration, points, 0.5f);
}

CCObject* CCCatmullRomBy::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    ccCopyTarget<CCCatmullRomBy>(zone, ownedZone);
    return CCCardinalSplineBy::copyWithZone(zone);
}

}  // namespace tarra
