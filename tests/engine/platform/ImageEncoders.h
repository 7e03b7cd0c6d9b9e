// Encoders for small test images made by the tests themselves (no checked-in binaries).
#pragma once

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarra_test {

using Bytes = std::vector<unsigned char>;

// PNG of any colour type and bit depth; `rows` holds the packed samples row after row.
inline Bytes encodePng(int width, int height, int colorType, int bitDepth, const Bytes& samples,
                       const Bytes& palette = {}, const Bytes& trns = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands each chunk to this callback, which finds `out` again through the io pointer and
    // appends to it.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        // The palette is read as packed RGB triples, so its length divided by 3 is the entry
        // count; leftover bytes are ignored.
        png_set_PLTE(png, info, reinterpret_cast<const png_color*>(palette.data()), int(palette.size() / 3));
    }
    if (!trns.empty()) png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
    png_write_info(png, info);
    // The row length comes from libpng once the header is set, so samples must be packed to it:
    // width 3 at 1-bit grey is 1 byte a row.
    const size_t rowBytes = png_get_rowbytes(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(samples.data() + size_t(y) * rowBytes));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline Bytes encodePngRGBA(int width, int height, const Bytes& rgba) {
    return encodePng(width, height, PNG_COLOR_TYPE_RGBA, 8, rgba);
}

inline Bytes encodeJpegRGB(int width, int height, const Bytes& rgb, int quality = 100) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // libjpeg allocates the output buffer itself and fills mem and memSize by the end of
    // compression, so the copy comes after finishing and the buffer is released with free.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Each row is width * 3 bytes of interleaved RGB.
        JSAMPROW row = const_cast<unsigned char*>(rgb.data() + size_t(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

// Straight-alpha RGBA TIFF (unassociated alpha) written to `path`.
inline bool writeTiffRGBA(const std::string& path, int width, int height, const Bytes& rgba) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    // Returns false only when the file cannot be opened.
    if (!tif) return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    // Declaring the fourth sample as extra marks it as alpha, so readers see three colour channels
    // plus alpha.
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    // The whole image goes in a single strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
    for (int y = 0; y < height; ++y) {
        TIFFWriteScanline(tif, const_cast<unsigned char*>(rgba.data() + size_t(y) * width * 4), uint32_t(y),
                          0);
    }
    TIFFClose(tif);
    return true;
}

inline Bytes encodeWebpLossless(int width, int height, const Bytes& rgba) {
    uint8_t* out = nullptr;
    // The stride is width * 4; on failure the size is 0, giving an empty result.
    size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
    Bytes bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

inline bool writeFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty vector writes nothing and counts as success.
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    return ok;
}

inline Bytes readFile(const std::string& path) {
    Bytes bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

}  // namespace tarra_test
