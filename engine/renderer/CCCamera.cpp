/*
 * Turns a look-at camera's eye, centre and up vector into a matrix lazily. Each setter only stores
 * its values and marks the camera dirty, and locate rebuilds the matrix only when dirty before
 * multiplying it into the current GL matrix. restore puts back the default view with an identity
 * matrix, which is why it can clear the flag.
 */
#include "renderer/CCCamera.h"

#include <cfloat>

#include "base/CCString.h"
#include "math/GL/matrix.h"
#include "math/vec3.h"

namespace tarra {

CCCamera::CCCamera() { restore(); }

const char* CCCamera::description() {
    return CCString::createWithFormat("<CCCamera | center = (%.2f,%.2f,%.2f)>", double(m_fCenterX),
                                      double(m_fCenterY), double(m_fCenterZ))
        ->getCString();
}

void CCCamera::restore() {
    m_fEyeX = m_fEyeY = 0.0f;
    m_fEyeZ = getZEye();
    m_fCenterX = m_fCenterY = m_fCenterZ = 0.0f;
    m_fUpX = 0.0f;
    m_fUpY = 1.0f;
    m_fUpZ = 0.0f;
    kmMat4Identity(&m_lookupMatrix);
    m_bDirty = false;
}

void CCCamera::locate() {
    if (m_bDirty) {
        kmVec3 eye, center, up;
        kmVec3Fill(&eye, m_fEyeX, m_fEyeY, m_fEyeZ);
        kmVec3Fill(&center, m_fCenterX, m_fCenterY, m_fCenterZ);
        kmVec3Fill(&up, m_fUpX, m_fUpY, m_fUpZ);
        kmMat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_bDirty = false;
    }
    // This runs on every call, dirty or not, so each call adds the camera once more to the current
    // matrix.
    kmGLMultMatrix(&m_lookupMatrix);
}

// The eye sits FLT_EPSILON in front of z = 0 rather than at it, so eye and centre never coincide,
// which a look-at needs to find a viewing direction.
float CCCamera::getZEye() { return FLT_EPSILON; }

void CCCamera::setEyeXYZ(float eyeX, float eyeY, float eyeZ) {
    m_fEyeX = eyeX;
    m_fEyeY = eyeY;
    m_fEyeZ = eyeZ;
    m_bDirty = true;
}

void CCCamera::setCenterXYZ(float centerX, float centerY, float centerZ) {
    m_fCenterX = centerX;
    m_fCenterY = centerY;
    m_fCenterZ = centerZ;
    m_bDirty = true;
}

void CCCamera::setUpXYZ(float upX, float upY, float upZ) {
    m_fUpX = upX;
    m_fUpY = upY;
    m_fUpZ = upZ;
    m_bDirty = true;
}

void CCCamera::getEyeXYZ(float* eyeX, float* eyeY, float* eyeZ) const {
    *eyeX = m_fEyeX;
    *eyeY = m_fEyeY;
    *eyeZ = m_fEyeZ;
}

void CCCamera::getCenterXYZ(float* centerX, float* centerY, float* centerZ) const {
    *centerX = m_fCenterX;
    *centerY = m_fCenterY;
    *centerZ = m_fCenterZ;
}

void CCCamera::getUpXYZ(float* upX, float* upY, float* upZ) const {
    *upX = m_fUpX;
    *upY = m_fUpY;
    *upZ = m_fUpZ;
}

}  // namespace tarra
