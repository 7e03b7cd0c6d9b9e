// ".ccz" containers: a 16-byte header with a declared length, then a zlib stream.
#include <cstddef>
#include <cstdint>

#include "platform/ZipUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool keyed = [] {
        tarra::ZipUtils::ccSetPvrEncryptionKey(1, 2, 3, 4);
        return true;
    }();
    (void)keyed;
    unsigned char* out = nullptr;
    int n = tarra::ZipUtils::ccInflateCCZData(data, size, &out, "fuzz.ccz");
    if ((n < 0) != (out == nullptr)) __builtin_trap();
    delete[] out;
    return 0;
}
