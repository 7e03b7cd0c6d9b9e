// Reader for PVR texture files (versions 2 and 3, uncompressed formats, optionally inside ".ccz" or
// ".gz"): records each mipmap level and uploads them into one GL texture. CCTextureETC never loads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/CCObject.h"
#include "renderer/CCGL.h"
#include "renderer/CCTexture2D.h"

namespace tarra {

enum {
    CC_PVRMIPMAP_MAX = 16,
};

struct ccPVRMipmap {
    const unsigned char* address;
    unsigned int len;
};

struct ccPVRTexturePixelFormatInfo {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    uint32_t bpp;
    bool compressed;
    bool alpha;
    CCTexture2DPixelFormat ccPixelFormat;
};

class CCTexturePVR : public CCObject {
public:
    CCTexturePVR();
    ~CCTexturePVR() override;

    // Reads, unpacks and uploads. On failure the reader releases itself: its creator must not
    // release it again.
    bool initWithContentsOfFile(const char* path);
    static CCTexturePVR* create(const char* path);

    // Parse a whole file image and record its levels (addresses point into `data`).
    bool unpackV2Data(const unsigned char* data, size_t len);
    bool unpackV3Data(const unsigned char* data, size_t len);
    // Creates the GL texture and uploads the recorded levels; refuses levels shorter than their size.
    bool createGLTexture();

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool isForcePremultipliedAlpha() const { return m_bForcePremultipliedAlpha; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    const ccPVRMipmap& getMipmap(unsigned int level) const { return m_asMipmaps[level]; }
    CCTexture2DPixelFormat getFormat() const { return m_eFormat; }
    bool isRetainName() const { return m_bRetainName; }
    void setRetainName(bool retainName) { m_bRetainName = retainName; }

private:
    CCTexturePVR(const CCTexturePVR&) = delete;
    CCTexturePVR& operator=(const CCTexturePVR&) = delete;

    bool checkSize(uint32_t width, uint32_t height) const;
    bool recordLevels(const unsigned char* data, size_t len, size_t offset, uint64_t dataEnd,
                      uint32_t levels);

    ccPVRMipmap m_asMipmaps[CC_PVRMIPMAP_MAX];
    unsigned int m_uNumberOfMipmaps = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
    GLuint m_uName = 0;
    bool m_bHasAlpha = false;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bForcePremultipliedAlpha = false;
    bool m_bRetainName = false;
    CCTexture2DPixelFormat m_eFormat = kCCTexture2DPixelFormat_Default;
    const ccPVRTexturePixelFormatInfo* m_pPixelFormatInfo = nullptr;
    const char* m_pSource = nullptr;
};

class CCTextureETC : public CCObject {
public:
    CCTextureETC() = default;
    // ETC textures are not available on this platform: always false.
    bool initWithFile(const char* file);

    unsigned int getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }

private:
    bool loadTexture(const char* file);

    unsigned int m_uName = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
};

}  // namespace tarra
