// Moves a node's camera eye over a sphere around the camera's centre, interpolating the radius (in
// units of CCCamera::getZEye), the zenith angle (from the z axis) and the azimuth (in the x-y plane
// from the x axis). A NaN radius or start angle is taken from the camera when the action starts.
#pragma once

#include "actions/CCActionCamera.h"

namespace tarra {

class CCOrbitCamera : public CCActionCamera {
public:
    // Angles in degrees.
    static CCOrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);

    // The spherical coordinates of the target camera's eye around its centre; radius in units of
    // CCCamera::getZEye, angles in radians.
    void sphericalRadius(float* radius, float* zenith, float* azimuth);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void update(float t) override;

private:
    float m_fRadius = 0.0f;
    float m_fDeltaRadius = 0.0f;
    float m_fAngleZ = 0.0f;
    float m_fDeltaAngleZ = 0.0f;
    float m_fAngleX = 0.0f;
    float m_fDeltaAngleX = 0.0f;
    float m_fRadZ = 0.0f;
    float m_fRadDeltaZ = 0.0f;
    float m_fRadX = 0.0f;
    float m_fRadDeltaX = 0.0f;
};

}  // namespace tarra
