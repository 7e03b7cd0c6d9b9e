// Binary property lists ("bplist00"): counts, offsets and references come from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ccPlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Put the magic in front so that the fuzzer spends its time past the header check.
    std::vector<uint8_t> buffer(size + 8);
    std::memcpy(buffer.data(), "bplist00", 8);
    if (size) std::memcpy(buffer.data() + 8, data, size);
    tarra::ccPlistValue value;
    tarra::ccPlistParseBinary(buffer.data(), buffer.size(), value, "fuzz.bplist");
    tarra::ccPlistParseBinary(data, size, value, "fuzz.bplist");
    return 0;
}
