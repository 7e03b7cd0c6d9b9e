// A GL context without a window: EGL on Mesa's surfaceless platform with a pbuffer as the
// default framebuffer (RGBA8, depth 24, stencil 8, compatibility profile).
#pragma once

#include <EGL/egl.h>

namespace tarra_test {

class HeadlessGL {
public:
    HeadlessGL() = default;
    ~HeadlessGL();
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    bool create(int width, int height);
    bool makeCurrent();
    int width() const { return m_width; }
    int height() const { return m_height; }

    // One context per test process, created on first use and kept until exit.
    static HeadlessGL* shared();

    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;

private:
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace tarra_test
