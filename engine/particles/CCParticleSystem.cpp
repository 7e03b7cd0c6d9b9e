/*
 * Emitter core: pool allocation, randomised particle setup, the per-frame emit, age, step and
 * retire loop, and the texture and blend rules. Each update first runs emit, which calls
 * addParticle and initParticle for new records at the end of the live block. It then ages every
 * live particle and either moves it with stepParticle, which hands the draw position to
 * updateQuadWithParticle, or retires it with removeParticleAt. The live count, the step index and
 * the pool are shared by these methods, and initWithTotalParticles must run before any of them.
 */
#include "particles/CCParticleSystem.h"

#include <cmath>
#include <cstdlib>

#include "base/CCPointExtension.h"
#include "base/ccMacros.h"
#include "particles/CCParticleBatchNode.h"
#include "platform/CCCommon.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// Properties hold degrees; cos, sin and ccPointToAngle work in radians.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// A fresh uniform factor in [-1, 1] from the process's rand(); the order of the draws is fixed.
inline float randomMinus1To1() { return 2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f; }

// Keeps life and sizes non-negative: life 2, variance 3 and a draw of -1 give -1, clamped to 0.
inline float atLeastZero(float v) { return v > 0.0f ? v : 0.0f; }

// Compares only the two factors of a blend function.
inline bool isBlend(ccBlendFunc f, GLenum src, GLenum dst) { return f.src == src && f.dst == dst; }

}  // namespace

CCParticleSystem* CCParticleSystem::create(const char* plistFile) {
    return ccAutoreleaseIfInitialised(
        new CCParticleSystem(), [plistFile](CCParticleSystem* p) { return p->initWithFile(plistFile); });
}

CCParticleSystem* CCParticleSystem::create(unsigned int numberOfParticles) {
    return ccAutoreleaseIfInitialised(new CCParticleSystem(), [numberOfParticles](CCParticleSystem* p) {
        return p->initWithTotalParticles(numberOfParticles);
    });
}

CCParticleSystem::CCParticleSystem() = default;

// The pool came from calloc, so free releases it; the texture reference taken in setTexture is
// dropped.
CCParticleSystem::~CCParticleSystem() {
    std::free(m_pParticles);
    CC_SAFE_RELEASE(m_pTexture);
}

bool CCParticleSystem::init() { return initWithTotalParticles(150); }

// A zero count still allocates one record, but total and allocated stay 0, so isFull is true at
// once and nothing is emitted.
bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles) {
    m_uTotalParticles = numberOfParticles;
    std::free(m_pParticles);
    // calloc zeroes the records, so every atlasIndex starts at 0 until numberAtlasIndexes runs.
    m_pParticles = static_cast<tCCParticle*>(
        std::calloc(numberOfParticles ? numberOfParticles : 1, sizeof(tCCParticle)));
    if (!m_pParticles) {
        CCLog("CCParticleSystem: not enough memory for %u particles", numberOfParticles);
        m_uTotalParticles = 0;
        m_uAllocatedParticles = 0;
        return false;
    }
    m_uAllocatedParticles = numberOfParticles;
    // The fresh pool holds no particle, whatever the old one held.
    m_uParticleCount = 0;
    if (m_pBatchNode) numberAtlasIndexes(m_uTotalParticles);

    // Re-initialising resets these five, so values set before this call are overwritten.
    m_bIsActive = true;
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;

    // After the frame's priority-0 updates, which may move the emitter.
    scheduleUpdateWithPriority(1);
    return true;
}

// For a count of 3 the slots become 0, 1, 2, offsets within the block that starts at
// m_uAtlasIndex.
void CCParticleSystem::numberAtlasIndexes(unsigned int count) {
    for (unsigned int i = 0; i < count; ++i) m_pParticles[i].atlasIndex = i;
}

// Writes the slot just after the live block, so live records stay packed at 0 to count - 1.
bool CCParticleSystem::addParticle() {
    if (isFull()) return false;
    initParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

// Full when the live count reaches the current total, which may be below the allocated pool.
bool CCParticleSystem::isFull() { return m_uParticleCount == m_uTotalParticles; }

// Draws the random factors in a fixed order, so a seeded rand() gives repeatable particles. Deltas
// spread each change over the particle's life: start alpha 1, end alpha 0 and life 2 give
// deltaColor.a = -0.5 per second.
void CCParticleSystem::initParticle(tCCParticle* particle) {
    particle->timeToLive = atLeastZero(m_fLife + m_fLifeVar * randomMinus1To1());
    const float life = particle->timeToLive;

    particle->pos.x = m_tSourcePosition.x + m_tPosVar.x * randomMinus1To1();
    particle->pos.y = m_tSourcePosition.y + m_tPosVar.y * randomMinus1To1();

    ccColor4F start;
    start.r = ccClampFloat(m_tStartColor.r + m_tStartColorVar.r * randomMinus1To1(), 0, 1);
    start.g = ccClampFloat(m_tStartColor.g + m_tStartColorVar.g * randomMinus1To1(), 0, 1);
    start.b = ccClampFloat(m_tStartColor.b + m_tStartColorVar.b * randomMinus1To1(), 0, 1);
    start.a = ccClampFloat(m_tStartColor.a + m_tStartColorVar.a * randomMinus1To1(), 0, 1);
    ccColor4F end;
    end.r = ccClampFloat(m_tEndColor.r + m_tEndColorVar.r * randomMinus1To1(), 0, 1);
    end.g = ccClampFloat(m_tEndColor.g + m_tEndColorVar.g * randomMinus1To1(), 0, 1);
    end.b = ccClampFloat(m_tEndColor.b + m_tEndColorVar.b * randomMinus1To1(), 0, 1);
    end.a = ccClampFloat(m_tEndColor.a + m_tEndColorVar.a * randomMinus1To1(), 0, 1);
    particle->color = start;
    particle->deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                            (end.a - start.a) / life};

    const float startSize = atLeastZero(m_fStartSize + m_fStartSizeVar * randomMinus1To1());
    particle->size = startSize;
    // The sentinel skips the end-size draw, so the later draws use one fewer rand() call.
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0;
    } else {
        const float endSize = atLeastZero(m_fEndSize + m_fEndSizeVar * randomMinus1To1());
        particle->deltaSize = (endSize - startSize) / life;
    }

    const float startSpin = m_fStartSpin + m_fStartSpinVar * randomMinus1To1();
    const float endSpin = m_fEndSpin + m_fEndSpinVar * randomMinus1To1();
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / life;

    // Where the emitter was at birth; stepParticle subtracts its later movement. Grouped leaves
    // startPos unwritten, and stepParticle does not read it then.
    if (m_ePositionType == kCCPositionTypeFree) {
        particle->startPos = convertToWorldSpace(CCPointZero);
    } else if (m_ePositionType == kCCPositionTypeRelative) {
        particle->startPos = m_position;
    }

    const float a = (m_fAngle + m_fAngleVar * randomMinus1To1()) * kDegreesToRadians;

    if (m_nEmitterMode == kCCParticleModeGravity) {
        const float speed = modeA.speed + modeA.speedVar * randomMinus1To1();
        // Angle 90 and speed 20 give dir (0, 20).
        particle->modeA.dir = CCPoint(std::cos(a), std::sin(a)) * speed;
        particle->modeA.radialAccel = modeA.radialAccel + modeA.radialAccelVar * randomMinus1To1();
        particle->modeA.tangentialAccel =
            modeA.tangentialAccel + modeA.tangentialAccelVar * randomMinus1To1();
        if (modeA.rotationIsDir)
            particle->rotation = -(ccPointToAngle(particle->modeA.dir) * kRadiansToDegrees);
    } else {
        const float startRadius = modeB.startRadius + modeB.startRadiusVar * randomMinus1To1();
        const float endRadius = modeB.endRadius + modeB.endRadiusVar * randomMinus1To1();
        particle->modeB.radius = startRadius;
        // Only the unvaried end radius is tested against the sentinel.
        particle->modeB.deltaRadius = modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius
                                          ? 0.0f
                                          : (endRadius - startRadius) / life;
        particle->modeB.angle = a;
        // Held in radians per second, since it is added to angle, which is in radians.
        particle->modeB.degreesPerSecond =
            (modeB.rotatePerSecond + modeB.rotatePerSecondVar * randomMinus1To1()) * kDegreesToRadians;
    }
}

// Stops emission only; live particles keep aging until they die. Elapsed set to duration keeps
// emit from stopping twice.
void CCParticleSystem::stopSystem() {
    m_bIsActive = false;
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0;
}

// Zero time to live makes the next update retire every live particle.
void CCParticleSystem::resetSystem() {
    m_bIsActive = true;
    m_fElapsed = 0;
    for (m_uParticleIdx = 0; m_uParticleIdx < m_uParticleCount; ++m_uParticleIdx) {
        m_pParticles[m_uParticleIdx].timeToLive = 0;
    }
}

// Each 1/rate seconds of banked time adds one particle: rate 10 gives 0.1; counter 0.05 plus dt
// 0.07 is 0.12, so one is added and 0.02 stays. Time is banked only while there is room, so a full
// pool builds no burst.
void CCParticleSystem::emit(float dt) {
    const float rate = 1.0f / m_fEmissionRate;
    if (m_uParticleCount < m_uTotalParticles) m_fEmitCounter += dt;
    while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
        addParticle();
        m_fEmitCounter -= rate;
    }
    m_fElapsed += dt;
    if (m_fDuration != kCCParticleDurationInfinity && m_fElapsed > m_fDuration) stopSystem();
}

void CCParticleSystem::update(float dt) {
    // A rate of 0 skips emit, which would otherwise divide by it.
    if (m_bIsActive && m_fEmissionRate != 0.0f) emit(dt);

    m_uParticleIdx = 0;
    // Grouped keeps the origin; stepParticle applies no offset then.
    CCPoint currentPosition = CCPointZero;
    if (m_ePositionType == kCCPositionTypeFree) {
        currentPosition = convertToWorldSpace(CCPointZero);
    } else if (m_ePositionType == kCCPositionTypeRelative) {
        currentPosition = m_position;
    }

    // An invisible system neither ages nor moves its particles.
    if (m_visible) {
        // The index advances only for survivors: a retired slot now holds the former last record,
        // which is aged in this same loop.
        while (m_uParticleIdx < m_uParticleCount) {
            tCCParticle* p = &m_pParticles[m_uParticleIdx];
            p->timeToLive -= dt;
            if (p->timeToLive > 0) {
                stepParticle(p, dt, currentPosition);
                ++m_uParticleIdx;
            } else if (removeParticleAt(m_uParticleIdx)) {
                // The node left its parent; the reference taken for the removal is the last one
                // this step may drop.
                release();
                return;
            }
        }
    }
    // Only a standalone system runs the post-step hook.
    if (!m_pBatchNode) postStep();
}

// Gravity mode pushes along the unit vector from the origin and at right angles to it: pos (10,
// 0), radial -380 and tangential 45 give (-380, 0) plus (0, 45), plus gravity.
void CCParticleSystem::stepParticle(tCCParticle* p, float dt, const CCPoint& currentPosition) {
    if (m_nEmitterMode == kCCParticleModeGravity) {
        CCPoint radial = CCPointZero;
        // A particle exactly at the origin has no direction to be pushed along.
        if (p->pos.x != 0.0f || p->pos.y != 0.0f) radial = ccPointNormalize(p->pos);
        CCPoint tangential(-radial.y, radial.x);
        radial = radial * p->modeA.radialAccel;
        tangential = tangential * p->modeA.tangentialAccel;
        const CCPoint acceleration = (radial + tangential) + modeA.gravity;
        p->modeA.dir = p->modeA.dir + acceleration * dt;
        p->pos = p->pos + p->modeA.dir * dt;
    } else {
        p->modeB.angle += p->modeB.degreesPerSecond * dt;
        p->modeB.radius += p->modeB.deltaRadius * dt;
        // Angle 0 and radius 50 give pos (-50, 0).
        p->pos.x = -std::cos(p->modeB.angle) * p->modeB.radius;
        p->pos.y = -std::sin(p->modeB.angle) * p->modeB.radius;
    }

    p->color.r += p->deltaColor.r * dt;
    p->color.g += p->deltaColor.g * dt;
    p->color.b += p->deltaColor.b * dt;
    p->color.a += p->deltaColor.a * dt;
    p->size = atLeastZero(p->size + p->deltaSize * dt);
    p->rotation += p->deltaRotation * dt;

    CCPoint newPosition = p->pos;
    if (m_ePositionType == kCCPositionTypeFree || m_ePositionType == kCCPositionTypeRelative) {
        // An emitter that moved from (0, 0) to (30, 0) draws a particle at pos (5, 5) at (-25, 5),
        // so it keeps its place outside the emitter.
        newPosition = p->pos - (currentPosition - p->startPos);
    }
    // A batch node draws in its own space, where this node's position is not applied.
    if (m_pBatchNode) newPosition = newPosition + m_position;
    updateQuadWithParticle(p, newPosition);
}

// Swap-remove: the last live record fills the hole, keeping the live block packed.
bool CCParticleSystem::removeParticleAt(unsigned int index) {
    // Requires at least one live particle.
    const unsigned int last = m_uParticleCount - 1;
    // The dead particle's atlas slot is read before the overwrite; it is handed to the record now
    // past the live block.
    const unsigned int deadAtlasIndex = m_pParticles[index].atlasIndex;
    if (index != last) m_pParticles[index] = m_pParticles[last];
    if (m_pBatchNode) {
        m_pBatchNode->disableParticleQuad(m_uAtlasIndex + deadAtlasIndex);
        // The atlas slots of all records stay a permutation of the block.
        m_pParticles[last].atlasIndex = deadAtlasIndex;
    }
    --m_uParticleCount;
    // Removal happens only once the last particle dies with auto-remove on.
    if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
        // Removal may drop the parent's reference, the last one: keep this node alive until the
        // step has returned.
        retain();
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
        return true;
    }
    return false;
}

void CCParticleSystem::updateQuadWithParticle(tCCParticle* /*particle*/, const CCPoint& /*newPosition*/) {}

void CCParticleSystem::postStep() {}

// A zero-time step banks no emission time and ages nothing, but rewrites the quads and retires
// particles whose time to live is already at or below 0, as after resetSystem.
void CCParticleSystem::updateWithNoTime() { update(0.0f); }

// Clamps to the allocated pool: a pool of 200 asked for 300 keeps 200.
void CCParticleSystem::setTotalParticles(unsigned int totalParticles) {
    if (totalParticles > m_uAllocatedParticles) {
        CCLog("CCParticleSystem: %u particles asked of a pool of %u; kept at the pool", totalParticles,
              m_uAllocatedParticles);
        totalParticles = m_uAllocatedParticles;
    }
    m_uTotalParticles = totalParticles;
}

void CCParticleSystem::setBatchNode(CCParticleBatchNode* batchNode) {
    if (m_pBatchNode == batchNode) return;
    m_pBatchNode = batchNode;
    // A fresh batch node gets slots renumbered 0 to total - 1.
    if (batchNode) numberAtlasIndexes(m_uTotalParticles);
}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
    if (m_pTexture == texture) return;
    // Retaining before releasing keeps the order right in every case.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    updateBlendFunc();
}

void CCParticleSystem::setBlendFunc(ccBlendFunc blendFunc) {
    if (m_tBlendFunc.src != blendFunc.src || m_tBlendFunc.dst != blendFunc.dst) {
        m_tBlendFunc = blendFunc;
        updateBlendFunc();
    }
}

bool CCParticleSystem::isBlendAdditive() { return isBlend(m_tBlendFunc, GL_SRC_ALPHA, GL_ONE); }

// updateBlendFunc is not run, so the opacity-modifies-RGB flag is left as it was.
void CCParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE};
    } else if (!m_pTexture || m_pTexture->hasPremultipliedAlpha()) {
        m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    } else {
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

// With a premultiplied texture the default function stays and colours are scaled by opacity;
// otherwise source alpha is used.
void CCParticleSystem::updateBlendFunc() {
    if (!m_pTexture) return;
    m_bOpacityModifyRGB = false;
    if (isBlend(m_tBlendFunc, GL_ONE, GL_ONE_MINUS_SRC_ALPHA)) {
        if (m_pTexture->hasPremultipliedAlpha()) {
            m_bOpacityModifyRGB = true;
        } else {
            m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        }
    }
}

}  // namespace tarra
