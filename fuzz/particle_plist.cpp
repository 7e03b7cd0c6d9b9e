// Particle property lists from untrusted bytes: read from a file into a particle system (with any
// embedded texture decoded, inflated and registered) and stepped for a few frames in whatever
// emitter mode and position type the list gives, visible and hidden.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"
#include "particles/CCParticleSystem.h"
#include "renderer/CCTextureCache.h"

using namespace tarra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    static CCDirector* director = CCDirector::sharedDirector();
    (void)director;
    static const fuzz::InputFile file("particles");
    if (!file.write(data, size)) return 0;

    CCPoolManager::sharedPoolManager()->push();
    if (CCParticleSystem* system = CCParticleSystem::create(file.path())) {
        for (int frame = 0; frame < 4; ++frame) system->update(1.0f / 30);
        system->setVisible(false);
        system->update(0.5f);
        system->setVisible(true);
        system->resetSystem();
        system->update(1.0f / 30);
        system->setTotalParticles(system->getTotalParticles() + 1);
    }
    CCPoolManager::sharedPoolManager()->pop();
    // Embedded textures are cached by name; keep the cache from growing across inputs.
    CCTextureCache::sharedTextureCache()->removeAllTextures();
    return 0;
}
