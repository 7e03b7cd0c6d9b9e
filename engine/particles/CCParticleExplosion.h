// One burst from the window's centre: a tenth of a second of emission, then nothing.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleExplosion : public CCParticleSystemQuad {
public:
    // 700 particles.
    static CCParticleExplosion* create();
    static CCParticleExplosion* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
