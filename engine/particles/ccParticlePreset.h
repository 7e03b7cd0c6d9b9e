// What the ready-made emitters share: their built-in texture and the table of values each one
// applies after the quad system's own initialisation.
#pragma once

#include "particles/CCParticleSystemQuad.h"
#include "scene/ccCreate.h"

namespace tarra {

// Texture-cache key of the presets' built-in texture.
constexpr const char* kCCParticleDefaultTextureKey = "__firePngData";

// The presets' soft white spot, decoded once and then taken from the texture cache; null when it
// cannot be decoded.
CCTexture2D* ccParticleDefaultTexture();

// How a preset derives its emission rate.
enum class ccParticleRate { kTotalOverLife, kTotalOverDuration, kFixed };

// A value and its variance.
struct ccParticleRange {
    float value, variance;
};

// A value a preset may leave alone.
struct ccParticleOptionalRange {
    bool set;
    float value, variance;
};

// One preset's values. Positions are fractions of the window size in points plus an offset.
struct ccParticlePresetValues {
    unsigned int capacity;
    float duration;
    CCPoint gravity;
    ccParticleRange speed;
    ccParticleRange radialAccel;
    ccParticleOptionalRange tangentialAccel;
    ccParticleRange angle;
    struct {
        float ofHeight, offsetY;  // the node at (w / 2, h * ofHeight + offsetY)
    } position;
    struct {
        bool set;
        float ofWidth, x, y;  // (w * ofWidth + x, y)
    } posVar;
    ccParticleRange life;
    ccParticleRange startSize;
    struct {
        ccParticleRate kind;
        float fixed;
    } rate;
    ccColor4F startColor, startColorVar, endColor, endColorVar;
    bool blendAdditive;
    // The sun sets its blend function before its values, the others after the texture.
    bool blendFirst;
};

// Sets the values, the texture and the blend function on a freshly initialised quad system.
bool ccApplyParticlePreset(CCParticleSystemQuad* system, const ccParticlePresetValues& values);

// The preset created and initialised for that many particles, autoreleased; null on failure.
template <typename Preset>
Preset* ccCreateParticlePreset(unsigned int numberOfParticles) {
    return ccAutoreleaseIfInitialised(new Preset(), [numberOfParticles](Preset* preset) {
        return preset->initWithTotalParticles(numberOfParticles);
    });
}

// A preset's initialiser: the quad system for that many particles, then the preset's values.
inline bool ccInitParticlePreset(CCParticleSystemQuad* system, unsigned int numberOfParticles,
                                 const ccParticlePresetValues& values) {
    return system->CCParticleSystemQuad::initWithTotalParticles(numberOfParticles) &&
           ccApplyParticlePreset(system, values);
}

}  // namespace tarra
