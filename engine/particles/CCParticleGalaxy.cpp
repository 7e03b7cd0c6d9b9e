#include "particles/CCParticleGalaxy.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    200,                                  // capacity
    -1,                                   // duration
    CCPoint(0, 0),                        // gravity
    {60, 10},                             // speed
    {-80, 0},                             // radial acceleration
    {true, 80, 0},                        // tangential acceleration
    {90, 360},                            // angle
    {0.5f, 0},                            // position
    {true, 0, 0, 0},                      // position variance
    {4, 1},                               // life
    {37, 10},                             // start size
    {ccParticleRate::kTotalOverLife, 0},  // emission rate
    {0.12f, 0.25f, 0.76f, 1},             // start colour
    {0, 0, 0, 0},                         // its variance
    {0, 0, 0, 1},                         // end colour
    {0, 0, 0, 0},                         // its variance
    true,                                 // additive blending
    false,                                // blend function set first
};

}  // namespace

CCParticleGalaxy* CCParticleGalaxy::create() { return ccCreateInitialised<CCParticleGalaxy>(); }

CCParticleGalaxy* CCParticleGalaxy::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleGalaxy>(numberOfParticles);
}

bool CCParticleGalaxy::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleGalaxy::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
