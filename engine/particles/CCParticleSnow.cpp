#include "particles/CCParticleSnow.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    700,                           // capacity
    -1,                            // duration
    CCPoint(0, -1),                // gravity
    {5, 1},                        // speed
    {0, 1},                        // radial acceleration
    {true, 0, 1},                  // tangential acceleration
    {-90, 5},                      // angle
    {1, 10},                       // position
    {true, 0.5f, 0, 0},            // position variance
    {45, 15},                      // life
    {10, 5},                       // start size
    {ccParticleRate::kFixed, 10},  // emission rate
    {1, 1, 1, 1},                  // start colour
    {0, 0, 0, 0},                  // its variance
    {1, 1, 1, 0},                  // end colour
    {0, 0, 0, 0},                  // its variance
    false,                         // additive blending
    false,                         // blend function set first
};

}  // namespace

CCParticleSnow* CCParticleSnow::create() { return ccCreateInitialised<CCParticleSnow>(); }

CCParticleSnow* CCParticleSnow::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleSnow>(numberOfParticles);
}

bool CCParticleSnow::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleSnow::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
