// An optional per-node look-at camera (eye, centre, up) whose matrix multiplies into the
// model-view matrix when the node is drawn.
#pragma once

#include "base/CCObject.h"
#include "math/mat4.h"

namespace tarra {

class CCString;

class CCCamera : public CCObject {
public:
    CCCamera();
    ~CCCamera() override = default;

    // The default eye: on the z axis just in front of the z = 0 plane.
    static float getZEye();

    CCString* description();

    // Default eye, centre and up, identity matrix, clean.
    void restore();
    // Rebuilds the look-at matrix when dirty, then multiplies it into the current GL matrix.
    void locate();

    void setEyeXYZ(float x, float y, float z);
    void setCenterXYZ(float x, float y, float z);
    void setUpXYZ(float x, float y, float z);
    void getEyeXYZ(float* x, float* y, float* z) const;
    void getCenterXYZ(float* x, float* y, float* z) const;
    void getUpXYZ(float* x, float* y, float* z) const;

    bool isDirty() const { return m_dirty; }

private:
    float m_eyeX, m_eyeY, m_eyeZ;
    float m_centerX, m_centerY, m_centerZ;
    float m_upX, m_upY, m_upZ;
    bool m_dirty;
    kmMat4 m_lookupMatrix;
};

}  // namespace tarra
