// A glowing ball at the window's centre.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleSun : public CCParticleSystemQuad {
public:
    // 350 particles.
    static CCParticleSun* create();
    static CCParticleSun* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
