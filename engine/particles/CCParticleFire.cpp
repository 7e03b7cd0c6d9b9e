#include "particles/CCParticleFire.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    250,                                  // capacity
    -1,                                   // duration
    CCPoint(0, 0),                        // gravity
    {60, 20},                             // speed
    {0, 0},                               // radial acceleration
    {false, 0, 0},                        // tangential acceleration
    {90, 10},                             // angle
    {0, 60},                              // position
    {true, 0, 40, 20},                    // position variance
    {3, 0.25f},                           // life
    {54, 10},                             // start size
    {ccParticleRate::kTotalOverLife, 0},  // emission rate
    {0.76f, 0.25f, 0.12f, 1},             // start colour
    {0, 0, 0, 0},                         // its variance
    {0, 0, 0, 1},                         // end colour
    {0, 0, 0, 0},                         // its variance
    true,                                 // additive blending
    false,                                // blend function set first
};

}  // namespace

CCParticleFire* CCParticleFire::create() { return ccCreateInitialised<CCParticleFire>(); }

CCParticleFire* CCParticleFire::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleFire>(numberOfParticles);
}

bool CCParticleFire::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleFire::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
