/*
 * Tests the preset particle systems and the built-in texture they share. The first test decodes
 * the embedded PNG and checks expected alpha values along its middle row, column and diagonal. It
 * also checks mirror symmetry about pixel 15, premultiplied white and an empty last row and
 * column. A table of presets is then checked for capacity, emission rate, blending, position,
 * emitter mode and texture, and the fire and snow presets are also made with other capacities. The
 * last test checks that an explosion stops emitting and then removes itself from its parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ParticleTest.h"
#include "particles/CCParticleExplosion.h"
#include "particles/CCParticleFire.h"
#include "particles/CCParticleFireworks.h"
#include "particles/CCParticleFlower.h"
#include "particles/CCParticleGalaxy.h"
#include "particles/CCParticleMeteor.h"
#include "particles/CCParticleRain.h"
#include "particles/CCParticleSmoke.h"
#include "particles/CCParticleSnow.h"
#include "particles/CCParticleSpiral.h"
#include "particles/CCParticleSun.h"
#include "particles/ccFirePngData.h"
#include "particles/ccParticlePreset.h"
#include "platform/CCImage.h"
#include "renderer/CCTextureCache.h"

using namespace tarra;

namespace {

class ParticlePresetTest : public tarra_test::ParticleTest {};

TEST_F(ParticlePresetTest, TheBuiltInTextureIsASoftSymmetricSpot) {
    CCImage* image = new CCImage();
    // Decoded to RGBA with four bytes per pixel, so a pixel's alpha is at (y * 32 + x) * 4 + 3.
    ASSERT_TRUE(image->initWithImageData(cc_fire_png_data, int(cc_fire_png_len), CCImage::kFmtPng));
    ASSERT_EQ(image->getWidth(), 32);
    ASSERT_EQ(image->getHeight(), 32);
    const unsigned char* pixels = image->getData();
    auto alpha = [&](int x, int y) { return int(pixels[(y * 32 + x) * 4 + 3]); };
    // Expected alpha from the left edge to the centre column 15, reused for column 15 from the
    // top.
    const int row15[16] = {0, 11, 25, 42, 61, 80, 100, 119, 136, 155, 175, 194, 213, 230, 244, 255};
    const int diagonal[11] = {239, 216, 190, 162, 135, 110, 82, 55, 29, 9, 0};
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(alpha(x, 15), row15[x]) << x;
        EXPECT_EQ(alpha(15, x), row15[x]) << x;
    }
    // From (14, 14) outward to (4, 4), within 1.
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(alpha(14 - i, 14 - i), diagonal[i], 1) << i;
    // The mirror of x about 15 is 30 - x, so the loops stop at 30. Row and column 31 have no
    // mirror partner and must be empty.
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 31; ++x) {
            ASSERT_EQ(alpha(x, y), alpha(30 - x, y)) << x << "," << y;
            ASSERT_EQ(alpha(x, y), alpha(x, 30 - y)) << x << "," << y;
            ASSERT_EQ(alpha(x, y), alpha(y, x)) << x << "," << y;
            // Red equal to alpha means white premultiplied by alpha.
            ASSERT_EQ(int(pixels[(y * 32 + x) * 4]), alpha(x, y)) << "white, premultiplied";
        }
        EXPECT_EQ(alpha(31, y), 0);
        EXPECT_EQ(alpha(y, 31), 0);
    }
    // The image was made with new, so one release balances it.
    image->release();
}

struct PresetCase {
    const char* name;
    std::function<CCParticleSystemQuad*()> create;
    unsigned int capacity;
    float rate;
    bool additive;
    // The position field is the preset's node position that the test expects.
    CCPoint position;  // in a window of 1136 x 640 points
};

TEST_F(ParticlePresetTest, EachPresetSetsItsCapacityRateBlendAndPlace) {
    const float w = 1136, h = 640;
    // Fire's rate follows its capacity, so 100 particles give 100 / 3, as checked below. Snow's
    // rate stays at 10 whatever the capacity.
    const PresetCase cases[] = {
        {"fire", [] { return CCParticleFire::create(); }, 250, 250 / 3.0f, true, CCPoint(w / 2, 60)},
        {"fireworks", [] { return CCParticleFireworks::create(); }, 1500, 1500 / 3.5f, false,
         CCPoint(w / 2, h / 2)},
        {"sun", [] { return CCParticleSun::create(); }, 350, 350, true, CCPoint(w / 2, h / 2)},
        {"galaxy", [] { return CCParticleGalaxy::create(); }, 200, 50, true, CCPoint(w / 2, h / 2)},
        {"flower", [] { return CCParticleFlower::create(); }, 250, 62.5f, true, CCPoint(w / 2, h / 2)},
        {"meteor", [] { return CCParticleMeteor::create(); }, 150, 75, true, CCPoint(w / 2, h / 2)},
        {"spiral", [] { return CCParticleSpiral::create(); }, 500, 500 / 12.0f, false, CCPoint(w / 2, h / 2)},
        {"explosion", [] { return CCParticleExplosion::create(); }, 700, 7000, false, CCPoint(w / 2, h / 2)},
        {"smoke", [] { return CCParticleSmoke::create(); }, 200, 50, false, CCPoint(w / 2, 0)},
        {"snow", [] { return CCParticleSnow::create(); }, 700, 10, false, CCPoint(w / 2, h + 10)},
        {"rain", [] { return CCParticleRain::create(); }, 1000, 20, false, CCPoint(w / 2, h)},
    };
    CCTexture2D* shared = nullptr;
    for (const PresetCase& c : cases) {
        CCParticleSystemQuad* preset = c.create();
        ASSERT_NE(preset, nullptr) << c.name;
        EXPECT_EQ(preset->getTotalParticles(), c.capacity) << c.name;
        EXPECT_FLOAT_EQ(preset->getEmissionRate(), c.rate) << c.name;
        EXPECT_EQ(preset->isBlendAdditive(), c.additive) << c.name;
        EXPECT_TRUE(preset->getPosition().equals(c.position)) << c.name;
        EXPECT_EQ(preset->getEndSize(), kCCParticleStartSizeEqualToEndSize) << c.name;
        EXPECT_EQ(preset->getEmitterMode(), kCCParticleModeGravity) << c.name;
        // With the premultiplied built-in texture only the sun keeps colours as they are.
        EXPECT_EQ(preset->isOpacityModifyRGB(), std::string(c.name) != "sun") << c.name;
        // The first preset's texture becomes the reference that every later preset must match.
        if (!shared) shared = preset->getTexture();
        EXPECT_EQ(preset->getTexture(), shared) << c.name << ": one texture for every preset";
    }
    ASSERT_NE(shared, nullptr);
    // The shared texture is the cache entry under the default texture key.
    EXPECT_EQ(shared, CCTextureCache::sharedTextureCache()->textureForKey(kCCParticleDefaultTextureKey));

    CCParticleSystemQuad* fire = CCParticleFire::create();
    EXPECT_TRUE(fire->getPosVar().equals(CCPoint(40, 20)));
    CCParticleSystemQuad* snow = CCParticleSnow::create(50);
    EXPECT_FLOAT_EQ(snow->getEmissionRate(), 10) << "a fixed rate whatever the capacity";
    EXPECT_TRUE(snow->getPosVar().equals(CCPoint(w / 2, 0)));
    EXPECT_FLOAT_EQ(CCParticleFire::create(100)->getEmissionRate(), 100 / 3.0f);
    // A capacity past the quad limit yields no preset.
    EXPECT_EQ(CCParticleFire::create(kCCParticleMaxQuads + 1), nullptr);
}

TEST_F(ParticlePresetTest, AnExplosionBurstsOnceAndCanRemoveItself) {
    CCNode* parent = CCNode::create();
    CCParticleSystemQuad* explosion = CCParticleExplosion::create();
    explosion->setAutoRemoveOnFinish(true);
    parent->addChild(explosion);
    // Four frames of 1/30 s are enough for the burst to end. It leaves more than 500 particles
    // alive.
    step(explosion, 4);
    EXPECT_FALSE(explosion->isActive());
    EXPECT_GT(explosion->getParticleCount(), 500u);
    // Eight more seconds let the particles die out. Because auto-removal is on, the finished
    // system then leaves its parent.
    step(explosion, 30 * 8);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
