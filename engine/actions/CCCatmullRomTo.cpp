/*
 * Creates absolute Catmull-Rom splines by fixing the cardinal tension at 0.5. The copy asks
 * ccCopyTarget for a CCCatmullRomTo, then leaves CCCardinalSplineTo to fill it in.
 */
#include "actions/CCCatmullRomTo.h"

#include "scene/ccCreate.h"

namespace tarra {

CCCatmullRomTo* CCCatmullRomTo::create(float duration, CCPointArray* points) {
    return ccAutoreleaseIfInitialised(new CCCatmullRomTo(), [&](CCCatmullRomTo* spline) {
        return spline->initWithDuration(duration, points);
    });
}

bool CCCatmullRomTo::initWithDuration(float duration, CCPointArray* points) {
    return CCCardinalSplineTo::initWithDuration(duration, points, 0.5f);
}

CCObject* CCCatmullRomTo::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    ccCopyTarget<CCCatmullRomTo>(zone, ownedZone);
    return CCCardinalSplineTo::copyWithZone(zone);
}

}  // namespace tarra
