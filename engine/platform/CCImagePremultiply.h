// Premultiplies RGBA8888 pixels in place: c' = round(c * a / 255).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarra {

// Exact rounding of c * a / 255 in 16-bit arithmetic; alpha 255 leaves the colour unchanged.
inline uint32_t ccPremultiplyChannel(uint32_t c, uint32_t a) {
    const uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Whole pixels as 32-bit words (R in the low byte on little-endian machines), branch-free so the
// loop vectorises.
inline void ccPremultiplyRGBA(unsigned char* pixels, size_t count) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words assume little-endian order");
    for (size_t i = 0; i < count; ++i) {
        uint32_t px;
        std::memcpy(&px, pixels + i * 4, 4);
        const uint32_t a = px >> 24;
        const uint32_t r = ccPremultiplyChannel(px & 0xFF, a);
        const uint32_t g = ccPremultiplyChannel((px >> 8) & 0xFF, a);
        const uint32_t b = ccPremultiplyChannel((px >> 16) & 0xFF, a);
        px = (a << 24) | (b << 16) | (g << 8) | r;
        std::memcpy(pixels + i * 4, &px, 4);
    }
}

}  // namespace tarra
