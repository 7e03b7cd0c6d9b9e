#include "particles/CCParticleSmoke.h"

#include "particles/ccParticlePreset.h"

namespace tarra {

namespace {

const ccParticlePresetValues kValues = {
    200,                                  // capacity
    -1,                                   // duration
    CCPoint(0, 0),                        // gravity
    {25, 10},                             // speed
    {0, 0},                               // radial acceleration
    {false, 0, 0},                        // tangential acceleration
    {90, 5},                              // angle
    {0, 0},                               // position
    {true, 0, 20, 0},                     // position variance
    {4, 1},                               // life
    {60, 10},                             // start size
    {ccParticleRate::kTotalOverLife, 0},  // emission rate
    {0.8f, 0.8f, 0.8f, 1},                // start colour
    {0.02f, 0.02f, 0.02f, 0},             // its variance
    {0, 0, 0, 1},                         // end colour
    {0, 0, 0, 0},                         // its variance
    false,                                // additive blending
    false,                                // blend function set first
};

}  // namespace

CCParticleSmoke* CCParticleSmoke::create() { return ccCreateInitialised<CCParticleSmoke>(); }

CCParticleSmoke* CCParticleSmoke::create(unsigned int numberOfParticles) {
    return ccCreateParticlePreset<CCParticleSmoke>(numberOfParticles);
}

bool CCParticleSmoke::init() { return initWithTotalParticles(kValues.capacity); }

bool CCParticleSmoke::initWithTotalParticles(unsigned int numberOfParticles) {
    return ccInitParticlePreset(this, numberOfParticles, kValues);
}

}  // namespace tarra
