// Grey puffs rising slowly from the bottom centre of the window.
#pragma once

#include "particles/CCParticleSystemQuad.h"

namespace tarra {

class CCParticleSmoke : public CCParticleSystemQuad {
public:
    // 200 particles.
    static CCParticleSmoke* create();
    static CCParticleSmoke* create(unsigned int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace tarra
