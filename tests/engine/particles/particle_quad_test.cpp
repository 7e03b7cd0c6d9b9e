#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTest.h"
#include "particles/CCParticleFire.h"
#include "particles/CCParticleSystemQuad.h"
#include "particles/ccParticlePreset.h"
#include "sprites/CCSpriteFrame.h"

using namespace tarra;
using tarra_test::Rgba;

namespace {

class ParticleQuadTest : public tarra_test::ParticleTest {};

TEST_F(ParticleQuadTest, QuadCornersColoursAndTextureCoordinates) {
    CCParticleSystemQuad* system = tarra_test::steadyQuads(2, 10, false);
    CCTexture2D* texture = ccParticleDefaultTexture();
    ASSERT_NE(texture, nullptr);
    system->setTextureWithRect(texture, CCRect(8, 0, 16, 8));
    system->setPosition(CCPoint(100, 50));
    system->update(0.0015f);
    ASSERT_EQ(system->getParticleIndex(), 1u);

    const ccV3F_C4B_T2F_Quad& q = system->getQuads()[0];
    // Free mode draws at the particle's place relative to the node: the node's transform adds 100, 50.
    EXPECT_FLOAT_EQ(q.bl.vertices.x, -5);
    EXPECT_FLOAT_EQ(q.bl.vertices.y, -5);
    EXPECT_FLOAT_EQ(q.tr.vertices.x, 5);
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 5);
    EXPECT_FLOAT_EQ(q.tl.vertices.x, -5);
    EXPECT_FLOAT_EQ(q.tl.vertices.y, 5);
    EXPECT_EQ(q.br.colors.r, 255);
    EXPECT_EQ(q.br.colors.a, 255);
    // Rows run downward: the top corners take the smaller v.
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 0.75f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 0.25f);

    // A sprite frame gives only its texture, mapped whole.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(4, 4, 8, 8));
    system->setTexture(nullptr);
    system->setDisplayFrame(frame);
    EXPECT_EQ(system->getTexture(), texture);
    EXPECT_FLOAT_EQ(system->getQuads()[1].tl.texCoords.u, 0);
    EXPECT_FLOAT_EQ(system->getQuads()[1].br.texCoords.v, 1);
}

TEST_F(ParticleQuadTest, RotationTurnsTheSquareClockwiseAndColoursKeepTheirLowByte) {
    struct Case {
        float rotation;
        bool premultiply;
        ccColor4F color;
        ccColor4B expected;
    };
    const Case cases[] = {
        {90, false, {0.5f, 1, 0, 1}, {127, 255, 0, 255}},
        {1e-6f, true, {1, 0.5f, 1, 0.5f}, {127, 63, 127, 127}},
        {0, false, {2, -1, 1, 1}, {254, 1, 255, 255}},  // 510 keeps 254; -255 keeps 1
    };
    for (const Case& c : cases) {
        // After a step that wrote one particle, the next quad written is the second.
        CCParticleSystemQuad* system = tarra_test::steadyQuads(2, 10, false);
        system->setOpacityModifyRGB(c.premultiply);
        system->update(0.0015f);
        ASSERT_EQ(system->getParticleIndex(), 1u);
        tCCParticle particle = system->getParticles()[0];
        particle.rotation = c.rotation;
        particle.color = c.color;
        system->updateQuadWithParticle(&particle, CCPoint(100, 100));
        const ccV3F_C4B_T2F_Quad& q = system->getQuads()[1];
        EXPECT_EQ(q.tl.colors.r, c.expected.r) << c.rotation;
        EXPECT_EQ(q.tl.colors.g, c.expected.g) << c.rotation;
        EXPECT_EQ(q.tl.colors.b, c.expected.b) << c.rotation;
        EXPECT_EQ(q.tl.colors.a, c.expected.a) << c.rotation;
        if (c.rotation == 90) {
            // A quarter turn clockwise brings the top-left corner to the top right.
            EXPECT_NEAR(q.tl.vertices.x, 105, 1e-4);
            EXPECT_NEAR(q.tl.vertices.y, 105, 1e-4);
            EXPECT_NEAR(q.bl.vertices.x, 95, 1e-4);
            EXPECT_NEAR(q.bl.vertices.y, 105, 1e-4);
        } else {
            EXPECT_NEAR(q.tl.vertices.x, 95, 1e-4);
            EXPECT_NEAR(q.tl.vertices.y, 105, 1e-4);
        }
    }
}

TEST_F(ParticleQuadTest, CapacityLimitsAndChanges) {
    // 16384 particles use every 16-bit index up to 65535; one more cannot be indexed.
    CCParticleSystemQuad* full = CCParticleSystemQuad::create(kCCParticleMaxQuads);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getIndices()[6 * kCCParticleMaxQuads - 3], 65535);
    const std::string log = tarra_test::particleLog(
        [] { EXPECT_EQ(CCParticleSystemQuad::create(kCCParticleMaxQuads + 1), nullptr); });
    EXPECT_NE(log.find("exceed"), std::string::npos);

    // Growing reallocates and restarts; shrinking keeps the pool.
    CCParticleSystemQuad* system = tarra_test::steadyQuads(4, 10, false);
    system->setTexture(ccParticleDefaultTexture());
    system->update(0.0035f);
    ASSERT_EQ(system->getParticleCount(), 3u);
    system->setTotalParticles(40);
    EXPECT_EQ(system->getTotalParticles(), 40u);
    EXPECT_EQ(system->getAllocatedParticles(), 40u);
    EXPECT_EQ(system->getIndices()[6 * 39 + 3], 4 * 39 + 3);
    EXPECT_FLOAT_EQ(system->getQuads()[39].br.texCoords.u, 1) << "texture coordinates rewritten";
    step(system, 20, 0.004f);
    EXPECT_EQ(system->getParticleCount(), 40u);
    system->setTotalParticles(8);
    EXPECT_EQ(system->getAllocatedParticles(), 40u);
    step(system, 2);
    EXPECT_EQ(system->getParticleCount(), 8u);
}

TEST_F(ParticleQuadTest, AFireDrawnAfterSomeStepsLightsPixelsAroundItsPosition) {
    CCParticleSystem* fire = CCParticleFire::create();
    ASSERT_NE(fire, nullptr);
    fire->setPosition(CCPoint(300, 200));
    step(fire, 45);
    const unsigned int draws = drawsDuring([&] { fire->visit(); });
    EXPECT_EQ(draws, 1u);
    int lit = 0;
    for (int y = 180; y <= 300; y += 10) {
        const Rgba c = readPixel(300, y);
        if (c.r > 60 && c.r >= c.b) ++lit;
    }
    EXPECT_GE(lit, 6) << "flames above the emitter";
    EXPECT_TRUE(pixelNear(300, 600, tarra_test::colors::kNone));
    EXPECT_TRUE(pixelNear(900, 200, tarra_test::colors::kNone));

    // Without a texture the particles move but nothing is drawn.
    CCParticleSystemQuad* bare = tarra_test::steadyQuads(5, 10, false);
    step(bare, 3, 0.01f);
    EXPECT_GT(bare->getParticleCount(), 0u);
    EXPECT_EQ(drawsDuring([&] { bare->visit(); }), 0u);
}

TEST_F(ParticleQuadTest, TheGamesSmallFireStaysNearItsSpot) {
    // The menu's fire: the preset at scale 0.4 beside a bonfire.
    CCParticleFire* fire = CCParticleFire::create();
    fire->setScale(0.4f);
    fire->setPosition(CCPoint(200, 100));
    step(fire, 60);
    fire->visit();
    EXPECT_GT(readPixel(200, 110).r, 40);
    // Unscaled, flames would reach 60 points and more above the base; scaled, they stay lower.
    EXPECT_TRUE(pixelNear(200, 100 + 150, tarra_test::colors::kNone, 8));
}

}  // namespace
