// Label text as the game or a data file may hand it over: any bytes, wrapped and rendered. The
// first two bytes choose the box width and the alignment, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/linux/CCTextRenderer.h"

// fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int boxWidth = data[0];
    const unsigned align = data[1];
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    tarra::CCTextBitmap bitmap;
    tarra::CCTextRenderer::sharedTextRenderer()->render(text.c_str(), boxWidth, 0, align, "DejaVu Sans", 12,
                                                        bitmap);
    return 0;
}
