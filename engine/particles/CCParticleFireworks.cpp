#include "particles/CCParticleFireworks.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    1500,                                 // capacity
    -1,                                   // duration
    CCPoint(0, -90),                      // gravity
    {180, 50},                            // speed
    {0, 0},                               // radial acceleration
    {false, 0, 0},                        // tangential acceleration
    {90, 20},                             // angle
    {0.5f, 0},                            // position
    {false, 0, 0, 0},                     // position variance
    {3.5f, 1},                            // life
    {8, 2},                               // start size
    {ccParticleRate::kTotalOverLife, 0},  // emission rate
    {0.5f, 0.5f, 0.5f, 1},                // start colour
    {0.5f, 0.5f, 0.5f, 0.1f},             // its variance
    {0.1f, 0.1f, 0.1f, 0.2f},             // end colour
    {0.1f, 0.1f, 0.1f, 0.2f},             // its variance
    false,                                // additive blending
    false,                                // blend function set first
};

}  // namespace

CCParticleFireworks* CCParticleFireworks::create() { return ccCreateInitialised<CCParticleFireworks>(); }

CCParticleFireworks* CCParticleFireworks::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleFireworks>(numberOfParticles);
}

bool CCParticleFireworks::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleFireworks::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
