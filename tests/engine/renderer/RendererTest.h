// Fixture for renderer tests: the headless context, an autorelease pool per test, the GPU facts
// gathered, a fresh state cache and a pixel-exact orthographic projection over the viewport.
#pragma once

#include <cstdlib>
#include <string>

#include "GLTest.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"
#include "renderer/ccGLStateCache.h"

namespace tarra_test {

class RendererTest : public GLTest {
protected:
    void SetUp() override {
        // Mesa's shader disk cache writes from a thread that can still be exiting when
        // LeakSanitizer stops the world at exit, which crashes its tracer. Read when the shared
        // context is created, on the first SetUp.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        GLTest::SetUp();
        tarra::CCPoolManager::sharedPoolManager()->push();
        tarra::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        tarra::ccGLInvalidateStateCache();
        setPixelProjection();
    }

    void TearDown() override {
        tarra::CCPoolManager::sharedPoolManager()->pop();
        tarra::ccGLBindVAO(0);
        glUseProgram(0);
    }

    // One unit per pixel, origin at the bottom left of the viewport.
    static void setPixelProjection() {
        tarra::kmMat4 ortho;
        tarra::kmMat4OrthographicProjection(&ortho, 0, float(HeadlessGL::kWidth), 0,
                                            float(HeadlessGL::kHeight), -1024, 1024);
        tarra::kmGLMatrixMode(tarra::KM_GL_PROJECTION);
        tarra::kmGLLoadMatrix(&ortho);
        tarra::kmGLMatrixMode(tarra::KM_GL_MODELVIEW);
        tarra::kmGLLoadIdentity();
    }

    static GLint glInteger(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    static std::string tempDir();
};

}  // namespace tarra_test
