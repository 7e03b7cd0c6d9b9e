// Blue particles swirling into the window's centre.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleGalaxy : public CCParticleSystemQuad {
public:
    // 200 particles.
    static CCParticleGalaxy* create();
    static CCParticleGalaxy* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
