// PVR files built by the tests: version 2 and 3 headers, optionally wrapped in ".ccz" or ".gz".
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarra_test {

using PvrBytes = std::vector<unsigned char>;

// Writes v as four little-endian bytes starting at index at, and b must already hold at least at +
// 4 bytes.
inline void putLE32(PvrBytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Version 2: the low byte of the flags is the format code; `alphaMask` non-zero means alpha.
inline PvrBytes pvrV2(uint32_t width, uint32_t height, uint32_t formatCode, const PvrBytes& data,
                      uint32_t alphaMask = 0xFF, uint32_t dataLength = 0xFFFFFFFF) {
    // The 52-byte header has its own length at 0, height before width, the format code at 16, the
    // data length at 20, the alpha mask at 40 and "PVR!" at 44. The data length is the payload
    // size unless dataLength is passed to build a mismatched file.
    PvrBytes b(52, 0);
    putLE32(b, 0, 52);
    putLE32(b, 4, height);
    putLE32(b, 8, width);
    putLE32(b, 16, formatCode);
    putLE32(b, 20, dataLength == 0xFFFFFFFF ? uint32_t(data.size()) : dataLength);
    putLE32(b, 40, alphaMask);
    b[44] = 'P';
    b[45] = 'V';
    b[46] = 'R';
    b[47] = '!';
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline PvrBytes pvrV3(uint32_t width, uint32_t height, uint64_t format, uint32_t mipmaps,
                      const PvrBytes& data, uint32_t flags = 0, uint32_t metadataLength = 0) {
    // Byte 3 is 3 after "PVR". The 64-bit format is split into two little-endian halves, height
    // comes before width, and the words at 32, 36 and 40 are 1. The data follows metadataLength
    // filler bytes of 0xEE.
    PvrBytes b(52, 0);
    b[0] = 'P';
    b[1] = 'V';
    b[2] = 'R';
    b[3] = 3;
    putLE32(b, 4, flags);
    putLE32(b, 8, uint32_t(format));
    putLE32(b, 12, uint32_t(format >> 32));
    putLE32(b, 24, height);
    putLE32(b, 28, width);
    putLE32(b, 32, 1);
    putLE32(b, 36, 1);
    putLE32(b, 40, 1);
    putLE32(b, 44, mipmaps);
    putLE32(b, 48, metadataLength);
    b.insert(b.end(), metadataLength, 0xEE);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

constexpr uint64_t kPvr3RGBA8888 = 0x0808080861626772ULL;
constexpr uint64_t kPvr3RGB565 = 0x0005060500626772ULL;

// ".ccz": big-endian header "CCZ!", type 0 (zlib), version 2, reserved, length; then the stream.
inline PvrBytes cczWrap(const PvrBytes& payload) {
    // compressBound gives the worst case, and compress2 then lowers size to the bytes actually
    // written, so the resize drops the unused tail.
    uLongf size = compressBound(uLong(payload.size()));
    PvrBytes out(16 + size);
    compress2(out.data() + 16, &size, payload.data(), uLong(payload.size()), 9);
    out.resize(16 + size);
    const unsigned char head[12] = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    std::copy(head, head + 12, out.begin());
    const uint32_t len = uint32_t(payload.size());
    out[12] = uint8_t(len >> 24);
    out[13] = uint8_t(len >> 16);
    out[14] = uint8_t(len >> 8);
    out[15] = uint8_t(len);
    return out;
}

inline bool writeGzip(const std::string& path, const PvrBytes& payload) {
    // Returns false when the file cannot be opened or gzwrite reports fewer bytes than given.
    gzFile f = gzopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = gzwrite(f, payload.data(), unsigned(payload.size())) == int(payload.size());
    gzclose(f);
    return ok;
}

}  // namespace tarra_test
