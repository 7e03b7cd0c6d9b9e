// Base64 text of any bytes.
#include <cstddef>
#include <cstdint>

#include "platform/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unsigned char* out = nullptr;
    int n = tarra::ccBase64Decode(data, unsigned(size), &out);
    // Base64 turns every four characters into at most three bytes, so a result longer than the
    // input traps.
    if (size_t(n) > size) __builtin_trap();
    if (n > 0) {
        volatile unsigned char last = out[n - 1];
        (void)last;
    }
    delete[] out;
    return 0;
}
