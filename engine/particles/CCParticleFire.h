// Flames rising from a strip 80 points wide at the bottom centre of the window.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleFire : public CCParticleSystemQuad {
public:
    // 250 particles.
    static CCParticleFire* create();
    static CCParticleFire* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
