// An array of textured quads sharing one texture, drawn with one indexed draw call; the quads are
// mirrored into a GL vertex buffer when they changed.
#pragma once

#include "base/CCObject.h"
#include "renderer/CCGL.h"
#include "renderer/ccTypes.h"

namespace tarra {

class CCTexture2D;

class CCTextureAtlas : public CCObject {
public:
    CCTextureAtlas();
    ~CCTextureAtlas() override;

    virtual unsigned int getTotalQuads() { return m_uTotalQuads; }
    virtual unsigned int getCapacity() { return m_uCapacity; }
    virtual CCTexture2D* getTexture() { return m_pTexture; }
    virtual void setTexture(CCTexture2D* texture);
    // Marks the atlas dirty: the caller may change quads through the pointer.
    virtual ccV3F_C4B_T2F_Quad* getQuads();
    virtual void setQuads(ccV3F_C4B_T2F_Quad* quads) { m_pQuads = quads; }

    bool isDirty() const { return m_bDirty; }
    void setDirty(bool dirty) { m_bDirty = dirty; }

    const char* description();

    static CCTextureAtlas* create(const char* file, unsigned int capacity);
    static CCTextureAtlas* createWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithFile(const char* file, unsigned int capacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    // Indices and counts are the caller's duty to keep within totalQuads and the capacity.
    void updateQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuads(ccV3F_C4B_T2F_Quad* quads, unsigned int index, unsigned int amount);
    void insertQuadFromIndex(unsigned int fromIndex, unsigned int newIndex);
    void removeQuadAtIndex(unsigned int index);
    void removeQuadsAtIndex(unsigned int index, unsigned int amount);
    void removeAllQuads();
    bool resizeCapacity(unsigned int newCapacity);
    void increaseTotalQuadsWith(unsigned int amount);
    void moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex);
    void moveQuadsFromIndex(unsigned int index, unsigned int newIndex);
    void fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount);

    void drawQuads();
    void drawNumberOfQuads(unsigned int n, unsigned int start = 0);

    void recreateBuffers();
    void mapBuffers();

    const GLushort* getIndices() const { return m_pIndices; }
    GLuint getVAO() const { return m_uVAOname; }
    GLuint getVertexBuffer() const { return m_pBuffersVBO[0]; }

private:
    CCTextureAtlas(const CCTextureAtlas&) = delete;
    CCTextureAtlas& operator=(const CCTextureAtlas&) = delete;

    void setupIndices();
    void setupVBOandVAO();

    GLushort* m_pIndices = nullptr;
    GLuint m_uVAOname = 0;
    GLuint m_pBuffersVBO[2] = {0, 0};
    bool m_bDirty = false;
    unsigned int m_uTotalQuads = 0;
    unsigned int m_uCapacity = 0;
    CCTexture2D* m_pTexture = nullptr;
    ccV3F_C4B_T2F_Quad* m_pQuads = nullptr;
    // Quads the vertex buffer holds since the last upload; a draw needing more uploads again.
    unsigned int m_uUploadedQuads = 0;
};

}  // namespace tarra
