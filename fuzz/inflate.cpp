// zlib and gzip streams in memory, with small first buffers so that growth is exercised.
#include <cstddef>
#include <cstdint>

#include "platform/ZipUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const unsigned hint = data[0];
    unsigned char* out = nullptr;
    int n = tarra::ZipUtils::ccInflateMemoryWithHint(data + 1, unsigned(size - 1), &out, hint);
    if (n > 0 && out == nullptr) __builtin_trap();
    if (n > 0) {
        volatile unsigned char last = out[n - 1];
        (void)last;
    }
    delete[] out;
    return 0;
}
