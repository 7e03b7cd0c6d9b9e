/*
 * Makes and caches the presets' built-in texture from embedded PNG bytes, and copies a preset's
 * values onto a quad system in gravity mode. ccParticleDefaultTexture decodes the image only when
 * the texture cache has no entry under its key, so later calls reuse the cached texture.
 * ccApplyParticlePreset applies duration, motion, placement against the window size, size,
 * emission rate and colours, then gives the system the built-in texture.
 */
#include "particles/ccParticlePreset.h"

#include "director/CCDirector.h"
#include "particles/ccFirePngData.h"
#include "platform/CCCommon.h"
#include "platform/CCImage.h"
#include "renderer/CCTextureCache.h"

namespace tarra {

CCTexture2D* ccParticleDefaultTexture() {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    // The cache lookup makes decoding a one-time cost for as long as the cache keeps the entry.
    if (CCTexture2D* texture = cache->textureForKey(kCCParticleDefaultTextureKey)) return texture;
    CCImage* image = new CCImage();
    CCTexture2D* texture = nullptr;
    if (image->initWithImageData(cc_fire_png_data, int(cc_fire_png_len), CCImage::kFmtPng, 0, 0, 8)) {
        texture = cache->addImageFromCCImage(image, kCCParticleDefaultTextureKey);
    }
    if (!texture) CCLog("particle presets: no built-in texture could be made; drawn without one");
    image->release();
    return texture;
}

bool ccApplyParticlePreset(CCParticleSystemQuad* system, const ccParticlePresetValues& values) {
    // blendFirst decides whether the additive blend setting is applied before everything else or
    // as the very last step, after the texture.
    if (values.blendFirst) system->setBlendAdditive(values.blendAdditive);

    system->setDuration(values.duration);
    system->setEmitterMode(kCCParticleModeGravity);
    system->setGravity(values.gravity);
    system->setSpeed(values.speed.value);
    system->setSpeedVar(values.speed.variance);
    system->setRadialAccel(values.radialAccel.value);
    system->setRadialAccelVar(values.radialAccel.variance);
    // Tangential acceleration and position variance are applied only when the preset marks them as
    // set; otherwise the system keeps its current values.
    if (values.tangentialAccel.set) {
        system->setTangentialAccel(values.tangentialAccel.value);
        system->setTangentialAccelVar(values.tangentialAccel.variance);
    }
    system->setAngle(values.angle.value);
    system->setAngleVar(values.angle.variance);

    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    // x is always the window's centre, and y is a fraction of its height plus an offset. For
    // example, a 480 × 320 window with ofHeight 0.5 and offsetY 0 gives (240, 160).
    system->setPosition(
        CCPoint(winSize.width / 2, winSize.height * values.position.ofHeight + values.position.offsetY));
    if (values.posVar.set) {
        system->setPosVar(CCPoint(winSize.width * values.posVar.ofWidth + values.posVar.x, values.posVar.y));
    }
    system->setLife(values.life.value);
    system->setLifeVar(values.life.variance);
    system->setStartSize(values.startSize.value);
    system->setStartSizeVar(values.startSize.variance);
    system->setEndSize(kCCParticleStartSizeEqualToEndSize);

    const float total = float(system->getTotalParticles());
    switch (values.rate.kind) {
        case ccParticleRate::kTotalOverLife:
            // For example, 250 particles over a 5-second lifespan gives 50 per second.
            system->setEmissionRate(total / values.life.value);
            break;
        case ccParticleRate::kTotalOverDuration:
            system->setEmissionRate(total / values.duration);
            break;
        case ccParticleRate::kFixed:
            system->setEmissionRate(values.rate.fixed);
            break;
    }

    system->setStartColor(values.startColor);
    system->setStartColorVar(values.startColorVar);
    system->setEndColor(values.endColor);
    system->setEndColorVar(values.endColorVar);

    // If the built-in texture could not be made, the system keeps whatever texture it had, and the
    // function still returns true.
    if (CCTexture2D* texture = ccParticleDefaultTexture()) system->setTexture(texture);
    if (!values.blendFirst) system->setBlendAdditive(values.blendAdditive);
    return true;
}

}  // namespace tarra
