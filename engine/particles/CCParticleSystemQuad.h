// The particle system drawn as coloured, textured, optionally rotated squares: standalone from its
// own quads, vertex and index buffers and vertex array object with one draw call, or inside a
// CCParticleBatchNode, whose atlas then holds its quads.
#pragma once

#include "particles/CCParticleSystem.h"
#include "renderer/CCGL.h"

namespace tarra {

class CCSpriteFrame;

class CCParticleSystemQuad : public CCParticleSystem {
public:
    // 150 particles, no texture.
    static CCParticleSystemQuad* create();
    // Null when the property list cannot be read or is invalid (logged).
    static CCParticleSystemQuad* create(const char* plistFile);
    static CCParticleSystemQuad* create(unsigned int numberOfParticles);

    CCParticleSystemQuad() = default;
    ~CCParticleSystemQuad() override;

    // A standalone system holds at most kCCParticleMaxQuads particles.
    bool initWithTotalParticles(unsigned int numberOfParticles) override;

    // Maps the whole texture onto every particle.
    void setTexture(CCTexture2D* texture) override;
    // Maps the rectangle (points) of the texture onto every particle.
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    // Takes only the frame's texture, mapped whole.
    void setDisplayFrame(CCSpriteFrame* spriteFrame);

    void initTexCoordsWithRect(const CCRect& rect);
    bool allocMemory();
    void initIndices();
    void setupVBOandVAO();

    void setBatchNode(CCParticleBatchNode* batchNode) override;
    // Grows or shrinks a standalone pool (and restarts the system); a batched system keeps its
    // block of the batch atlas, so its capacity does not change.
    void setTotalParticles(unsigned int totalParticles) override;

    void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition) override;
    void postStep() override;
    void draw() override;

    // For the batch node and tests; null while the system is in a batch node.
    ccV3F_C4B_T2F_Quad* getQuads() { return m_pQuads; }
    const GLushort* getIndices() const { return m_pIndices; }
    GLuint getVAO() const { return m_uVAOname; }

private:
    // The quads this system writes: its own, or its block of the batch atlas.
    ccV3F_C4B_T2F_Quad* quadBlock();
    void freeMemory();
    void deleteBuffers();
    // Leaves the system without particles when it could not get quads of its own.
    void dropPool();

    ccV3F_C4B_T2F_Quad* m_pQuads = nullptr;
    GLushort* m_pIndices = nullptr;
    GLuint m_uVAOname = 0;
    GLuint m_pBuffersVBO[2] = {0, 0};
};

}  // namespace tarra
