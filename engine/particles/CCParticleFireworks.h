// Sparks thrown upward from the window's centre, falling back under gravity.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleFireworks : public CCParticleSystemQuad {
public:
    // 1500 particles.
    static CCParticleFireworks* create();
    static CCParticleFireworks* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
