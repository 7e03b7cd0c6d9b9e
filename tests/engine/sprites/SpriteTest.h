// Fixture for sprite, sheet, animation and label tests: the headless context with a pixel-exact
// projection, an autorelease pool per test, the sprite fixtures on the search path, fresh frame
// and animation caches, no missing frame logged yet and a content scale factor of 1.
#pragma once

#include <functional>
#include <string>

#include "GLTest.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"
#include "platform/CCFileUtils.h"
#include "renderer/ccGLStateCache.h"
#include "sprites/CCAnimationCache.h"
#include "sprites/CCSpriteFrameCache.h"

namespace tarra_test {

// Full path of a file of tests/fixtures/sprites.
inline std::string spriteFixture(const char* name) {
    return std::string(TARRA_FIXTURES_DIR "/sprites/") + name;
}

struct ContentScale {
    static void set(float factor) { tarra::CCDirector::sharedDirector()->setContentScaleFactor(factor); }
};

// What the engine logged while fn ran.
inline std::string capturedLog(const std::function<void()>& fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

class SpriteTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        tarra::CCPoolManager::sharedPoolManager()->push();
        tarra::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        tarra::ccGLInvalidateStateCache();
        setPixelProjection();
        tarra::CCFileUtils::sharedFileUtils()->addSearchPath(TARRA_FIXTURES_DIR "/sprites");
        ContentScale::set(1.0f);
        // A missing frame is logged once per run; each test expects the lines of its own misses.
        tarra::ccResetMissingSpriteFrameLogForTesting();
    }

    void TearDown() override {
        tarra::CCPoolManager::sharedPoolManager()->pop();
        tarra::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        tarra::CCAnimationCache::purgeSharedAnimationCache();
        ContentScale::set(1.0f);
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
};

}  // namespace tarra_test
