#include "particles/CCParticleExplosion.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    700,                                      // capacity
    0.1f,                                     // duration
    CCPoint(0, 0),                            // gravity
    {70, 40},                                 // speed
    {0, 0},                                   // radial acceleration
    {true, 0, 0},                             // tangential acceleration
    {90, 360},                                // angle
    {0.5f, 0},                                // position
    {true, 0, 0, 0},                          // position variance
    {5, 2},                                   // life
    {15, 10},                                 // start size
    {ccParticleRate::kTotalOverDuration, 0},  // emission rate
    {0.7f, 0.1f, 0.2f, 1},                    // start colour
    {0.5f, 0.5f, 0.5f, 0},                    // its variance
    {0.5f, 0.5f, 0.5f, 0},                    // end colour
    {0.5f, 0.5f, 0.5f, 0},                    // its variance
    false,                                    // additive blending
    false,                                    // blend function set first
};

}  // namespace

CCParticleExplosion* CCParticleExplosion::create() { return ccCreateInitialised<CCParticleExplosion>(); }

CCParticleExplosion* CCParticleExplosion::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleExplosion>(numberOfParticles);
}

bool CCParticleExplosion::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleExplosion::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
