// One GL 2D texture with its pixel format, pixel and content sizes, texture-coordinate extents,
// premultiplied-alpha flag and the program it draws itself with.
#pragma once

#include <cstddef>

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "renderer/CCGL.h"
#include "renderer/ccTypes.h"

namespace tarra {

class CCImage;
class CCGLProgram;

typedef enum {
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_RGB888 = 1,
    kCCTexture2DPixelFormat_RGB565 = 2,
    kCCTexture2DPixelFormat_A8 = 3,
    kCCTexture2DPixelFormat_I8 = 4,
    kCCTexture2DPixelFormat_AI88 = 5,
    kCCTexture2DPixelFormat_RGBA4444 = 6,
    kCCTexture2DPixelFormat_RGB5A1 = 7,
    kCCTexture2DPixelFormat_PVRTC4 = 8,
    kCCTexture2DPixelFormat_PVRTC2 = 9,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

typedef struct _ccTexParams {
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
} ccTexParams;

class CCBlendProtocol {
public:
    virtual ~CCBlendProtocol() = default;
    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc() = 0;
};

class CCTextureProtocol : public CCBlendProtocol {
public:
    virtual class CCTexture2D* getTexture() = 0;
    virtual void setTexture(class CCTexture2D* texture) = 0;
};

class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;

    virtual CCTexture2DPixelFormat getPixelFormat() { return m_ePixelFormat; }
    virtual unsigned int getPixelsWide() { return m_uPixelsWide; }
    virtual unsigned int getPixelsHigh() { return m_uPixelsHigh; }
    virtual GLuint getName() { return m_uName; }
    virtual GLfloat getMaxS() { return m_fMaxS; }
    virtual void setMaxS(GLfloat maxS) { m_fMaxS = maxS; }
    virtual GLfloat getMaxT() { return m_fMaxT; }
    virtual void setMaxT(GLfloat maxT) { m_fMaxT = maxT; }
    // In points: the pixel size divided by the content scale factor.
    virtual CCSize getContentSize();
    virtual CCGLProgram* getShaderProgram() { return m_pShaderProgram; }
    virtual void setShaderProgram(CCGLProgram* program);

    const CCSize& getContentSizeInPixels() { return m_tContentSize; }
    bool hasPremultipliedAlpha() { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() { return m_bHasMipmaps; }

    const char* description();

    void releaseData(void* data);
    void* keepData(void* data, unsigned int length);

    // Uploads `data` (at least pixelsHigh rows of the format's row length) as level 0.
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // False for a null image or a side above the configuration's maximum texture size.
    bool initWithImage(CCImage* image);
    bool initWithString(const char* text, const char* fontName, float fontSize, const CCSize& dimensions,
                        int hAlignment, int vAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize);
    bool initWithPVRFile(const char* file);
    bool initWithETCFile(const char* file);

    void drawAtPoint(const CCPoint& point);
    void drawInRect(const CCRect& rect);

    void setTexParameters(ccTexParams* texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    const char* stringForFormat();
    unsigned int bitsPerPixelForFormat();
    // -1 for an unknown format.
    static int bitsPerPixelForFormat(CCTexture2DPixelFormat format);
    static const char* stringForFormat(CCTexture2DPixelFormat format);

    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

    // Converts RGBA8888 (or 3-byte RGB when `sourceHasAlpha` is false) pixels into `format`.
    // Returns a new[] buffer, or null when the pixels are taken unconverted.
    static unsigned char* convertPixels(const unsigned char* rgba, size_t pixelCount, bool sourceHasAlpha,
                                        CCTexture2DPixelFormat format);

private:
    CCTexture2D(const CCTexture2D&) = delete;
    CCTexture2D& operator=(const CCTexture2D&) = delete;

    bool initPremultipliedATextureWithImage(CCImage* image, unsigned int pixelsWide, unsigned int pixelsHigh);
    void drawQuad(const GLfloat* vertices);

    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_Default;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    GLuint m_uName = 0;
    GLfloat m_fMaxS = 0;
    GLfloat m_fMaxT = 0;
    CCSize m_tContentSize;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bHasMipmaps = false;
    CCGLProgram* m_pShaderProgram = nullptr;
};

}  // namespace tarra
