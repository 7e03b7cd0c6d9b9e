// Premultiplies RGBA8888 pixels in place: c' = round(c * a / 255).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarra {

inline uint8_t ccPremultiplyChannel(unsigned c, unsigned a) {
    unsigned t = c * a + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

inline void ccPremultiplyRGBA(unsigned char* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i, pixels += 4) {
        const unsigned a = pixels[3];
        if (a == 255) continue;
        pixels[0] = ccPremultiplyChannel(pixels[0], a);
        pixels[1] = ccPremultiplyChannel(pixels[1], a);
        pixels[2] = ccPremultiplyChannel(pixels[2], a);
    }
}

}  // namespace tarra
