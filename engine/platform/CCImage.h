// A decoded bitmap: RGBA8888 pixels, rows from the top, with has-alpha and premultiplied flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/CCObject.h"

namespace tarra {

// Record filled by the platform decoder; the receiver takes ownership of `data` (array new).
struct ccBitmapInfo {
    unsigned int height = 0;
    unsigned int width = 0;
    int bitsPerComponent = 0;
    bool hasAlpha = false;
    bool isPremultipliedAlpha = false;
    unsigned char* data = nullptr;
};

// Decodes PNG, JPEG, TIFF or WebP bytes (recognised by their content) into premultiplied RGBA8888.
// `source` names the data in the log line of a failure.
bool ccDecodeImageData(const unsigned char* data, size_t length, ccBitmapInfo* info,
                       const char* source = nullptr);

class CCImage : public CCObject {
public:
    enum EImageFormat {
        kFmtJpg = 0,
        kFmtPng,
        kFmtTiff,
        kFmtWebp,
        kFmtRawData,
        kFmtUnKnown,
    };

    // High nibble vertical (1 top, 2 bottom, 3 centre), low nibble horizontal (1 left, 2 right, 3 centre).
    enum ETextAlign {
        kAlignCenter = 0x33,
        kAlignTop = 0x13,
        kAlignTopRight = 0x12,
        kAlignRight = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom = 0x23,
        kAlignBottomLeft = 0x21,
        kAlignLeft = 0x31,
        kAlignTopLeft = 0x11,
    };

    // Images are refused above this size on either side, before any pixel memory is allocated.
    static constexpr unsigned kMaxSide = 65535;
    // And above this many pixels (1 GiB of RGBA), more than any texture holds.
    static constexpr uint64_t kMaxPixels = uint64_t(16384) * 16384;

    CCImage();
    ~CCImage() override;

    // Resolves the path (with the "@2x" fallback for a missing file), reads and decodes it.
    bool initWithImageFile(const char* path, EImageFormat imageType = kFmtPng);
    // Reads and decodes an absolute path without lookup; safe on the texture loader thread.
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kFmtPng);
    // Decodes bytes the caller keeps owning; width, height and bits matter for raw data only.
    bool initWithImageData(const void* data, int dataLen, EImageFormat imageType = kFmtUnKnown, int width = 0,
                           int height = 0, int bitsPerComponent = 8);
    // Copies width x height x 4 bytes; refuses a buffer shorter than that.
    bool initWithRawData(const void* data, int dataLen, int width, int height, int bitsPerComponent,
                         bool preMulti = false);
    bool initWithWebpData(const void* data, int dataLen);
    // Text rendering is supplied by the text back end; until it is there this reports failure.
    bool initWithString(const char* text, int width = 0, int height = 0, ETextAlign alignMask = kAlignCenter,
                        const char* fontName = nullptr, int size = 0);

    // Saving is not available on this platform: writes nothing and returns false.
    bool saveToFile(const char* filePath, bool isToRGB = true);

    virtual unsigned short getWidth() const { return m_nWidth; }
    virtual unsigned short getHeight() const { return m_nHeight; }
    virtual int getBitsPerComponent() const { return m_nBitsPerComponent; }

    unsigned char* getData() { return m_pData; }
    int getDataLen() const { return static_cast<int>(size_t(m_nWidth) * m_nHeight * 4); }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }

private:
    CCImage(const CCImage&) = delete;
    CCImage& operator=(const CCImage&) = delete;

    bool decode(const void* data, int dataLen, EImageFormat imageType, int width, int height,
                int bitsPerComponent, const char* source);
    bool decodeFile(const char* fullPath, EImageFormat imageType);

    unsigned short m_nWidth = 0;
    unsigned short m_nHeight = 0;
    int m_nBitsPerComponent = 0;
    unsigned char* m_pData = nullptr;
    bool m_bHasAlpha = false;
    bool m_bPreMulti = false;
};

}  // namespace tarra
