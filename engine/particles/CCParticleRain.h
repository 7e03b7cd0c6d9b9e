// Drops falling from the top of the window, across its whole width.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleRain : public CCParticleSystemQuad {
public:
    // 1000 particles.
    static CCParticleRain* create();
    static CCParticleRain* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
