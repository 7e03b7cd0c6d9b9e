// UTF-8 to 16-bit and back: limits, truncated sequences, surrogates.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/ccUTF8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As a 0-terminated text, and with a byte limit over an unterminated copy.
    std::vector<char> text(data, data + size);
    // The zero gives the -1 length call an end inside the vector.
    text.push_back('\0');
    int count = 0;
    std::unique_ptr<unsigned short[]> units(tarra::ccUTF8ToUTF16(text.data(), -1, &count));
    // An empty input would mean a zero-byte copy with a zero limit, so that case is covered only
    // by the terminated call.
    if (size > 0) {
        std::unique_ptr<char[]> exact(new char[size]);
        std::memcpy(exact.get(), data, size);
        std::unique_ptr<unsigned short[]> limited(tarra::ccUTF8ToUTF16(exact.get(), int(size)));
    }
    long read = 0, written = 0;
    std::unique_ptr<char[]> back(tarra::ccUTF16ToUTF8(units.get(), -1, &read, &written));
    std::unique_ptr<char[]> strict(tarra::ccUTF16ToUTF8(units.get(), count));

    // Half the byte count in 16-bit units, plus one zero unit as the end for the vector builder.
    // For 5 bytes, 4 are copied into 2 units, the odd byte is dropped, and the third unit stays
    // zero.
    std::vector<unsigned short> raw(size / 2 + 1, 0);
    std::memcpy(raw.data(), data, size / 2 * 2);
    // The explicit length leaves out the trailing zero unit.
    std::unique_ptr<char[]> fromRaw(tarra::ccUTF16ToUTF8(raw.data(), long(size / 2), &read, &written));
    std::vector<unsigned short> v = tarra::ccUTF16VectorFromString(raw.data());
    tarra::ccUTF16TrimTrailingSpaces(&v);
    return 0;
}
