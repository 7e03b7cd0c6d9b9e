/*
 * Orbits a target node's camera eye. Start angles and radius come from the caller, or for NaN
 * values from the camera's current eye. update moves the eye along linearly interpolated radius
 * and angles. Degrees are stored as given, and radian copies are used for the maths.
 */
#include "actions/CCOrbitCamera.h"

#include <cfloat>
#include <cmath>

#include "scene/CCCamera.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// pi / 180 and 180 / pi, used to move between the caller's degrees and the trig functions'
// radians.
constexpr float kDegreesToRadians = 0.01745329252f;
constexpr float kRadiansToDegrees = 57.29577951f;
}  // namespace

CCOrbitCamera* CCOrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    return ccAutoreleaseIfInitialised(new CCOrbitCamera(), [&](CCOrbitCamera* orbit) {
        return orbit->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                                       deltaAngleX);
    });
}

bool CCOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    // Deltas are converted once here; start angles are converted in start, after any NaN has been
    // filled.
    m_fRadDeltaZ = m_fDeltaAngleZ * kDegreesToRadians;
    m_fRadDeltaX = m_fDeltaAngleX * kDegreesToRadians;
    return true;
}

CCObject* CCOrbitCamera::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCOrbitCamera* copy = ccCopyTarget<CCOrbitCamera>(zone, ownedZone);
    CCActionInterval::copyWithZone(zone);
    // Copies carry the current radius and angles, including any values filled in by an earlier
    // start.
    copy->initWithDuration(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ, m_fAngleX,
                           m_fDeltaAngleX);
    return copy;
}

void CCOrbitCamera::start(CCNode* target) {
    // The base start runs first, so m_pTarget is set before sphericalRadius reads its camera.
    CCActionCamera::start(target);
    float radius = 0.0f;
    float zenith = 0.0f;
    float azimuth = 0.0f;
    sphericalRadius(&radius, &zenith, &azimuth);
    // Filled in once: a restart keeps the values measured at the first start.
    if (std::isnan(m_fRadius)) m_fRadius = radius;
    if (std::isnan(m_fAngleZ)) m_fAngleZ = zenith * kRadiansToDegrees;
    if (std::isnan(m_fAngleX)) m_fAngleX = azimuth * kRadiansToDegrees;
    // Recomputed on every start from the degree values.
    m_fRadZ = m_fAngleZ * kDegreesToRadians;
    m_fRadX = m_fAngleX * kDegreesToRadians;
}

void CCOrbitCamera::update(float t) {
    // Radius and angles move linearly with t. Radius 1 with delta 1 at t = 0.5 gives 1.5 eye
    // distances.
    const float r = (m_fRadius + m_fDeltaRadius * t) * CCCamera::getZEye();
    const float za = m_fRadZ + m_fRadDeltaZ * t;
    const float xa = m_fRadX + m_fRadDeltaX * t;
    // Standard spherical-to-Cartesian conversion, offset by the centre values kept by the camera
    // base.
    const float i = sinf(za) * cosf(xa) * r + m_fCenterXOrig;
    const float j = sinf(za) * sinf(xa) * r + m_fCenterYOrig;
    const float k = cosf(za) * r + m_fCenterZOrig;
    m_pTarget->getCamera()->setEyeXYZ(i, j, k);
}

// Measures the eye relative to the camera centre in spherical form; update uses the same angle
// meanings.
void CCOrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth) {
    float ex, ey, ez, cx, cy, cz;
    CCCamera* camera = m_pTarget->getCamera();
    camera->getEyeXYZ(&ex, &ey, &ez);
    camera->getCenterXYZ(&cx, &cy, &cz);

    const float x = ex - cx;
    const float y = ey - cy;
    const float z = ez - cz;
    // An eye on the centre, or on the z axis through it, would divide by zero.
    float r = sqrtf(powf(x, 2) + powf(y, 2) + powf(z, 2));
    float s = sqrtf(powf(x, 2) + powf(y, 2));
    if (s == 0.0f) s = FLT_EPSILON;
    if (r == 0.0f) r = FLT_EPSILON;

    *zenith = acosf(z / r);
    *azimuth = x < 0 ? kPi - asinf(y / s) : asinf(y / s);
    *radius = r / CCCamera::getZEye();
}

}  // namespace tarra
