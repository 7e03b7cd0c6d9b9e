/*
 * Keeps the camera's eye, centre and up as nine floats and caches the look-at matrix built from
 * them. Each setter only stores its three values and sets the dirty flag. When locate is called
 * during drawing, it rebuilds the matrix once, however many setters ran, and then multiplies it
 * into the current GL matrix.
 */
#include "scene/CCCamera.h"

#include <cfloat>

#include "base/CCString.h"
#include "math/GL/matrix.h"
#include "math/vec3.h"

namespace tarra {

CCCamera::CCCamera() { restore(); }

float CCCamera::getZEye() { return FLT_EPSILON; }

CCString* CCCamera::description() {
    return CCString::createWithFormat("<CCCamera | center = (%.2f,%.2f,%.2f)>",
                                      static_cast<double>(m_centerX), static_cast<double>(m_centerY),
                                      static_cast<double>(m_centerZ));
}

void CCCamera::restore() {
    m_eyeX = m_eyeY = 0.0f;
    m_eyeZ = getZEye();
    m_centerX = m_centerY = m_centerZ = 0.0f;
    m_upX = 0.0f;
    m_upY = 1.0f;
    m_upZ = 0.0f;
    kmMat4Identity(&m_lookupMatrix);
    // The camera is left clean with an identity matrix, so locate applies no transform until a
    // setter marks it dirty, even though the stored eye, centre and up describe a real look-at.
    m_dirty = false;
}

void CCCamera::locate() {
    if (m_dirty) {
        const kmVec3 eye{m_eyeX, m_eyeY, m_eyeZ};
        const kmVec3 center{m_centerX, m_centerY, m_centerZ};
        const kmVec3 up{m_upX, m_upY, m_upZ};
        kmMat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_dirty = false;
    }
    // This runs on every call, dirty or not; a clean camera reuses the cached matrix.
    kmGLMultMatrix(&m_lookupMatrix);
}

void CCCamera::setEyeXYZ(float x, float y, float z) {
    m_eyeX = x;
    m_eyeY = y;
    m_eyeZ = z;
    m_dirty = true;
}

void CCCamera::setCenterXYZ(float x, float y, float z) {
    m_centerX = x;
    m_centerY = y;
    m_centerZ = z;
    m_dirty = true;
}

void CCCamera::setUpXYZ(float x, float y, float z) {
    m_upX = x;
    m_upY = y;
    m_upZ = z;
    m_dirty = true;
}

void CCCamera::getEyeXYZ(float* x, float* y, float* z) const {
    *x = m_eyeX;
    *y = m_eyeY;
    *z = m_eyeZ;
}

void CCCamera::getCenterXYZ(float* x, float* y, float* z) const {
    *x = m_centerX;
    *y = m_centerY;
    *z = m_centerZ;
}

void CCCamera::getUpXYZ(float* x, float* y, float* z) const {
    *x = m_upX;
    *y = m_upY;
    *z = m_upZ;
}

}  // namespace tarra
