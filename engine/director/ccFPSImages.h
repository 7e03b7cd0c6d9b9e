// The statistics labels' built-in digits image (PNG).
#pragma once

namespace tarra {

extern const unsigned char cc_fps_images_png[];
extern const unsigned int cc_fps_images_len;

}  // namespace tarra
