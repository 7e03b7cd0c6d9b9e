#include "particles/CCParticleFlower.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    250,                                  // capacity
    -1,                                   // duration
    CCPoint(0, 0),                        // gravity
    {80, 10},                             // speed
    {-60, 0},                             // radial acceleration
    {true, 15, 0},                        // tangential acceleration
    {90, 360},                            // angle
    {0.5f, 0},                            // position
    {true, 0, 0, 0},                      // position variance
    {4, 1},                               // life
    {30, 10},                             // start size
    {ccParticleRate::kTotalOverLife, 0},  // emission rate
    {0.5f, 0.5f, 0.5f, 1},                // start colour
    {0.5f, 0.5f, 0.5f, 0.5f},             // its variance
    {0, 0, 0, 1},                         // end colour
    {0, 0, 0, 0},                         // its variance
    true,                                 // additive blending
    false,                                // blend function set first
};

}  // namespace

CCParticleFlower* CCParticleFlower::create() { return ccCreateInitialised<CCParticleFlower>(); }

CCParticleFlower* CCParticleFlower::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleFlower>(numberOfParticles);
}

bool CCParticleFlower::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleFlower::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
