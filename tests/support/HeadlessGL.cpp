#include "HeadlessGL.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>

namespace tarra_test {

HeadlessGL::~HeadlessGL() {
    if (m_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    eglTerminate(m_display);
}

bool HeadlessGL::create(int width, int height) {
    // Mesa's shader disk cache writes from a thread of its own, which LeakSanitizer's exit check
    // can trip over; tests compile few shaders, so the cache buys nothing here.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    m_display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr) ||
        !eglBindAPI(EGL_OPENGL_API)) {
        std::fprintf(stderr, "headless GL: no surfaceless EGL display\n");
        return false;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(m_display, configAttribs, &config, 1, &count) || count < 1) {
        std::fprintf(stderr, "headless GL: no RGBA8/D24/S8 pbuffer config\n");
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttribs);
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttribs);
    m_width = width;
    m_height = height;
    return m_context != EGL_NO_CONTEXT && m_surface != EGL_NO_SURFACE && makeCurrent();
}

bool HeadlessGL::makeCurrent() {
    return eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
}

HeadlessGL* HeadlessGL::shared() {
    // Never destroyed: terminating EGL unloads the Mesa driver, whose remaining allocations
    // would then show up as leaks from an unknown module.
    static HeadlessGL* instance = [] {
        auto* gl = new HeadlessGL();
        if (!gl->create(kWidth, kHeight)) {
            delete gl;
            return static_cast<HeadlessGL*>(nullptr);
        }
        return gl;
    }();
    if (instance) instance->makeCurrent();
    return instance;
}

}  // namespace tarra_test
