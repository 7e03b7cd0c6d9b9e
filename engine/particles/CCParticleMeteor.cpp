#include "particles/CCParticleMeteor.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    150,                                  // capacity
    -1,                                   // duration
    CCPoint(-200, 200),                   // gravity
    {15, 5},                              // speed
    {0, 0},                               // radial acceleration
    {true, 0, 0},                         // tangential acceleration
    {90, 360},                            // angle
    {0.5f, 0},                            // position
    {true, 0, 0, 0},                      // position variance
    {2, 1},                               // life
    {60, 10},                             // start size
    {ccParticleRate::kTotalOverLife, 0},  // emission rate
    {0.2f, 0.4f, 0.7f, 1},                // start colour
    {0, 0, 0.2f, 0.1f},                   // its variance
    {0, 0, 0, 1},                         // end colour
    {0, 0, 0, 0},                         // its variance
    true,                                 // additive blending
    false,                                // blend function set first
};

}  // namespace

CCParticleMeteor* CCParticleMeteor::create() { return ccCreateInitialised<CCParticleMeteor>(); }

CCParticleMeteor* CCParticleMeteor::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleMeteor>(numberOfParticles);
}

bool CCParticleMeteor::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleMeteor::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
