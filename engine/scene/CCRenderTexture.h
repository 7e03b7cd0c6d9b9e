// A node owning an offscreen framebuffer whose colour attachment is a texture. Between begin and
// end everything drawn goes into the texture; the node shows it through a child sprite and can
// read it back into an image. begin/end pairs are not nested: end restores the window's viewport.
#pragma once

#include "renderer/CCGL.h"
#include "renderer/CCTexture2D.h"
#include "renderer/ccTypes.h"
#include "scene/CCNode.h"

namespace tarra {

class CCImage;
class CCSprite;

enum tCCImageFormat {
    kCCImageFormatJPEG = 0,
    kCCImageFormatPNG = 1,
};

class CCRenderTexture : public CCNode {
public:
    // Width and height in points; the texture has them times the content scale factor in pixels.
    static CCRenderTexture* create(int w, int h);
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat format);
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat format, GLuint depthStencilFormat);

    CCRenderTexture() = default;
    ~CCRenderTexture() override;

    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format);
    // depthStencilFormat: a renderbuffer internal format, or 0 for none.
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format, GLuint depthStencilFormat);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                        GLbitfield flags);
    void end();

    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue);
    // Clears the stencil of whatever framebuffer is bound: call it between begin and end.
    void clearStencil(int stencilValue);

    // A new image of the texture's pixels, owned by the caller (not autoreleased); null when
    // there is no texture or the pixels cannot be read. With flip the top row comes first.
    CCImage* newCCImage(bool flipImage = true);
    CCImage* newImage(bool flipImage = true) { return newCCImage(flipImage); }
    bool saveToFile(const char* szFilePath);
    bool saveToFile(const char* name, tCCImageFormat format);

    void visit() override;
    // With auto draw on: renders the node's other children into the texture.
    void draw() override;

    GLbitfield getClearFlags() const { return m_uClearFlags; }
    void setClearFlags(GLbitfield clearFlags) { m_uClearFlags = clearFlags; }
    const ccColor4F& getClearColor() const { return m_sClearColor; }
    void setClearColor(const ccColor4F& clearColor) { m_sClearColor = clearColor; }
    float getClearDepth() const { return m_fClearDepth; }
    void setClearDepth(float clearDepth) { m_fClearDepth = clearDepth; }
    int getClearStencil() const { return m_nClearStencil; }
    void setClearStencil(float clearStencil) { m_nClearStencil = int(clearStencil); }
    bool isAutoDraw() const { return m_bAutoDraw; }
    void setAutoDraw(bool autoDraw) { m_bAutoDraw = autoDraw; }

    virtual CCSprite* getSprite() { return m_pSprite; }
    // Does not change the children.
    virtual void setSprite(CCSprite* sprite);

protected:
    // Clears the buffers named by flags with the given values, restoring GL's clear values after.
    void clearBuffers(GLbitfield flags, const ccColor4F& color, float depthValue, int stencilValue);

    CCSprite* m_pSprite = nullptr;
    GLuint m_uFBO = 0;
    GLuint m_uDepthRenderBufffer = 0;
    GLint m_nOldFBO = 0;
    CCTexture2D* m_pTexture = nullptr;
    CCTexture2D* m_pTextureCopy = nullptr;
    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
    GLbitfield m_uClearFlags = 0;
    ccColor4F m_sClearColor = {0, 0, 0, 0};
    float m_fClearDepth = 0.0f;
    int m_nClearStencil = 0;
    bool m_bAutoDraw = false;
};

}  // namespace tarra
