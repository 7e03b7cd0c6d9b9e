// Brace text forms of points, sizes and rectangles, as read from sprite-sheet property lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/CCGeometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tarra::CCPointFromString(text.c_str());
    tarra::CCSizeFromString(text.c_str());
    tarra::CCRectFromString(text.c_str());
    return 0;
}
