// A blue ball whose tail streams up and to the left.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleMeteor : public CCParticleSystemQuad {
public:
    // 150 particles.
    static CCParticleMeteor* create();
    static CCParticleMeteor* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
