/*
 * Fills an image's pixel buffer from a file, from encoded or raw bytes, or from rendered text.
 * File loads read the whole file and pass it to decode, which sends raw and WebP data to the
 * routines here and any other format to ccDecodeImageData. Each path replaces the pixel buffer,
 * size and alpha flags only after a successful decode, so a failed load leaves the previous image
 * in place.
 */
#include "platform/CCImage.h"

#include <webp/decode.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

namespace tarra {

CCImage::CCImage() = default;

// The buffer always comes from new[], either here or from the decoders' bitmap info, hence
// delete[].
CCImage::~CCImage() { delete[] m_pData; }

bool CCImage::initWithImageFile(const char* path, EImageFormat imageType) {
    if (!path) return false;
    // Goes through the file lookup and the "@2x" fallback; an absolute result then passes
    // unchanged through the lookup inside getFileData.
    const std::string fullPath = ccFullPathWithRetinaFallback(path);
    unsigned long long size = 0;
    unsigned char* buffer = CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
    // An empty file counts as unreadable; delete[] on a null buffer does nothing.
    if (!buffer || size == 0) {
        delete[] buffer;
        CCLog("CCImage: cannot read %s", fullPath.c_str());
        return false;
    }
    bool ok =
        size <= 0x7FFFFFFF && decode(buffer, static_cast<int>(size), imageType, 0, 0, 8, fullPath.c_str());
    delete[] buffer;
    return ok;
}

bool CCImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType) {
    // Takes a full path as given, with no lookup and no use of the shared file utilities.
    return fullpath && decodeFile(fullpath, imageType);
}

bool CCImage::decodeFile(const char* fullPath, EImageFormat imageType) {
    unsigned long long size = 0;
    // unique_ptr<unsigned char[]> frees with delete[], matching the new[] of ccReadWholeFile on
    // every return.
    std::unique_ptr<unsigned char[]> buffer(ccReadWholeFile(fullPath, &size));
    if (!buffer || size == 0) {
        CCLog("CCImage: cannot read %s", fullPath);
        return false;
    }
    if (size > 0x7FFFFFFF) {
        CCLog("CCImage: %s is too large", fullPath);
        return false;
    }
    return decode(buffer.get(), static_cast<int>(size), imageType, 0, 0, 8, fullPath);
}

bool CCImage::initWithImageData(const void* data, int dataLen, EImageFormat imageType, int width, int height,
                                int bitsPerComponent) {
    // No source name is passed, so decoder messages name no file.
    return decode(data, dataLen, imageType, width, height, bitsPerComponent, nullptr);
}

bool CCImage::decode(const void* data, int dataLen, EImageFormat imageType, int width, int height,
                     int bitsPerComponent, const char* source) {
    // Null or empty input is rejected before any format is tried, which also guarantees
    // initWithRawData a positive length.
    if (!data || dataLen <= 0) return false;
    if (imageType == kFmtRawData)
        return initWithRawData(data, dataLen, width, height, bitsPerComponent, false);
    if (imageType == kFmtWebp) return initWithWebpData(data, dataLen);

    ccBitmapInfo info;
    // On failure nothing changes; the old buffer is freed only after a decode succeeds.
    if (!ccDecodeImageData(static_cast<const unsigned char*>(data), size_t(dataLen), &info, source))
        return false;
    delete[] m_pData;
    m_pData = info.data;
    m_nWidth = static_cast<unsigned short>(info.width);
    m_nHeight = static_cast<unsigned short>(info.height);
    m_nBitsPerComponent = info.bitsPerComponent;
    // For JPEG the decoder's alpha flags are overridden: alpha on, not premultiplied.
    if (imageType == kFmtJpg) {
        m_bHasAlpha = true;
        m_bPreMulti = false;
    } else {
        m_bHasAlpha = info.hasAlpha;
        m_bPreMulti = info.isPremultipliedAlpha;
    }
    return true;
}

bool CCImage::initWithRawData(const void* data, int dataLen, int width, int height, int bitsPerComponent,
                              bool preMulti) {
    (void)preMulti;
    if (!data || width <= 0 || height <= 0) return false;
    if (unsigned(width) > kMaxSide || unsigned(height) > kMaxSide) {
        CCLog("CCImage: raw image of %d x %d is larger than %u pixels a side", width, height, kMaxSide);
        return false;
    }
    // Always 4 bytes per pixel whatever bitsPerComponent says; a 2 x 3 image needs 24 bytes, and
    // data beyond that is ignored.
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (dataLen >= 0 && size_t(dataLen) < bytes) {
        CCLog("CCImage: raw image of %d x %d needs %zu bytes, got %d", width, height, bytes, dataLen);
        return false;
    }
    auto* pixels = new (std::nothrow) unsigned char[bytes];
    if (!pixels) return false;
    // Only the needed bytes are copied; the caller keeps its own data.
    std::memcpy(pixels, data, bytes);
    delete[] m_pData;
    m_pData = pixels;
    m_nBitsPerComponent = bitsPerComponent;
    m_nHeight = static_cast<unsigned short>(height);
    m_nWidth = static_cast<unsigned short>(width);
    m_bHasAlpha = true;
    return true;
}

bool CCImage::initWithWebpData(const void* data, int dataLen) {
    if (!data || dataLen <= 0) return false;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // WebPGetFeatures reads only the header, which gives the size before any pixels are decoded.
    if (WebPGetFeatures(bytes, size_t(dataLen), &config.input) != VP8_STATUS_OK) {
        CCLog("CCImage: invalid WebP data");
        return false;
    }
    const int width = config.input.width;
    const int height = config.input.height;
    if (width <= 0 || height <= 0) return false;
    if (unsigned(width) > kMaxSide || unsigned(height) > kMaxSide) {
        CCLog("CCImage: WebP image of %d x %d is larger than %u pixels a side", width, height, kMaxSide);
        return false;
    }
    // RGBA rows: a 100 x 50 image has a stride of 400 bytes and needs 20000 bytes in all.
    const size_t stride = size_t(width) * 4;
    const size_t bytesNeeded = stride * size_t(height);
    auto* pixels = new (std::nothrow) unsigned char[bytesNeeded];
    if (!pixels) return false;
    config.output.colorspace = MODE_RGBA;
    // External memory makes the decoder write straight into pixels, so the buffer stays under this
    // code's control; WebPFreeDecBuffer releases only memory the decoder owns.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = bytesNeeded;
    if (WebPDecode(bytes, size_t(dataLen), &config) != VP8_STATUS_OK) {
        CCLog("CCImage: WebP data could not be decoded");
        delete[] pixels;
        WebPFreeDecBuffer(&config.output);
        return false;
    }
    WebPFreeDecBuffer(&config.output);
    delete[] m_pData;
    m_pData = pixels;
    m_nBitsPerComponent = 8;
    m_nWidth = static_cast<unsigned short>(width);
    m_nHeight = static_cast<unsigned short>(height);
    m_bHasAlpha = true;
    return true;
}

bool CCImage::initWithString(const char* text, int width, int height, ETextAlign alignMask,
                             const char* fontName, int size) {
    if (width < 0 || height < 0) {
        CCLog("CCImage: text box %d x %d refused: negative size", width, height);
        return false;
    }
    ccBitmapInfo info;
    // The requested box size goes to the renderer in info, which also returns the final size and
    // the pixels.
    info.width = unsigned(width);
    info.height = unsigned(height);
    if (!ccRenderStringToImage(text, alignMask, fontName, size, &info)) return false;
    delete[] m_pData;
    m_pData = info.data;
    m_nHeight = static_cast<unsigned short>(info.height);
    m_nWidth = static_cast<unsigned short>(info.width);
    m_nBitsPerComponent = info.bitsPerComponent;
    m_bHasAlpha = info.hasAlpha;
    m_bPreMulti = info.isPremultipliedAlpha;
    return true;
}

bool CCImage::saveToFile(const char* filePath, bool isToRGB) {
    (void)filePath, (void)isToRGB;
    // Saving is not supported; the result is always false.
    return false;
}

}  // namespace tarra
