// Flakes drifting down from just above the window, across its whole width.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleSnow : public CCParticleSystemQuad {
public:
    // 700 particles.
    static CCParticleSnow* create();
    static CCParticleSnow* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
