// Particles spiralling out of the window's centre.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleSpiral : public CCParticleSystemQuad {
public:
    // 500 particles.
    static CCParticleSpiral* create();
    static CCParticleSpiral* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
