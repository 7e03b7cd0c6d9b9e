#include "particles/CCParticleSpiral.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    500,                                  // capacity
    -1,                                   // duration
    CCPoint(0, 0),                        // gravity
    {150, 0},                             // speed
    {-380, 0},                            // radial acceleration
    {true, 45, 0},                        // tangential acceleration
    {90, 0},                              // angle
    {0.5f, 0},                            // position
    {true, 0, 0, 0},                      // position variance
    {12, 0},                              // life
    {20, 0},                              // start size
    {ccParticleRate::kTotalOverLife, 0},  // emission rate
    {0.5f, 0.5f, 0.5f, 1},                // start colour
    {0.5f, 0.5f, 0.5f, 0},                // its variance
    {0.5f, 0.5f, 0.5f, 1},                // end colour
    {0.5f, 0.5f, 0.5f, 0},                // its variance
    false,                                // additive blending
    false,                                // blend function set first
};

}  // namespace

CCParticleSpiral* CCParticleSpiral::create() { return ccCreateInitialised<CCParticleSpiral>(); }

CCParticleSpiral* CCParticleSpiral::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleSpiral>(numberOfParticles);
}

bool CCParticleSpiral::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleSpiral::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
