// The particle presets' built-in texture (PNG): a soft white spot, 32 x 32 pixels.
#pragma once

namespace tarra {

extern const unsigned char cc_fire_png_data[];
extern const unsigned int cc_fire_png_len;

}  // namespace tarra
