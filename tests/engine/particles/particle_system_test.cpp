/*
 * Checks how the particle system steps, using a subclass that records what its rendering hooks
 * receive. Each test builds a system with steadySystem and drives it with update or the fixture's
 * step helper. It then asserts on particle counts, on the particles' own fields and on the
 * recorded draws. The cases cover emission timing, finite durations, zero lives, gravity and
 * radius modes, size and colour over a life, position types after the emitter moves, reset,
 * auto-removal, the pool limit and the blend pair chosen from the texture's alpha.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ParticleTest.h"
#include "base/CCPointExtension.h"
#include "particles/CCParticleSystem.h"
#include "scene/CCNode.h"

using namespace tarra;

namespace {

// Records what the rendering hooks receive.
class RecordingSystem : public CCParticleSystem {
public:
    // The new system is autoreleased, so a caller that wants it past the current pool must retain
    // it, as the auto-remove test does.
    static RecordingSystem* create(unsigned int total) {
        auto* system = new RecordingSystem();
        system->initWithTotalParticles(total);
        system->autorelease();
        return system;
    }
    // Each call appends the position handed over and the particle's size, in draw order, so an
    // empty `drawn` means no particle reached the renderer in that span.
    void updateQuadWithParticle(tCCParticle* particle, const CCPoint& position) override {
        drawn.push_back(position);
        sizes.push_back(particle->size);
    }
    // Counted so that tests can compare the hook's runs with their number of updates, drawn or
    // not.
    void postStep() override { ++postSteps; }

    std::vector<CCPoint> drawn;
    std::vector<float> sizes;
    int postSteps = 0;
};

// A system with one emission direction and no variance, so that every draw is known.
RecordingSystem* steadySystem(unsigned int total, float rate, float life) {
    RecordingSystem* system = RecordingSystem::create(total);
    system->setEmissionRate(rate);
    system->setLife(life);
    system->setDuration(kCCParticleDurationInfinity);
    system->setStartSize(10);
    system->setEndSize(kCCParticleStartSizeEqualToEndSize);
    return system;
}

class ParticleSystemTest : public tarra_test::ParticleTest {};

TEST_F(ParticleSystemTest, EmissionNeedsMoreThanOnePeriodAndStopsWithoutARate) {
    // A rate of 10 gives a period of 0.1 s: one 0.1 s step emits nothing, and the second step,
    // with 0.2 s gathered, emits one particle.
    RecordingSystem* system = steadySystem(10, 10, 5);
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 0u) << "exactly one period emits nothing yet";
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 1u);

    // No rate: nothing is emitted and the elapsed time stands still, so a finite duration never ends.
    RecordingSystem* idle = steadySystem(10, 0, 5);
    idle->setDuration(0.5f);
    step(idle, 30);
    EXPECT_EQ(idle->getParticleCount(), 0u);
    EXPECT_TRUE(idle->isActive());

    // A finite duration stops the emitter; live particles finish their lives.
    RecordingSystem* burst = steadySystem(10, 100, 5);
    // At a rate of 100 a few steps emit some particles before elapsed time passes 0.05 s and the
    // emitter stops.
    burst->setDuration(0.05f);
    step(burst, 3);
    EXPECT_FALSE(burst->isActive());
    const unsigned int alive = burst->getParticleCount();
    EXPECT_GT(alive, 0u);
    // The stopped emitter adds none and the 5 s life retires none, so the count must hold over
    // three more steps.
    step(burst, 3);
    EXPECT_EQ(burst->getParticleCount(), alive);
}

TEST_F(ParticleSystemTest, AnInfiniteRateFillsThePoolAndStillBornParticlesNeverReachTheRenderer) {
    // A life of 0 gives an infinite rate: the first step fills the pool, and the particles, born
    // without time to live, die in that same step before any quad is written.
    RecordingSystem* system = steadySystem(8, 8.0f / 0.0f, 0);
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->drawn.empty());
    // The post-step hook runs even in a step that draws nothing.
    EXPECT_EQ(system->postSteps, 1);

    // An invisible system emits until full but ages, moves and retires nothing.
    RecordingSystem* hidden = steadySystem(8, 8.0f / 0.0f, 0);
    hidden->setVisible(false);
    step(hidden, 3);
    EXPECT_EQ(hidden->getParticleCount(), 8u);
    EXPECT_TRUE(hidden->drawn.empty());
    // postSteps still counts all three steps, so the hook runs whether the system is visible or
    // not.
    EXPECT_EQ(hidden->postSteps, 3);
}

TEST_F(ParticleSystemTest, GravityModeIntegratesVelocityThenPosition) {
    // A single-slot pool with a rate of 1000 emits its particle in the first update; the 10 s life
    // keeps it alive for the checks.
    RecordingSystem* system = steadySystem(1, 1000, 10);
    system->setSpeed(100);
    system->setAngle(0);
    system->setGravity(CCPoint(0, -20));
    system->update(0.5f);  // born and stepped in the same frame
    ASSERT_EQ(system->getParticleCount(), 1u);
    const tCCParticle& p = system->getParticles()[0];
    // dir = (100, 0) + (0, -20) * 0.5; pos = dir * 0.5
    EXPECT_FLOAT_EQ(p.modeA.dir.x, 100);
    EXPECT_FLOAT_EQ(p.modeA.dir.y, -10);
    // The position uses the velocity already changed by gravity: with the old dir the y would have
    // been 0 instead of -5.
    EXPECT_FLOAT_EQ(p.pos.x, 50);
    EXPECT_FLOAT_EQ(p.pos.y, -5);

    // Exactly at the origin a particle gets neither radial nor tangential acceleration.
    RecordingSystem* still = steadySystem(1, 1000, 10);
    still->setRadialAccel(50);
    still->setTangentialAccel(50);
    still->update(0.5f);
    EXPECT_TRUE(still->getParticles()[0].pos.equals(CCPointZero));
}

TEST_F(ParticleSystemTest, RadiusModeOrbitsAndAnEndRadiusOfMinusOneKeepsTheRadius) {
    struct Case {
        float endRadius;
        float expectedRadius;  // after 1 s of a 4 s life starting at radius 100
    };
    // Linear radius over the life: 100 + (20 - 100) * (1 / 4) = 80 after one second; the
    // equal-radius constant keeps 100.
    for (const Case& c : {Case{kCCParticleStartRadiusEqualToEndRadius, 100}, Case{20, 80}}) {
        RecordingSystem* system = steadySystem(1, 1000, 4);
        system->setEmitterMode(kCCParticleModeRadius);
        system->setStartRadius(100);
        system->setEndRadius(c.endRadius);
        // 90 degrees per second for one second is expected to give an angle of pi / 2 radians.
        system->setRotatePerSecond(90);
        system->setAngle(0);
        system->update(0.002f);
        // The tiny first step emits the particle and the second brings its age to 0.002 + 0.998 =
        // 1 s, a quarter of the 4 s life.
        system->update(0.998f);
        const tCCParticle& p = system->getParticles()[0];
        EXPECT_NEAR(p.modeB.radius, c.expectedRadius, 1e-3) << c.endRadius;
        EXPECT_NEAR(p.modeB.angle, float(M_PI) / 2, 1e-4);
        EXPECT_NEAR(p.pos.y, -c.expectedRadius, 1e-3);
    }
}

TEST_F(ParticleSystemTest, SizeAndColourChangeOverTheLifeUnlessTheEndSizeIsMinusOne) {
    RecordingSystem* system = steadySystem(1, 1000, 2);
    system->setEndSize(30);
    system->setStartColor(ccc4f(1, 0, 0, 1));
    system->setEndColor(ccc4f(0, 0, 1, 0));
    system->update(1.0f);
    // Halfway through a 2 s life: size 10 + (30 - 10) / 2 = 20, and red, blue and alpha each
    // halfway between 1 and 0.
    const tCCParticle& p = system->getParticles()[0];
    EXPECT_FLOAT_EQ(p.size, 20);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.b, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);

    RecordingSystem* constant = steadySystem(1, 1000, 2);
    constant->setEndSizeVar(100);  // not drawn from: the end size is the start size
    step(constant, 5, 0.2f);
    // Every draw across the five steps must be 10, so the end-size variance of 100 is never
    // applied.
    for (float size : constant->sizes) EXPECT_FLOAT_EQ(size, 10);
}

TEST_F(ParticleSystemTest, FreeParticlesStayInTheWorldWhileGroupedOnesMoveWithTheEmitter) {
    struct Case {
        tCCPositionType type;
        float expectedDrawX;  // after the emitter moved 100 points right
    };
    // Free and relative both expect -100: the particle stays where it was born while the emitter
    // moves 100 to the right. Grouped expects 0: the particle keeps its place relative to the
    // emitter.
    for (const Case& c : {Case{kCCPositionTypeFree, -100}, Case{kCCPositionTypeRelative, -100},
                          Case{kCCPositionTypeGrouped, 0}}) {
        CCNode* parent = CCNode::create();
        RecordingSystem* system = steadySystem(1, 1000, 10);
        system->setPositionType(c.type);
        parent->addChild(system);
        system->update(0.01f);
        system->setPosition(CCPoint(100, 0));
        system->drawn.clear();
        // A zero-length step redraws without moving the particle, so the drawn x reflects only the
        // emitter's move.
        system->update(0.0f);
        ASSERT_EQ(system->drawn.size(), 1u);
        EXPECT_FLOAT_EQ(system->drawn[0].x, c.expectedDrawX) << c.type;
    }
}

TEST_F(ParticleSystemTest, ResetKillsTheLiveParticlesAtTheNextStep) {
    RecordingSystem* system = steadySystem(5, 1000, 10);
    // With a period of 0.001 s, 0.0035 s covers 3.5 periods and emits 3 particles.
    system->update(0.0035f);
    ASSERT_EQ(system->getParticleCount(), 3u);
    system->stopSystem();
    // After reset the system is active and still counts the three particles; only the next step
    // removes them, even a zero-length one, and draws none.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 3u);
    system->drawn.clear();
    system->update(0.0f);
    EXPECT_TRUE(system->drawn.empty());
}

TEST_F(ParticleSystemTest, AutoRemoveLeavesTheParentWhenTheLastParticleDies) {
    CCNode* parent = CCNode::create();
    RecordingSystem* system = steadySystem(3, 1000, 0.5f);
    system->setDuration(0.002f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // This extra reference keeps the system readable after its parent lets it go, and the
    // retain-count check counts it.
    system->retain();  // to look at it afterwards

    system->update(0.0f);  // nothing emitted yet: stays
    EXPECT_EQ(system->getParent(), parent);
    // 2.5 periods emit 2 particles, and 0.0025 s passes the 0.002 s duration, so the emitter
    // stops.
    system->update(0.0025f);
    EXPECT_EQ(system->getParticleCount(), 2u);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), parent);
    // 0.6 s exceeds the 0.5 s life, so the last particles die and auto-removal detaches the
    // system.
    system->update(0.6f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(system->retainCount(), 2u) << "the test's and the pool's references only";
    system->release();
}

TEST_F(ParticleSystemTest, TheTotalNeverExceedsTheAllocatedPool) {
    RecordingSystem* system = steadySystem(4, 1000, 10);
    // Asking for more than the 4 allocated slots keeps the total at 4 and logs the line the next
    // expectation looks for.
    const std::string log = tarra_test::particleLog([&] { system->setTotalParticles(100); });
    EXPECT_EQ(system->getTotalParticles(), 4u);
    EXPECT_NE(log.find("kept at the pool"), std::string::npos);
    system->setTotalParticles(2);
    // Lowering the total to 2 is honoured: ten steps at a rate of 1000 could emit far more, yet
    // only 2 live.
    step(system, 10, 0.01f);
    EXPECT_EQ(system->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, BlendFunctionFollowsTheTexturesAlpha) {
    const ccBlendFunc premultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    const ccBlendFunc straight = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    const ccBlendFunc additive = {GL_SRC_ALPHA, GL_ONE};
    auto same = [](ccBlendFunc a, ccBlendFunc b) { return a.src == b.src && a.dst == b.dst; };

    RecordingSystem* system = steadySystem(1, 1, 1);
    system->setBlendAdditive(true);
    EXPECT_TRUE(system->isBlendAdditive());
    system->setBlendAdditive(false);
    // Without a texture the default pair is the premultiplied one, and opacity does not modify
    // RGB.
    EXPECT_TRUE(same(system->getBlendFunc(), premultiplied)) << "no texture";
    EXPECT_FALSE(system->isOpacityModifyRGB());

    // A straight-alpha texture turns the default blend into source-alpha blending.
    CCTexture2D* texture = new CCTexture2D();
    const unsigned char pixels[16] = {255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128};
    ASSERT_TRUE(texture->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2)));
    texture->autorelease();
    ASSERT_FALSE(texture->hasPremultipliedAlpha());
    system->setTexture(texture);
    EXPECT_TRUE(same(system->getBlendFunc(), straight));
    system->setBlendAdditive(false);
    EXPECT_TRUE(same(system->getBlendFunc(), straight));
    // An explicitly set pair is kept as given; only the default pair follows the texture.
    system->setBlendFunc(additive);
    EXPECT_TRUE(same(system->getBlendFunc(), additive)) << "only the default pair is rewritten";
}

}  // namespace
