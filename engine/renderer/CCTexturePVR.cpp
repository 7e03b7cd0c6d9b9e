/*
 * Parses an in-memory PVR texture, version 2 or 3, and uploads its uncompressed mipmap levels into
 * one GL texture. initWithContentsOfFile reads the file, inflating it when the path names .ccz or
 * .gz, and resets the reader. It then tries unpackV2Data and, failing that, unpackV3Data; on
 * success it calls createGLTexture. Both unpackers validate the header, look up a pixel format
 * entry in a code table, check the size with checkSize and let recordLevels split the pixel data
 * into levels. The file buffer is freed before initWithContentsOfFile returns, so recorded level
 * addresses are valid only during that call.
 */
#include "renderer/CCTexturePVR.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "base/ccUtils.h"
#include "director/CCConfiguration.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/ZipUtils.h"
#include "renderer/ccGLStateCache.h"

namespace tarra {

namespace {

// Both header versions are 52 bytes; v2 pixel data and v3 metadata start right after it.
constexpr size_t kHeaderSize = 52;
// Upper bound on either side, used alone when the GL reports no positive maximum texture size.
constexpr unsigned kMaxSide = 65535;

// Format entries shared by both code tables; bpp drives every level size. Only the first entry
// uploads as GL_BGRA, and recordLevels refuses it when the GL lacks BGRA8888 support.
const ccPVRTexturePixelFormatInfo kPixelFormats[] = {
    {GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, 32, false, true, kCCTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, kCCTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true, kCCTexture2DPixelFormat_RGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true, kCCTexture2DPixelFormat_RGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, kCCTexture2DPixelFormat_RGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, kCCTexture2DPixelFormat_RGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, kCCTexture2DPixelFormat_A8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, kCCTexture2DPixelFormat_I8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true, kCCTexture2DPixelFormat_AI88},
};
// Identity of the BGRA entry, compared by address in recordLevels.
const ccPVRTexturePixelFormatInfo* const kBGRA8888 = &kPixelFormats[0];

// Maps the low byte of the v2 format word to a format entry; an unlisted code rejects the file.
struct V2Format {
    uint32_t code;
    const ccPVRTexturePixelFormatInfo* info;
};
const V2Format kV2Formats[] = {
    {0x1A, &kPixelFormats[0]}, {0x12, &kPixelFormats[1]}, {0x10, &kPixelFormats[2]},
    {0x11, &kPixelFormats[3]}, {0x13, &kPixelFormats[4]}, {0x15, &kPixelFormats[5]},
    {0x1B, &kPixelFormats[6]}, {0x16, &kPixelFormats[7]}, {0x17, &kPixelFormats[8]},
};

// Maps the whole 64-bit v3 pixel format field to a format entry; an unlisted value rejects the
// file.
struct V3Format {
    uint64_t code;
    const ccPVRTexturePixelFormatInfo* info;
};
const V3Format kV3Formats[] = {
    {0x0808080861726762ULL, &kPixelFormats[0]}, {0x0808080861626772ULL, &kPixelFormats[1]},
    {0x0404040461626772ULL, &kPixelFormats[2]}, {0x0105050561626772ULL, &kPixelFormats[3]},
    {0x0005060500626772ULL, &kPixelFormats[4]}, {0x0008080800626772ULL, &kPixelFormats[5]},
    {0x0000000800000061ULL, &kPixelFormats[6]}, {0x000000080000006cULL, &kPixelFormats[7]},
    {0x000008080000616cULL, &kPixelFormats[8]},
};

// Assembles bytes in little-endian order whatever the host order: bytes 34 12 00 00 give 0x1234.
uint32_t readLE32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Low word from the first four bytes, high word from the next four.
uint64_t readLE64(const unsigned char* p) { return uint64_t(readLE32(p)) | uint64_t(readLE32(p + 4)) << 32; }

// Level byte size: blocks are at least 2 x 2 pixels.
uint64_t levelSize(uint32_t width, uint32_t height, uint32_t bpp) {
    // At 32 bits per pixel a 4 x 2 level is 4*2*32/8 = 32 bytes, while 1 x 1 counts as 2 x 2, 16
    // bytes. The 64-bit product cannot overflow even at 65535 x 65535.
    return uint64_t(std::max(width, 2u)) * std::max(height, 2u) * bpp / 8;
}

// Label for log messages when the data came without a path.
const char* nameOf(const char* source) { return source ? source : "PVR data"; }

}  // namespace

// Unused level slots hold null addresses and zero lengths.
CCTexturePVR::CCTexturePVR() { std::memset(m_asMipmaps, 0, sizeof(m_asMipmaps)); }

CCTexturePVR::~CCTexturePVR() {
    // A retained name survives the reader, so the texture is not deleted here.
    if (m_uName != 0 && !m_bRetainName) ccGLDeleteTexture(m_uName);
}

CCTexturePVR* CCTexturePVR::create(const char* path) {
    CCTexturePVR* pvr = new CCTexturePVR();
    // On failure initWithContentsOfFile has already released the reader, so it is not touched
    // again here.
    if (!pvr->initWithContentsOfFile(path)) return nullptr;
    pvr->autorelease();
    return pvr;
}

bool CCTexturePVR::checkSize(uint32_t width, uint32_t height) const {
    const int maxTextureSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    // A positive GL maximum caps each side at the smaller of it and 65535; zero or negative leaves
    // 65535. With a maximum of 4096, a 5000 x 64 image is rejected.
    const unsigned limit = maxTextureSize > 0 ? std::min(unsigned(maxTextureSize), kMaxSide) : kMaxSide;
    if (width == 0 || height == 0 || width > limit || height > limit) {
        CCLog("CCTexturePVR: %s: size %u x %u is outside 1..%u", nameOf(m_pSource), width, height, limit);
        return false;
    }
    // Without NPOT support each side must equal its next power of two: 256 passes, 300 (next 512)
    // fails.
    if (!CCConfiguration::sharedConfiguration()->supportsNPOT() &&
        (width != ccNextPOT(width) || height != ccNextPOT(height))) {
        CCLog("CCTexturePVR: %s: size %u x %u is not a power of two", nameOf(m_pSource), width, height);
        return false;
    }
    return true;
}

// Records up to `levels` levels (0 = as many as the data holds) from `offset` up to `dataEnd`,
// never past the buffer.
bool CCTexturePVR::recordLevels(const unsigned char* data, size_t len, size_t offset, uint64_t dataEnd,
                                uint32_t levels) {
    if (m_pPixelFormatInfo == kBGRA8888 && !CCConfiguration::sharedConfiguration()->supportsBGRA8888()) {
        CCLog("CCTexturePVR: %s: BGRA8888 textures are not supported by this GL", nameOf(m_pSource));
        return false;
    }
    uint32_t width = m_uWidth;
    uint32_t height = m_uHeight;
    uint64_t position = offset;
    m_uNumberOfMipmaps = 0;
    // With an explicit count, exactly that many levels are recorded even past the data; with 0,
    // levels are taken until dataEnd is reached.
    while (levels ? m_uNumberOfMipmaps < levels : position < dataEnd) {
        // Checked before writing, so the fixed array of CC_PVRMIPMAP_MAX slots is never overrun.
        if (m_uNumberOfMipmaps == CC_PVRMIPMAP_MAX) {
            CCLog("CCTexturePVR: %s: more than %d mipmap levels", nameOf(m_pSource), CC_PVRMIPMAP_MAX);
            return false;
        }
        // A level running past dataEnd is truncated and later ones get length 0; createGLTexture
        // rejects such short levels. The address is clamped to len so it never points past the
        // buffer.
        const uint64_t available = position < dataEnd ? dataEnd - position : 0;
        const uint64_t length = std::min(available, levelSize(width, height, m_pPixelFormatInfo->bpp));
        m_asMipmaps[m_uNumberOfMipmaps].address = data + std::min<uint64_t>(position, len);
        m_asMipmaps[m_uNumberOfMipmaps].len = static_cast<unsigned int>(length);
        ++m_uNumberOfMipmaps;
        position += length;
        // Each next level halves both sides, never below 1: 8 x 4 gives 4 x 2, 2 x 1, then 1 x 1.
        width = std::max(width >> 1, 1u);
        height = std::max(height >> 1, 1u);
    }
    return true;
}

bool CCTexturePVR::unpackV2Data(const unsigned char* data, size_t len) {
    // The v2 tag sits at offset 44, so data shorter than the header is rejected before any field
    // is read.
    if (!data || len < kHeaderSize || std::memcmp(data + 44, "PVR!", 4) != 0) return false;
    const uint32_t height = readLE32(data + 4);
    const uint32_t width = readLE32(data + 8);
    // Only the low byte of this word selects the format.
    const uint32_t formatCode = readLE32(data + 16) & 0xFF;
    const uint32_t dataLength = readLE32(data + 20);
    const uint32_t alphaMask = readLE32(data + 40);

    const ccPVRTexturePixelFormatInfo* info = nullptr;
    for (const V2Format& f : kV2Formats) {
        if (f.code == formatCode) {
            info = f.info;
            break;
        }
    }
    if (!info) {
        CCLog("CCTexturePVR: %s: unsupported v2 pixel format 0x%02X", nameOf(m_pSource), formatCode);
        return false;
    }
    // len is at least kHeaderSize here, so the subtraction cannot wrap; passing keeps dataEnd
    // within the buffer.
    if (dataLength > len - kHeaderSize) {
        CCLog("CCTexturePVR: %s: data length %u exceeds the %zu bytes present", nameOf(m_pSource), dataLength,
              len - kHeaderSize);
        return false;
    }
    if (!checkSize(width, height)) return false;
    // Members are set only after the header checks pass.
    m_pPixelFormatInfo = info;
    m_uWidth = width;
    m_uHeight = height;
    // A nonzero alpha mask means alpha; v2 leaves both premultiplied flags false.
    m_bHasAlpha = alphaMask != 0;
    m_eFormat = info->ccPixelFormat;
    // Count 0: levels are taken until the declared data length is used up.
    return recordLevels(data, len, kHeaderSize, kHeaderSize + uint64_t(dataLength), 0);
}

bool CCTexturePVR::unpackV3Data(const unsigned char* data, size_t len) {
    // The v3 tag is at the very start of the data.
    if (!data || len < kHeaderSize || std::memcmp(data, "PVR\x03", 4) != 0) return false;
    const uint32_t flags = readLE32(data + 4);
    const uint64_t formatCode = readLE64(data + 8);
    const uint32_t height = readLE32(data + 24);
    const uint32_t width = readLE32(data + 28);
    const uint32_t mipmaps = readLE32(data + 44);
    const uint32_t metadataLength = readLE32(data + 48);

    const ccPVRTexturePixelFormatInfo* info = nullptr;
    for (const V3Format& f : kV3Formats) {
        if (f.code == formatCode) {
            info = f.info;
            break;
        }
    }
    if (!info) {
        CCLog("CCTexturePVR: %s: unsupported v3 pixel format 0x%016llX", nameOf(m_pSource),
              static_cast<unsigned long long>(formatCode));
        return false;
    }
    // Passing guarantees the level data offset kHeaderSize + metadataLength is at most len.
    if (metadataLength > len - kHeaderSize) {
        CCLog("CCTexturePVR: %s: metadata length %u runs past the end of the data", nameOf(m_pSource),
              metadataLength);
        return false;
    }
    // Rejected before any member changes.
    if (mipmaps > CC_PVRMIPMAP_MAX) {
        CCLog("CCTexturePVR: %s: %u mipmap levels, at most %d are supported", nameOf(m_pSource), mipmaps,
              CC_PVRMIPMAP_MAX);
        return false;
    }
    if (!checkSize(width, height)) return false;
    m_pPixelFormatInfo = info;
    m_bHasAlpha = info->alpha;
    // v3 always forces premultiplied handling; flag bit value 2 says whether the pixels are
    // already premultiplied.
    m_bForcePremultipliedAlpha = true;
    m_bHasPremultipliedAlpha = (flags & 2) != 0;
    m_uWidth = width;
    m_uHeight = height;
    m_eFormat = info->ccPixelFormat;
    // A header declaring zero levels is accepted with none recorded, and createGLTexture then
    // generates nothing.
    if (mipmaps == 0) {
        m_uNumberOfMipmaps = 0;
        return true;
    }
    // Levels run from after the metadata to the end of the buffer, with the count from the header.
    return recordLevels(data, len, kHeaderSize + metadataLength, len, mipmaps);
}

bool CCTexturePVR::createGLTexture() {
    // Nothing to upload: no texture is generated and the call succeeds.
    if (m_uNumberOfMipmaps == 0) return true;
    // A short level would make GL read past the data.
    uint32_t width = m_uWidth;
    uint32_t height = m_uHeight;
    for (unsigned int i = 0; i < m_uNumberOfMipmaps; ++i) {
        // Tightly packed level size: a 3 x 3 RGB888 level needs 27 bytes. Every level is checked
        // before any GL object is created, so a rejected file generates no texture.
        const uint64_t needed = uint64_t(width) * height * m_pPixelFormatInfo->bpp / 8;
        if (m_asMipmaps[i].len < needed) {
            CCLog("CCTexturePVR: %s: mipmap level %u holds %u bytes, needs %llu", nameOf(m_pSource), i,
                  m_asMipmaps[i].len, static_cast<unsigned long long>(needed));
            return false;
        }
        width = std::max(width >> 1, 1u);
        height = std::max(height >> 1, 1u);
    }

    // A new upload replaces the texture this reader already holds.
    if (m_uName != 0) ccGLDeleteTexture(m_uName);
    // Rows are read without padding, as the sizes above assume; with the default alignment of 4, a
    // 3-pixel RGB888 row of 9 bytes would be taken as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_uName);
    // Through the state cache, so it knows which texture unit 0 now holds.
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_uNumberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Drains errors left by earlier calls, so the check after each upload reports only that
    // upload.
    while (glGetError() != GL_NO_ERROR) {
    }

    width = m_uWidth;
    height = m_uHeight;
    for (unsigned int i = 0; i < m_uNumberOfMipmaps; ++i) {
        glTexImage2D(GL_TEXTURE_2D, GLint(i), GLint(m_pPixelFormatInfo->internalFormat), GLsizei(width),
                     GLsizei(height), 0, m_pPixelFormatInfo->format, m_pPixelFormatInfo->type,
                     m_asMipmaps[i].address);
        const GLenum err = glGetError();
        // On failure the generated name stays in m_uName, where the destructor deletes it unless
        // the name is retained.
        if (err != GL_NO_ERROR) {
            CCLog("CCTexturePVR: %s: GL error 0x%04X uploading level %u", nameOf(m_pSource), err, i);
            return false;
        }
        width = std::max(width >> 1, 1u);
        height = std::max(height >> 1, 1u);
    }
    return true;
}

bool CCTexturePVR::initWithContentsOfFile(const char* path) {
    // The extension is searched anywhere in the lower-cased path, .ccz before .gz, so "a.PVR.CCZ"
    // is inflated as ccz.
    std::string lowerCase(path ? path : "");
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    unsigned char* data = nullptr;
    long long length = 0;
    if (path && lowerCase.find(".ccz") != std::string::npos) {
        length = ZipUtils::ccInflateCCZFile(path, &data);
    } else if (path && lowerCase.find(".gz") != std::string::npos) {
        length = ZipUtils::ccInflateGZipFile(path, &data);
    } else if (path) {
        unsigned long long size = 0;
        data = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
        length = static_cast<long long>(size);
    }
    // The buffer that came back is deleted and the reader releases itself, so callers must not
    // release it again.
    if (length <= 0 || !data) {
        CCLog("CCTexturePVR: cannot read %s", path ? path : "(null)");
        delete[] data;
        release();
        return false;
    }

    // Reset first so values from an earlier load cannot carry into a failed or partial one.
    m_uNumberOfMipmaps = 0;
    m_uName = 0;
    m_uWidth = m_uHeight = 0;
    m_pPixelFormatInfo = nullptr;
    m_bHasAlpha = m_bHasPremultipliedAlpha = m_bForcePremultipliedAlpha = false;
    m_bRetainName = false;
    // Borrowed for log messages during this call only, and cleared before returning since the path
    // is not owned.
    m_pSource = path;

    const size_t size = size_t(length);
    // The v3 parser runs only when the v2 one fails.
    bool ok = unpackV2Data(data, size) || unpackV3Data(data, size);
    if (ok) {
        ok = createGLTexture();
    } else if (size < kHeaderSize ||
               (std::memcmp(data + 44, "PVR!", 4) != 0 && std::memcmp(data, "PVR\x03", 4) != 0)) {
        // Logged only when neither tag matches; a file with a tag but a bad header was already
        // logged by its parser.
        CCLog("CCTexturePVR: %s: not a PVR file", path);
    }
    m_pSource = nullptr;
    // The addresses point into data, which is freed next; nulling them keeps getMipmap from
    // returning dangling pointers.
    for (ccPVRMipmap& level : m_asMipmaps) level.address = nullptr;
    delete[] data;
    if (!ok) release();
    return ok;
}

bool CCTextureETC::initWithFile(const char* file) { return loadTexture(file); }

bool CCTextureETC::loadTexture(const char* file) {
    (void)file;
    return false;
}

}  // namespace tarra
