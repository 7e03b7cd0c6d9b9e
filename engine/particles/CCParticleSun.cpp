#include "particles/CCParticleSun.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    350,                                  // capacity
    -1,                                   // duration
    CCPoint(0, 0),                        // gravity
    {20, 5},                              // speed
    {0, 0},                               // radial acceleration
    {false, 0, 0},                        // tangential acceleration
    {90, 360},                            // angle
    {0.5f, 0},                            // position
    {true, 0, 0, 0},                      // position variance
    {1, 0.5f},                            // life
    {30, 10},                             // start size
    {ccParticleRate::kTotalOverLife, 0},  // emission rate
    {0.76f, 0.25f, 0.12f, 1},             // start colour
    {0, 0, 0, 0},                         // its variance
    {0, 0, 0, 1},                         // end colour
    {0, 0, 0, 0},                         // its variance
    true,                                 // additive blending
    true,                                 // blend function set first
};

}  // namespace

CCParticleSun* CCParticleSun::create() { return ccCreateInitialised<CCParticleSun>(); }

CCParticleSun* CCParticleSun::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleSun>(numberOfParticles);
}

bool CCParticleSun::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleSun::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
