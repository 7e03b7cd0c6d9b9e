// The platform image decoder: PNG (libpng), JPEG (libjpeg-turbo), TIFF (libtiff) and WebP (libwebp)
// into RGBA8888 rows from the top, colour premultiplied by alpha.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstring>
#include <mutex>

#include "platform/CCCommon.h"
#include "platform/CCImage.h"
#include "platform/CCImagePremultiply.h"

namespace tarra {

namespace {

const char* nameOf(const char* source) { return source ? source : "image data"; }

// Accepts a size only if both sides are between 1 and kMaxSide and the area is at most kMaxPixels.
// For example, 70000 x 10 fails on its side, and 20000 x 20000 (400 million pixels) fails on its
// area.
bool sizeAcceptable(size_t width, size_t height, const char* source) {
    if (width == 0 || height == 0) {
        CCLog("CCImage: %s: empty image (%zu x %zu)", nameOf(source), width, height);
        return false;
    }
    if (width > CCImage::kMaxSide || height > CCImage::kMaxSide) {
        CCLog("CCImage: %s: image of %zu x %zu is larger than %u pixels a side", nameOf(source), width,
              height, CCImage::kMaxSide);
        return false;
    }
    if (uint64_t(width) * height > CCImage::kMaxPixels) {
        CCLog("CCImage: %s: image of %zu x %zu has more than %llu pixels", nameOf(source), width, height,
              static_cast<unsigned long long>(CCImage::kMaxPixels));
        return false;
    }
    return true;
}

// Compressed data can only expand so far; a header claiming more is refused before allocating.
bool plausibleLength(uint64_t rawBytes, size_t length, uint64_t maxRatio, const char* source) {
    // Divides rather than multiplies, so the test cannot overflow. rawBytes / maxRatio is the
    // fewest input bytes that could expand to rawBytes.
    if (rawBytes / maxRatio > length) {
        CCLog("CCImage: %s: %zu bytes of data cannot hold an image of %llu bytes", nameOf(source), length,
              static_cast<unsigned long long>(rawBytes));
        return false;
    }
    return true;
}

// Returns null instead of throwing when memory runs out. Every caller checks `sizeAcceptable`
// first, so the product is at most 4 * kMaxPixels.
unsigned char* allocPixels(size_t width, size_t height) {
    return new (std::nothrow) unsigned char[width * height * 4];
}

// ---- PNG -------------------------------------------------------------------------------------

struct PngSource {
    const unsigned char* data;
    size_t length;
    size_t offset;
};

struct PngErrorState {
    jmp_buf jump;
    const char* source;
};

// libpng's read callback over the in-memory buffer. A request for more than remains raises a PNG
// error, which longjmps, so nothing past `length` is copied.
void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > src->length - src->offset) png_error(png, "truncated data");
    std::memcpy(out, src->data + src->offset, count);
    src->offset += count;
}

void pngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
    CCLog("CCImage: %s: PNG error: %s", nameOf(state->source), message);
    longjmp(state->jump, 1);
}

// PNG warnings are dropped; only errors are logged.
void pngWarning(png_structp, png_const_charp) {}

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool decodePng(const unsigned char* data, size_t length, ccBitmapInfo* info, const char* source) {
    PngErrorState errorState;
    errorState.source = source;
    // The offset starts at 8 because `ccDecodeImageData` has already matched the 8-byte signature.
    // `png_set_sig_bytes` below tells libpng the same.
    PngSource src{data, length, 8};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errorState, pngError, pngWarning);
    if (!png) return false;
    png_infop pngInfo = png_create_info_struct(png);
    // These locals are volatile so that the values assigned after `setjmp` are still there when an
    // error longjmps back. The error branch then frees whatever was allocated.
    unsigned char* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    // A failed info struct is cleaned up by the same branch as a longjmp from any later error.
    if (!pngInfo || setjmp(errorState.jump)) {
        delete[] pixels;
        delete[] rows;
        png_destroy_read_struct(&png, pngInfo ? &pngInfo : nullptr, nullptr);
        return false;
    }
    // Makes libpng refuse oversized dimensions itself while `png_read_info` parses the header.
    png_set_user_limits(png, CCImage::kMaxSide, CCImage::kMaxSide);
    png_set_read_fn(png, &src, pngRead);
    png_set_sig_bytes(png, 8);
    png_read_info(png, pngInfo);

    const png_uint_32 width = png_get_image_width(png, pngInfo);
    const png_uint_32 height = png_get_image_height(png, pngInfo);
    const int bitDepth = png_get_bit_depth(png, pngInfo);
    const int colorType = png_get_color_type(png, pngInfo);
    if (!sizeAcceptable(width, height, source)) longjmp(errorState.jump, 1);
    // Deflate expands at most about 1032 to 1.
    if (!plausibleLength(uint64_t(png_get_rowbytes(png, pngInfo) + 1) * height, length, 1032, source)) {
        longjmp(errorState.jump, 1);
    }

    const bool hasTrns = png_get_valid(png, pngInfo, PNG_INFO_tRNS) != 0;
    const bool sourceAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
    // Each of these transforms moves the rows toward 4 bytes of 8-bit RGBA. Opaque sources get
    // 0xFF as their fourth byte. The row-bytes check after `png_read_update_info` confirms the
    // result.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!sourceAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // The call returns the number of passes (more than 1 for an interlaced image). Interlaced rows
    // only complete after every pass, so the whole image is read and then premultiplied in one go.
    const bool interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, pngInfo);
    if (png_get_rowbytes(png, pngInfo) != size_t(width) * 4) png_error(png, "unexpected row layout");

    pixels = allocPixels(width, height);
    if (!pixels) png_error(png, "out of memory");
    if (interlaced) {
        rows = new (std::nothrow) png_bytep[height];
        if (!rows) png_error(png, "out of memory");
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + size_t(y) * width * 4;
        png_read_image(png, rows);
        if (sourceAlpha) ccPremultiplyRGBA(pixels, size_t(width) * height);
    } else {
        // Row by row, premultiplying each row while it is still in the cache.
        for (png_uint_32 y = 0; y < height; ++y) {
            png_bytep row = pixels + size_t(y) * width * 4;
            png_read_row(png, row, nullptr);
            if (sourceAlpha) ccPremultiplyRGBA(row, width);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &pngInfo, nullptr);
    delete[] rows;
    info->width = width;
    info->height = height;
    // Reports the file's own depth, for example 16 for a 16-bit file whose channels were stripped
    // to 8 above. A palette image reports 8 rather than its index depth.
    info->bitsPerComponent = colorType == PNG_COLOR_TYPE_PALETTE ? 8 : bitDepth;
    info->data = pixels;
    return true;
}

// ---- JPEG ------------------------------------------------------------------------------------

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    const char* source;
};

// Replaces libjpeg's default error exit: the message is logged and control longjmps back to
// `decodeJpeg`'s `setjmp`.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    CCLog("CCImage: %s: JPEG error: %s", nameOf(err->source), message);
    longjmp(err->jump, 1);
}

void jpegSilent(j_common_ptr, int) {}

bool decodeJpeg(const unsigned char* data, size_t length, ccBitmapInfo* info, const char* source) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    err.source = source;
    // The error manager is installed before `jpeg_create_decompress`, so errors raised while
    // creating the decompressor also come back through the jump.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilent;
    unsigned char* volatile pixels = nullptr;
    if (setjmp(err.jump)) {
        delete[] pixels;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);
    if (!sizeAcceptable(cinfo.image_width, cinfo.image_height, source)) longjmp(err.jump, 1);
    // Every 8 x 8 block costs at least one bit in the first scan.
    if (!plausibleLength(uint64_t(cinfo.image_width) * cinfo.image_height, length, 512, source)) {
        longjmp(err.jump, 1);
    }
    // The fourth byte is a 0xFF filler: the texture uploads it as alpha.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const size_t width = cinfo.output_width;
    const size_t height = cinfo.output_height;
    pixels = allocPixels(width, height);
    if (!pixels) longjmp(err.jump, 1);
    // Each call writes one scanline into the row chosen by `output_scanline`, which the call then
    // advances.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + size_t(cinfo.output_scanline) * width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // Read before `jpeg_destroy_decompress`, which frees the decompressor.
    info->bitsPerComponent = cinfo.data_precision;
    jpeg_destroy_decompress(&cinfo);
    info->width = static_cast<unsigned>(width);
    info->height = static_cast<unsigned>(height);
    info->data = pixels;
    return true;
}

// ---- TIFF ------------------------------------------------------------------------------------

struct TiffSource {
    const unsigned char* data;
    toff_t length;
    toff_t offset;
};

// Clamps every read to what remains, so a short count marks the end of the data. An offset past
// the end reads nothing.
tmsize_t tiffRead(thandle_t h, void* buf, tmsize_t size) {
    auto* src = static_cast<TiffSource*>(h);
    if (size < 0) return -1;
    toff_t remaining = src->offset < src->length ? src->length - src->offset : 0;
    toff_t n = toff_t(size) < remaining ? toff_t(size) : remaining;
    std::memcpy(buf, src->data + src->offset, n);
    src->offset += n;
    return static_cast<tmsize_t>(n);
}

// The source is opened read-only, so any write fails.
tmsize_t tiffWrite(thandle_t, void*, tmsize_t) { return -1; }

toff_t tiffSeek(thandle_t h, toff_t off, int whence) {
    auto* src = static_cast<TiffSource*>(h);
    toff_t base = whence == SEEK_CUR ? src->offset : whence == SEEK_END ? src->length : 0;
    // A seek whose target would overflow `toff_t` fails and leaves the offset where it was.
    if (off > ~toff_t(0) - base) return static_cast<toff_t>(-1);
    src->offset = base + off;
    return src->offset;
}

int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<TiffSource*>(h)->length; }
int tiffMap(thandle_t h, void** base, toff_t* size) {
    auto* src = static_cast<TiffSource*>(h);
    *base = const_cast<unsigned char*>(src->data);
    *size = src->length;
    return 1;
}
void tiffUnmap(thandle_t, void*, toff_t) {}

// `call_once` resets the handlers a single time, even when decoders run on several threads.
void silenceTiff() {
    // libtiff's handlers are process-wide; the decoder logs its own one-line reason instead.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

bool decodeTiff(const unsigned char* data, size_t length, ccBitmapInfo* info, const char* source) {
    silenceTiff();
    TiffSource src{data, length, 0};
    // The callbacks receive `&src` as their handle, so `src` must outlive `TIFFClose`.
    TIFF* tif = TIFFClientOpen("image", "rm", &src, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize,
                               tiffMap, tiffUnmap);
    if (!tif) {
        CCLog("CCImage: %s: unreadable TIFF header", nameOf(source));
        return false;
    }
    uint32_t width = 0, height = 0;
    uint16_t bitsPerSample = 8;
    // A missing width or height tag leaves 0, which `sizeAcceptable` then refuses.
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    // `TIFFRGBAImageOK` writes its reason into a buffer of 1024 characters.
    char reason[1024] = "";
    bool ok = sizeAcceptable(width, height, source) &&
              plausibleLength(uint64_t(width) * height, length, 32768, source);
    if (ok && !TIFFRGBAImageOK(tif, reason)) {
        CCLog("CCImage: %s: unsupported TIFF: %s", nameOf(source), reason);
        ok = false;
    }
    // `TIFFClose` below runs on every path once the file is open, and `pixels` being null is the
    // single failure test.
    unsigned char* pixels = ok ? allocPixels(width, height) : nullptr;
    // The RGBA reader packs A, B, G, R from the high byte: R, G, B, A in memory on little-endian
    // machines, with alpha already associated (premultiplied).
    if (pixels && !TIFFReadRGBAImageOriented(tif, width, height, reinterpret_cast<uint32_t*>(pixels),
                                             ORIENTATION_TOPLEFT, 0)) {
        CCLog("CCImage: %s: TIFF pixel data could not be read", nameOf(source));
        delete[] pixels;
        pixels = nullptr;
    }
    TIFFClose(tif);
    if (!pixels) return false;
    info->width = width;
    info->height = height;
    info->bitsPerComponent = bitsPerSample;
    info->data = pixels;
    return true;
}

// ---- WebP ------------------------------------------------------------------------------------

bool decodeWebp(const unsigned char* data, size_t length, ccBitmapInfo* info, const char* source) {
    int width = 0, height = 0;
    // Reads the dimensions from the header before any pixel memory is allocated.
    if (!WebPGetInfo(data, length, &width, &height)) {
        CCLog("CCImage: %s: invalid WebP data", nameOf(source));
        return false;
    }
    if (!sizeAcceptable(size_t(width), size_t(height), source)) return false;
    unsigned char* pixels = allocPixels(width, height);
    if (!pixels) return false;
    const size_t stride = size_t(width) * 4;
    // Decodes straight into the buffer with a stride of width * 4. The output is straight alpha,
    // so it is premultiplied afterwards.
    if (!WebPDecodeRGBAInto(data, length, pixels, stride * height, static_cast<int>(stride))) {
        CCLog("CCImage: %s: WebP data could not be decoded", nameOf(source));
        delete[] pixels;
        return false;
    }
    ccPremultiplyRGBA(pixels, size_t(width) * height);
    info->width = width;
    info->height = height;
    info->bitsPerComponent = 8;
    info->data = pixels;
    return true;
}

// Checks the length before comparing, so a short buffer never reads past its end. `at` places the
// magic inside the data, as for the "WEBP" tag 8 bytes into a RIFF file.
bool startsWith(const unsigned char* data, size_t length, const char* magic, size_t magicLength,
                size_t at = 0) {
    return length >= at + magicLength && std::memcmp(data + at, magic, magicLength) == 0;
}

}  // namespace

bool ccDecodeImageData(const unsigned char* data, size_t length, ccBitmapInfo* info, const char* source) {
    if (!data || length == 0 || !info) return false;
    bool ok = false;
    // The caller's buffer is set aside so the decoder starts from null. It is restored on failure
    // and freed with `delete[]` only after a success.
    unsigned char* previous = info->data;
    info->data = nullptr;
    if (startsWith(data, length, "\x89PNG\r\n\x1a\n", 8)) {
        ok = decodePng(data, length, info, source);
    } else if (startsWith(data, length, "\xff\xd8\xff", 3)) {
        ok = decodeJpeg(data, length, info, source);
    } else if (startsWith(data, length, "II*\0", 4) || startsWith(data, length, "MM\0*", 4)) {
        ok = decodeTiff(data, length, info, source);
    } else if (startsWith(data, length, "RIFF", 4) && startsWith(data, length, "WEBP", 4, 8)) {
        ok = decodeWebp(data, length, info, source);
    } else {
        CCLog("CCImage: %s: unrecognised image format", nameOf(source));
    }
    if (!ok) {
        info->data = previous;
        return false;
    }
    delete[] previous;
    // Set for every format, including JPEG, whose fourth byte is an opaque filler.
    info->hasAlpha = true;
    info->isPremultipliedAlpha = true;
    return true;
}

}  // namespace tarra
