// Fixture for particle tests: the director's GL view of 1136 x 640 points over the headless
// context, a content scale factor of 1, a pool per test, a fixed random sequence and a fresh
// temporary folder for property lists written by the test, removed with the fixture.
#pragma once

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "../scene/DirectorGLTest.h"
#include "TempDir.h"
#include "base/CCPoolManager.h"
#include "particles/CCParticleSystem.h"
#include "particles/CCParticleSystemQuad.h"
#include "particles/ccParticlePreset.h"
#include "renderer/ccGLStateCache.h"

namespace tarra_test {

// What the engine logged while fn ran.
inline std::string particleLog(const std::function<void()>& fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

// White opaque particles of the given size that stay where they are born, at the node's origin,
// one per millisecond; with the presets' texture when asked.
inline tarra::CCParticleSystemQuad* steadyQuads(unsigned int total, float size, bool textured) {
    using namespace tarra;
    CCParticleSystemQuad* system = CCParticleSystemQuad::create(total);
    system->setEmissionRate(1000);
    system->setLife(100);
    system->setDuration(kCCParticleDurationInfinity);
    system->setStartSize(size);
    system->setEndSize(kCCParticleStartSizeEqualToEndSize);
    system->setStartColor(ccc4f(1, 1, 1, 1));
    system->setEndColor(ccc4f(1, 1, 1, 1));
    if (textured) system->setTexture(ccParticleDefaultTexture());
    return system;
}

class ParticleTest : public DirectorGLTest {
protected:
    void SetUp() override {
        DirectorGLTest::SetUp();
        tarra::CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
        std::srand(1);
        m_dir = m_folder.made() ? m_folder.path() + "/" : std::string();
    }

    // Writes text to a file of the temporary folder; its full path.
    std::string writeFile(const std::string& name, const std::string& text) const {
        const std::string path = m_dir + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Draws calls made while fn ran.
    static unsigned int drawsDuring(const std::function<void()>& fn) {
        const unsigned int before = tarra::g_uNumberOfDraws;
        fn();
        return tarra::g_uNumberOfDraws - before;
    }

    // Steps a system frame by frame.
    static void step(tarra::CCParticleSystem* system, int frames, float dt = 1.0f / 30) {
        for (int i = 0; i < frames; ++i) system->update(dt);
    }

    const tarra_test::TempDir m_folder;
    std::string m_dir;  // the folder's path and a slash
};

}  // namespace tarra_test
