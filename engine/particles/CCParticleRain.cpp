#include "particles/CCParticleRain.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    1000,                          // capacity
    -1,                            // duration
    CCPoint(10, -10),              // gravity
    {130, 30},                     // speed
    {0, 1},                        // radial acceleration
    {true, 0, 1},                  // tangential acceleration
    {-90, 5},                      // angle
    {1, 0},                        // position
    {true, 0.5f, 0, 0},            // position variance
    {4.5f, 0},                     // life
    {4, 2},                        // start size
    {ccParticleRate::kFixed, 20},  // emission rate
    {0.7f, 0.8f, 1, 1},            // start colour
    {0, 0, 0, 0},                  // its variance
    {0.7f, 0.8f, 1, 0.5f},         // end colour
    {0, 0, 0, 0},                  // its variance
    false,                         // additive blending
    false,                         // blend function set first
};

}  // namespace

CCParticleRain* CCParticleRain::create() { return ccCreateInitialised<CCParticleRain>(); }

CCParticleRain* CCParticleRain::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleRain>(numberOfParticles);
}

bool CCParticleRain::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleRain::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
