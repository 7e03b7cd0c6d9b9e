// Petal-like loops of many colours around the window's centre.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleFlower : public CCParticleSystemQuad {
public:
    // 250 particles.
    static CCParticleFlower* create();
    static CCParticleFlower* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
