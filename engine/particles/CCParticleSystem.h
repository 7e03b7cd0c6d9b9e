// The particle emitter: a bounded pool of particles emitted, moved, aged and retired once per frame
// in gravity or radius mode. It draws nothing itself; for every live particle it hands the draw
// position to updateQuadWithParticle, and after the step it calls postStep once.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "renderer/CCTexture2D.h"
#include "renderer/ccTypes.h"
#include "scene/CCNode.h"

namespace tarra {

class CCDictionary;
class CCParticleBatchNode;

// A duration of this value emits forever.
constexpr float kCCParticleDurationInfinity = -1.0f;
// An end size of this value keeps every particle at its start size.
constexpr float kCCParticleStartSizeEqualToEndSize = -1.0f;
// An end radius of this value keeps every particle at its start radius.
constexpr float kCCParticleStartRadiusEqualToEndRadius = -1.0f;
// Largest pool one system or one batch atlas can draw: quads are indexed with 16 bits.
constexpr unsigned int kCCParticleMaxQuads = 16384;

enum {
    kCCParticleModeGravity = 0,
    kCCParticleModeRadius = 1,
};

// Free: a particle keeps its place in the world when the emitter moves; relative: its place
// relative to the emitter's parent; grouped (and any other value): it moves with the emitter.
typedef enum {
    kCCPositionTypeFree = 0,
    kCCPositionTypeRelative = 1,
    kCCPositionTypeGrouped = 2,
} tCCPositionType;

typedef struct sCCParticle {
    CCPoint pos;
    CCPoint startPos;
    ccColor4F color;
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    float timeToLive;
    unsigned int atlasIndex;
    struct {
        CCPoint dir;
        float radialAccel;
        float tangentialAccel;
    } modeA;
    struct {
        float angle;
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    } modeB;
} tCCParticle;

class CCParticleSystem : public CCNode, public CCTextureProtocol {
public:
    // Null when the property list cannot be read or is invalid (logged).
    static CCParticleSystem* create(const char* plistFile);
    static CCParticleSystem* create(unsigned int numberOfParticles);

    CCParticleSystem();
    ~CCParticleSystem() override;

    bool init() override;
    // Reads a particle property list; false (with a log line) when it cannot be read or is invalid.
    bool initWithFile(const char* plistFile);
    bool initWithDictionary(CCDictionary* dictionary);
    // dirname is put before the texture file name; null for none.
    bool initWithDictionary(CCDictionary* dictionary, const char* dirname);

    bool addParticle();
    void initParticle(tCCParticle* particle);
    void stopSystem();
    void resetSystem();
    bool isFull();

    void update(float dt) override;

    virtual CCParticleBatchNode* getBatchNode() { return m_pBatchNode; }
    virtual void setBatchNode(CCParticleBatchNode* batchNode);
    virtual unsigned int getAtlasIndex() { return m_uAtlasIndex; }
    virtual void setAtlasIndex(unsigned int index) { m_uAtlasIndex = index; }
    virtual unsigned int getParticleCount() { return m_uParticleCount; }
    virtual float getDuration() { return m_fDuration; }
    virtual void setDuration(float duration) { m_fDuration = duration; }
    virtual const CCPoint& getSourcePosition() { return m_tSourcePosition; }
    virtual void setSourcePosition(const CCPoint& position) { m_tSourcePosition = position; }
    virtual const CCPoint& getPosVar() { return m_tPosVar; }
    virtual void setPosVar(const CCPoint& posVar) { m_tPosVar = posVar; }
    virtual float getLife() { return m_fLife; }
    virtual void setLife(float life) { m_fLife = life; }
    virtual float getLifeVar() { return m_fLifeVar; }
    virtual void setLifeVar(float lifeVar) { m_fLifeVar = lifeVar; }
    virtual float getAngle() { return m_fAngle; }
    virtual void setAngle(float angle) { m_fAngle = angle; }
    virtual float getAngleVar() { return m_fAngleVar; }
    virtual void setAngleVar(float angleVar) { m_fAngleVar = angleVar; }

    // Gravity mode.
    virtual const CCPoint& getGravity() { return modeA.gravity; }
    virtual void setGravity(const CCPoint& gravity) { modeA.gravity = gravity; }
    virtual float getSpeed() { return modeA.speed; }
    virtual void setSpeed(float speed) { modeA.speed = speed; }
    virtual float getSpeedVar() { return modeA.speedVar; }
    virtual void setSpeedVar(float speedVar) { modeA.speedVar = speedVar; }
    virtual float getTangentialAccel() { return modeA.tangentialAccel; }
    virtual void setTangentialAccel(float t) { modeA.tangentialAccel = t; }
    virtual float getTangentialAccelVar() { return modeA.tangentialAccelVar; }
    virtual void setTangentialAccelVar(float t) { modeA.tangentialAccelVar = t; }
    virtual float getRadialAccel() { return modeA.radialAccel; }
    virtual void setRadialAccel(float t) { modeA.radialAccel = t; }
    virtual float getRadialAccelVar() { return modeA.radialAccelVar; }
    virtual void setRadialAccelVar(float t) { modeA.radialAccelVar = t; }
    virtual bool getRotationIsDir() { return modeA.rotationIsDir; }
    virtual void setRotationIsDir(bool t) { modeA.rotationIsDir = t; }

    // Radius mode.
    virtual float getStartRadius() { return modeB.startRadius; }
    virtual void setStartRadius(float r) { modeB.startRadius = r; }
    virtual float getStartRadiusVar() { return modeB.startRadiusVar; }
    virtual void setStartRadiusVar(float r) { modeB.startRadiusVar = r; }
    virtual float getEndRadius() { return modeB.endRadius; }
    virtual void setEndRadius(float r) { modeB.endRadius = r; }
    virtual float getEndRadiusVar() { return modeB.endRadiusVar; }
    virtual void setEndRadiusVar(float r) { modeB.endRadiusVar = r; }
    virtual float getRotatePerSecond() { return modeB.rotatePerSecond; }
    virtual void setRotatePerSecond(float d) { modeB.rotatePerSecond = d; }
    virtual float getRotatePerSecondVar() { return modeB.rotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float d) { modeB.rotatePerSecondVar = d; }

    virtual bool isActive() { return m_bIsActive; }
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool value);

    virtual float getStartSize() { return m_fStartSize; }
    virtual void setStartSize(float v) { m_fStartSize = v; }
    virtual float getStartSizeVar() { return m_fStartSizeVar; }
    virtual void setStartSizeVar(float v) { m_fStartSizeVar = v; }
    virtual float getEndSize() { return m_fEndSize; }
    virtual void setEndSize(float v) { m_fEndSize = v; }
    virtual float getEndSizeVar() { return m_fEndSizeVar; }
    virtual void setEndSizeVar(float v) { m_fEndSizeVar = v; }
    virtual const ccColor4F& getStartColor() { return m_tStartColor; }
    virtual void setStartColor(const ccColor4F& c) { m_tStartColor = c; }
    virtual const ccColor4F& getStartColorVar() { return m_tStartColorVar; }
    virtual void setStartColorVar(const ccColor4F& c) { m_tStartColorVar = c; }
    virtual const ccColor4F& getEndColor() { return m_tEndColor; }
    virtual void setEndColor(const ccColor4F& c) { m_tEndColor = c; }
    virtual const ccColor4F& getEndColorVar() { return m_tEndColorVar; }
    virtual void setEndColorVar(const ccColor4F& c) { m_tEndColorVar = c; }
    virtual float getStartSpin() { return m_fStartSpin; }
    virtual void setStartSpin(float v) { m_fStartSpin = v; }
    virtual float getStartSpinVar() { return m_fStartSpinVar; }
    virtual void setStartSpinVar(float v) { m_fStartSpinVar = v; }
    virtual float getEndSpin() { return m_fEndSpin; }
    virtual void setEndSpin(float v) { m_fEndSpin = v; }
    virtual float getEndSpinVar() { return m_fEndSpinVar; }
    virtual void setEndSpinVar(float v) { m_fEndSpinVar = v; }
    virtual float getEmissionRate() { return m_fEmissionRate; }
    virtual void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    virtual unsigned int getTotalParticles() { return m_uTotalParticles; }
    // Never more than the allocated pool: a larger number is clamped (the quad system grows it).
    virtual void setTotalParticles(unsigned int totalParticles);

    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override;
    virtual bool isOpacityModifyRGB() { return m_bOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool value) { m_bOpacityModifyRGB = value; }
    virtual tCCPositionType getPositionType() { return m_ePositionType; }
    virtual void setPositionType(tCCPositionType type) { m_ePositionType = type; }
    virtual bool isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool value) { m_bIsAutoRemoveOnFinish = value; }
    virtual int getEmitterMode() { return m_nEmitterMode; }
    virtual void setEmitterMode(int mode) { m_nEmitterMode = mode; }

    virtual bool initWithTotalParticles(unsigned int numberOfParticles);
    // Rendering hooks, empty here.
    virtual void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition);
    virtual void postStep();
    virtual void updateWithNoTime();
    virtual void updateBlendFunc();

    const std::string& getPlistFile() const { return m_sPlistFile; }
    // The pool, for the renderers and tests; live particles are at indices 0 to count - 1.
    tCCParticle* getParticles() { return m_pParticles; }
    unsigned int getAllocatedParticles() const { return m_uAllocatedParticles; }
    // Number of live particles the last visible step wrote; the standalone quad renderer draws them.
    unsigned int getParticleIndex() const { return m_uParticleIdx; }

protected:
    // Numbers the particles' atlas slots 0 to count - 1 for the batch node's block.
    void numberAtlasIndexes(unsigned int count);
    // Reads the texture a property list names or embeds; false for embedded data that is invalid.
    bool readTexture(CCDictionary* dictionary, const char* dirname);
    // The embedded, compressed and base64-encoded image file; null (logged) when invalid.
    CCTexture2D* decodeEmbeddedTexture(const char* base64Text, const std::string& textureName);

    std::string m_sPlistFile;
    float m_fElapsed = 0.0f;

    struct {
        CCPoint gravity;
        float speed = 0.0f;
        float speedVar = 0.0f;
        float tangentialAccel = 0.0f;
        float tangentialAccelVar = 0.0f;
        float radialAccel = 0.0f;
        float radialAccelVar = 0.0f;
        bool rotationIsDir = false;
    } modeA;

    struct {
        float startRadius = 0.0f;
        float startRadiusVar = 0.0f;
        float endRadius = 0.0f;
        float endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f;
        float rotatePerSecondVar = 0.0f;
    } modeB;

    tCCParticle* m_pParticles = nullptr;
    float m_fEmitCounter = 0.0f;
    unsigned int m_uParticleIdx = 0;
    CCParticleBatchNode* m_pBatchNode = nullptr;
    unsigned int m_uAtlasIndex = 0;
    unsigned int m_uAllocatedParticles = 0;
    bool m_bIsActive = true;
    unsigned int m_uParticleCount = 0;
    float m_fDuration = 0.0f;
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife = 0.0f;
    float m_fLifeVar = 0.0f;
    float m_fAngle = 0.0f;
    float m_fAngleVar = 0.0f;
    float m_fStartSize = 0.0f;
    float m_fStartSizeVar = 0.0f;
    float m_fEndSize = 0.0f;
    float m_fEndSizeVar = 0.0f;
    ccColor4F m_tStartColor = {0, 0, 0, 0};
    ccColor4F m_tStartColorVar = {0, 0, 0, 0};
    ccColor4F m_tEndColor = {0, 0, 0, 0};
    ccColor4F m_tEndColorVar = {0, 0, 0, 0};
    float m_fStartSpin = 0.0f;
    float m_fStartSpinVar = 0.0f;
    float m_fEndSpin = 0.0f;
    float m_fEndSpinVar = 0.0f;
    float m_fEmissionRate = 0.0f;
    unsigned int m_uTotalParticles = 0;
    CCTexture2D* m_pTexture = nullptr;
    ccBlendFunc m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    bool m_bOpacityModifyRGB = false;
    tCCPositionType m_ePositionType = kCCPositionTypeFree;
    bool m_bIsAutoRemoveOnFinish = false;
    int m_nEmitterMode = kCCParticleModeGravity;

private:
    CCParticleSystem(const CCParticleSystem&) = delete;
    CCParticleSystem& operator=(const CCParticleSystem&) = delete;

    void emit(float dt);
    void stepParticle(tCCParticle* p, float dt, const CCPoint& currentPosition);
    // Retires the particle at index; true when that ended the step (the node removed itself).
    bool removeParticleAt(unsigned int index);
};

}  // namespace tarra
