/*
 * Wraps one 2D GL texture. It creates the texture from raw pixels, a CCImage, rendered text or a
 * PVR file, records its pixel and content sizes, and draws it as a textured quad. Text is rendered
 * through CCImage. Images are checked against the maximum texture size, converted to the chosen
 * pixel format by convertPixels and uploaded by initWithData. Two file-wide settings are read at
 * load time: the default format for images with alpha, and whether PVR files carry premultiplied
 * alpha. Both must be set before the textures they should affect are created.
 */
#include "renderer/CCTexture2D.h"

#include <cstdlib>
#include <cstring>

#include "base/CCString.h"
#include "base/ccUtils.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "platform/CCImage.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexturePVR.h"
#include "renderer/ccGLStateCache.h"

namespace tarra {

namespace {

// Pixel format given to images with alpha in initPremultipliedATextureWithImage; images without
// alpha ignore it.
CCTexture2DPixelFormat s_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;
bool s_PVRHaveAlphaPremultiplied = false;

struct UploadFormat {
    GLenum format;
    GLenum type;
};

// Maps a pixel format to the format and type passed to glTexImage2D, where the format also serves
// as the internal format. PVRTC and unknown formats return false, and initWithData then uploads
// nothing.
bool uploadFormatFor(CCTexture2DPixelFormat f, UploadFormat* out) {
    switch (f) {
        case kCCTexture2DPixelFormat_RGBA8888:
            *out = {GL_RGBA, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_RGB888:
            *out = {GL_RGB, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_RGB565:
            *out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
            return true;
        case kCCTexture2DPixelFormat_A8:
            *out = {GL_ALPHA, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_I8:
            *out = {GL_LUMINANCE, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_AI88:
            *out = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
            return true;
        case kCCTexture2DPixelFormat_RGBA4444:
            *out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
            return true;
        case kCCTexture2DPixelFormat_RGB5A1:
            *out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
            return true;
        default:
            return false;
    }
}

// Picks the largest of 8, 4, 2 or 1 that divides the row length, so GL reads tightly packed rows
// without expecting padding. Example: 30 pixels of RGB888 make 90 bytes per row, which is
// divisible by neither 8 nor 4, so the result is 2. A row length of 0 gives 8.
GLint unpackAlignmentFor(unsigned int bytesPerRow) {
    if (bytesPerRow % 8 == 0) return 8;
    if (bytesPerRow % 4 == 0) return 4;
    if (bytesPerRow % 2 == 0) return 2;
    return 1;
}

// Keeps the top 5, 6 and 5 bits of red, green and blue. Example: (255, 128, 64) gives 31<<11 |
// 32<<5 | 8 = 0xFC08.
inline uint16_t toRGB565(const unsigned char* p) {
    return uint16_t(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
}

// Keeps the top 4 bits of each of the four channels, with red in the highest nibble.
inline uint16_t toRGBA4444(const unsigned char* p) {
    return uint16_t(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) | (p[3] >> 4));
}

// Five bits for each colour, then one alpha bit that is set only when alpha is 128 or more.
inline uint16_t toRGB5A1(const unsigned char* p) {
    return uint16_t(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) | ((p[2] >> 3) << 1) | (p[3] >> 7));
}

// One 16-bit value per source pixel of `stride` bytes, in the machine's byte order.
unsigned char* pack16(const unsigned char* src, size_t count, size_t stride,
                      uint16_t (*pack)(const unsigned char*)) {
    // Holds count two-byte values. The stride is 3 for RGB sources and 4 for RGBA sources.
    auto* out = new uint16_t[count];
    for (size_t i = 0; i < count; ++i, src += stride) out[i] = pack(src);
    return reinterpret_cast<unsigned char*>(out);
}

}  // namespace

CCTexture2D::CCTexture2D() = default;

CCTexture2D::~CCTexture2D() {
    // Only a nonzero name is deleted.
    CC_SAFE_RELEASE(m_pShaderProgram);
    if (m_uName) ccGLDeleteTexture(m_uName);
}

CCSize CCTexture2D::getContentSize() {
    // m_tContentSize is kept in pixels, and dividing by the content scale factor gives points: 200
    // pixels at scale 2 report 100.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    return CCSize(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

void CCTexture2D::setShaderProgram(CCGLProgram* program) {
    // Retaining before releasing keeps the program alive when the same program is set again.
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(m_pShaderProgram);
    m_pShaderProgram = program;
}

// Frees with std::free, so the data must come from the malloc family.
void CCTexture2D::releaseData(void* data) { std::free(data); }

// Returns the data unchanged; length is not used.
void* CCTexture2D::keepData(void* data, unsigned int length) {
    (void)length;
    return data;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize) {
    // RGB888 rows hold three bytes per pixel although the format reports 32 bits.
    const int bitsPerPixel =
        pixelFormat == kCCTexture2DPixelFormat_RGB888 ? 24 : bitsPerPixelForFormat(pixelFormat);
    // Unknown formats report -1 bits, which leaves 0 bytes per row. Example: 64 pixels of RGB565
    // give 64*16/8 = 128 bytes per row, so the alignment is 8.
    const unsigned int bytesPerRow = bitsPerPixel > 0 ? pixelsWide * unsigned(bitsPerPixel) / 8 : 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignmentFor(bytesPerRow));

    // Each call generates a new GL name. Linear filtering and edge clamping are the defaults, and
    // both work for sizes that are not powers of two.
    glGenTextures(1, &m_uName);
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    UploadFormat upload;
    if (uploadFormatFor(pixelFormat, &upload)) {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(upload.format), GLsizei(pixelsWide), GLsizei(pixelsHigh), 0,
                     upload.format, upload.type, data);
    }

    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // Fraction of the texture that the content covers: content 100 wide on 128 pixels gives
    // 0.78125. The premultiplied flag is cleared here, so callers set it afterwards.
    m_fMaxS = contentSize.width / float(pixelsWide);
    m_fMaxT = contentSize.height / float(pixelsHigh);
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    // Every texture made here starts with the position-texture program, which drawQuad uses.
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
    return true;
}

const char* CCTexture2D::description() {
    return CCString::createWithFormat(
               "<CCTexture2D | Name = %u | Dimensions = %u x %u | Coordinates = (%.2f, %.2f)>", m_uName,
               m_uPixelsWide, m_uPixelsHigh, double(m_fMaxS), double(m_fMaxT))
        ->getCString();
}

bool CCTexture2D::initWithImage(CCImage* image) {
    if (!image) return false;
    const unsigned int imageWidth = image->getWidth();
    const unsigned int imageHeight = image->getHeight();
    const int maxTextureSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    // A non-positive maximum rejects every image. Example: with a limit of 4096, a 5000 x 100
    // image is logged and fails.
    if (maxTextureSize <= 0 || imageWidth > unsigned(maxTextureSize) ||
        imageHeight > unsigned(maxTextureSize)) {
        CCLog("CCTexture2D: image of %u x %u exceeds the maximum texture size %d", imageWidth, imageHeight,
              maxTextureSize);
        return false;
    }
    return initPremultipliedATextureWithImage(image, imageWidth, imageHeight);
}

// Returns a new buffer that the caller deletes with delete[], or null when the source bytes can be
// uploaded as they are (RGBA8888 with alpha, or RGB888 without). Sources with alpha are read four
// bytes per pixel and sources without alpha three. A8 keeps only the alpha byte, and RGB888 drops
// it.
unsigned char* CCTexture2D::convertPixels(const unsigned char* src, size_t count, bool sourceHasAlpha,
                                          CCTexture2DPixelFormat format) {
    if (!sourceHasAlpha) {
        return format == kCCTexture2DPixelFormat_RGB565 ? pack16(src, count, 3, toRGB565) : nullptr;
    }
    switch (format) {
        case kCCTexture2DPixelFormat_RGB565:
            return pack16(src, count, 4, toRGB565);
        case kCCTexture2DPixelFormat_RGBA4444:
            return pack16(src, count, 4, toRGBA4444);
        case kCCTexture2DPixelFormat_RGB5A1:
            return pack16(src, count, 4, toRGB5A1);
        case kCCTexture2DPixelFormat_A8: {
            auto* out = new unsigned char[count];
            for (size_t i = 0; i < count; ++i, src += 4) out[i] = src[3];
            return out;
        }
        case kCCTexture2DPixelFormat_RGB888: {
            auto* out = new unsigned char[count * 3];
            for (size_t i = 0; i < count; ++i, src += 4) std::memcpy(out + i * 3, src, 3);
            return out;
        }
        default:
            return nullptr;
    }
}

bool CCTexture2D::initPremultipliedATextureWithImage(CCImage* image, unsigned int width,
                                                     unsigned int height) {
    const bool hasAlpha = image->hasAlpha();
    CCTexture2DPixelFormat pixelFormat;
    if (hasAlpha) {
        pixelFormat = s_defaultAlphaPixelFormat;
    } else {
        // Without alpha, 8 or more bits per component keep 24-bit RGB888; fewer bits pack to
        // RGB565.
        pixelFormat = image->getBitsPerComponent() >= 8 ? kCCTexture2DPixelFormat_RGB888
                                                        : kCCTexture2DPixelFormat_RGB565;
    }
    const unsigned char* pixels = image->getData();
    unsigned char* converted = convertPixels(pixels, size_t(width) * height, hasAlpha, pixelFormat);
    const CCSize imageSize(static_cast<float>(width), static_cast<float>(height));
    // When convertPixels returns null, the image's own bytes are uploaded. The converted buffer is
    // freed right after upload because glTexImage2D has already copied it.
    initWithData(converted ? converted : pixels, pixelFormat, width, height, imageSize);
    delete[] converted;
    // Set after initWithData, which clears the flag.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize) {
    // Centred horizontally, with vertical alignment 0 and a zero-sized box.
    return initWithString(text, fontName, fontSize, CCSize(0, 0), 1, 0);
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize,
                                 const CCSize& dimensions, int hAlignment, int vAlignment) {
    // Low nibble: 1 left, 3 centre, 2 right; any other horizontal value counts as right.
    const unsigned horizontal = hAlignment == 0 ? 0x1 : hAlignment == 1 ? 0x3 : 0x2;
    unsigned vertical;
    switch (vAlignment) {
        case 0:
            vertical = 0x10;
            break;
        case 1:
            vertical = 0x30;
            break;
        case 2:
            vertical = 0x20;
            break;
        default:
            return false;
    }
    // The vertical code goes in the high nibble and the horizontal code in the low one, so
    // hAlignment 1 with vAlignment 0 gives 0x13. A vAlignment outside 0 to 2 has already returned
    // false before any image is made.
    auto align = static_cast<CCImage::ETextAlign>(vertical | horizontal);
    // Sizes may come from scene files: an infinity or a huge number saturates, and the text
    // renderer refuses a box beyond the texture limit.
    CCImage* image = new CCImage();
    // initWithImage runs only if the text rendered, and the image is released on both paths.
    bool ok = image->initWithString(text, ccTruncatedInt(dimensions.width), ccTruncatedInt(dimensions.height),
                                    align, fontName, ccTruncatedInt(fontSize)) &&
              initWithImage(image);
    image->release();
    return ok;
}

bool CCTexture2D::initWithPVRFile(const char* file) {
    CCTexturePVR* pvr = new CCTexturePVR();
    if (!pvr->initWithContentsOfFile(file)) return false;  // the reader released itself
    pvr->setRetainName(true);
    // setRetainName(true) is called before the reader is released below. The name copied into
    // m_uName is later deleted by this object's destructor.
    m_uName = pvr->getName();
    m_fMaxS = 1.0f;
    // PVR data fills the whole texture, so coordinates run to 1 and the content size equals the
    // pixel size. No shader program is set on this path.
    m_fMaxT = 1.0f;
    m_uPixelsWide = pvr->getWidth();
    m_uPixelsHigh = pvr->getHeight();
    m_tContentSize = CCSize(float(m_uPixelsWide), float(m_uPixelsHigh));
    // Copied from the file-wide setting at load time; changing the setting later does not affect
    // textures already loaded.
    m_bHasPremultipliedAlpha = s_PVRHaveAlphaPremultiplied;
    m_ePixelFormat = pvr->getFormat();
    // A single level counts as no mipmaps.
    m_bHasMipmaps = pvr->getNumberOfMipmaps() > 1;
    pvr->release();
    return true;
}

bool CCTexture2D::initWithETCFile(const char* file) {
    (void)file;
    // Always fails on this platform.
    CCLog("CCTexture2D: ETC textures are not available on this platform");
    return false;
}

void CCTexture2D::drawQuad(const GLfloat* vertices) {
    // The first two vertices get t = m_fMaxT and the last two get t = 0, so t runs opposite to the
    // vertex y. Only the content part [0, maxS] x [0, maxT] is shown across the four-vertex
    // triangle strip.
    const GLfloat coordinates[] = {0.0f, m_fMaxT, m_fMaxS, m_fMaxT, 0.0f, 0.0f, m_fMaxS, 0.0f};
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    // Needs a shader program to be set. use() must come before setUniformsForBuiltins, which
    // writes to the program in use.
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBindTexture2D(m_uName);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void CCTexture2D::drawAtPoint(const CCPoint& point) {
    // Gives the content size in pixels: 128 pixels with m_fMaxS 0.78125 draw 100 wide.
    const GLfloat width = GLfloat(m_uPixelsWide) * m_fMaxS;
    const GLfloat height = GLfloat(m_uPixelsHigh) * m_fMaxT;
    const GLfloat vertices[] = {point.x, point.y,          width + point.x, point.y,
                                point.x, height + point.y, width + point.x, height + point.y};
    drawQuad(vertices);
}

void CCTexture2D::drawInRect(const CCRect& rect) {
    // Stretches the content part over the rectangle, with the corners in the same order drawQuad's
    // texture coordinates expect.
    const GLfloat vertices[] = {rect.origin.x,
                                rect.origin.y,
                                rect.origin.x + rect.size.width,
                                rect.origin.y,
                                rect.origin.x,
                                rect.origin.y + rect.size.height,
                                rect.origin.x + rect.size.width,
                                rect.origin.y + rect.size.height};
    drawQuad(vertices);
}

void CCTexture2D::setTexParameters(ccTexParams* texParams) {
    // Binding comes first because glTexParameteri applies to the bound texture.
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(texParams->minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(texParams->magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(texParams->wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(texParams->wrapT));
}

void CCTexture2D::setAntiAliasTexParameters() {
    ccGLBindTexture2D(m_uName);
    // Uses a mipmap filter only when levels exist, whether made by generateMipmap or loaded from a
    // PVR file with several.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_bHasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void CCTexture2D::setAliasTexParameters() {
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void CCTexture2D::generateMipmap() {
    ccGLBindTexture2D(m_uName);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The flag lets later setAntiAliasTexParameters and setAliasTexParameters calls choose mipmap
    // filters.
    m_bHasMipmaps = true;
}

const char* CCTexture2D::stringForFormat() { return stringForFormat(m_ePixelFormat); }

// Returns null for formats not listed here.
const char* CCTexture2D::stringForFormat(CCTexture2DPixelFormat format) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888:
            return "RGBA8888";
        case kCCTexture2DPixelFormat_RGB888:
            return "RGB888";
        case kCCTexture2DPixelFormat_RGB565:
            return "RGB565";
        case kCCTexture2DPixelFormat_A8:
            return "A8";
        case kCCTexture2DPixelFormat_I8:
            return "I8";
        case kCCTexture2DPixelFormat_AI88:
            return "AI88";
        case kCCTexture2DPixelFormat_RGBA4444:
            return "RGBA4444";
        case kCCTexture2DPixelFormat_RGB5A1:
            return "RGB5A1";
        case kCCTexture2DPixelFormat_PVRTC4:
            return "PVRTC4";
        case kCCTexture2DPixelFormat_PVRTC2:
            return "PVRTC2";
        default:
            return nullptr;
    }
}

unsigned int CCTexture2D::bitsPerPixelForFormat() { return unsigned(bitsPerPixelForFormat(m_ePixelFormat)); }

// RGB888 reports 32 here even though initWithData reads it as 24. Unknown formats give -1.
int CCTexture2D::bitsPerPixelForFormat(CCTexture2DPixelFormat format) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888:
            return 32;
        case kCCTexture2DPixelFormat_RGB888:
            return 32;
        case kCCTexture2DPixelFormat_RGB565:
            return 16;
        case kCCTexture2DPixelFormat_A8:
            return 8;
        case kCCTexture2DPixelFormat_I8:
            return 8;
        case kCCTexture2DPixelFormat_AI88:
            return 16;
        case kCCTexture2DPixelFormat_RGBA4444:
            return 16;
        case kCCTexture2DPixelFormat_RGB5A1:
            return 16;
        case kCCTexture2DPixelFormat_PVRTC4:
            return 4;
        case kCCTexture2DPixelFormat_PVRTC2:
            return 2;
        default:
            return -1;
    }
}

// Affects only images with alpha that are loaded after this call.
void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) {
    s_defaultAlphaPixelFormat = format;
}

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() { return s_defaultAlphaPixelFormat; }

void CCTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied) {
    s_PVRHaveAlphaPremultiplied = haveAlphaPremultiplied;
}

}  // namespace tarra
