// Optional per-node look-at camera, multiplied into the model-view matrix when the node draws.
#pragma once

#include "base/CCObject.h"
#include "math/mat4.h"

namespace tarra {

class CCCamera : public CCObject {
public:
    CCCamera();

    const char* description();

    void setDirty(bool value) { m_bDirty = value; }
    bool isDirty() const { return m_bDirty; }

    // Eye on the z axis just in front of z = 0, centre at the origin, up along y.
    void restore();
    // Rebuilds the look-at matrix when dirty, then multiplies it into the current GL matrix.
    void locate();

    void setEyeXYZ(float eyeX, float eyeY, float eyeZ);
    void setCenterXYZ(float centerX, float centerY, float centerZ);
    void setUpXYZ(float upX, float upY, float upZ);

    void getEyeXYZ(float* eyeX, float* eyeY, float* eyeZ) const;
    void getCenterXYZ(float* centerX, float* centerY, float* centerZ) const;
    void getUpXYZ(float* upX, float* upY, float* upZ) const;

    const kmMat4& getLookupMatrix() const { return m_lookupMatrix; }

    static float getZEye();

private:
    CCCamera(const CCCamera&) = delete;
    CCCamera& operator=(const CCCamera&) = delete;

    float m_fEyeX, m_fEyeY, m_fEyeZ;
    float m_fCenterX, m_fCenterY, m_fCenterZ;
    float m_fUpX, m_fUpY, m_fUpZ;
    bool m_bDirty;
    kmMat4 m_lookupMatrix;
};

}  // namespace tarra
