// Writes ".ccbi" scene-editor documents for tests: the integer, float and string encodings, the
// header, string cache and sequences, and node records with properties, built up front to back.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarra_test {

class CcbiWriter {
public:
    std::vector<unsigned char> bytes;

    // Elias-gamma code of c >= 1: L zero bits, then the L + 1 bits of c, most significant first,
    // packed least significant bit first within each byte; the code ends on a byte boundary.
    void gamma(uint64_t c) {
        int numBits = 0;
        while ((c >> (numBits + 1)) != 0) numBits++;
        std::vector<bool> bits(numBits, false);
        for (int a = numBits; a >= 0; a--) bits.push_back(((c >> a) & 1) != 0);
        unsigned char current = 0;
        int bit = 0;
        for (bool b : bits) {
            if (b) current |= static_cast<unsigned char>(1 << bit);
            if (++bit == 8) {
                bytes.push_back(current);
                current = 0;
                bit = 0;
            }
        }
        if (bit) bytes.push_back(current);
    }
    void uint(uint32_t v) { gamma(uint64_t(v) + 1); }
    void sint(int32_t v) { gamma(v >= 0 ? uint64_t(v) * 2 + 1 : uint64_t(-int64_t(v)) * 2); }
    void byte(unsigned char b) { bytes.push_back(b); }
    void boolean(bool b) { bytes.push_back(b ? 1 : 0); }
    // Full IEEE form unless the value has a short type.
    void real(float f) {
        if (f == 0.0f) return byte(0);
        if (f == 1.0f) return byte(1);
        if (f == -1.0f) return byte(2);
        if (f == 0.5f) return byte(3);
        byte(5);
        unsigned char raw[4];
        std::memcpy(raw, &f, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    void utf8(const std::string& s) {
        byte(static_cast<unsigned char>(s.size() >> 8));
        byte(static_cast<unsigned char>(s.size() & 0xFF));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void magic() { bytes.insert(bytes.end(), {0x69, 0x62, 0x63, 0x63}); }

    // Header and string cache; `strings` become the cache, indexed by `str`.
    void header(const std::vector<std::string>& cache, bool jsControlled = false) {
        strings = cache;
        magic();
        uint(5);
        boolean(jsControlled);
        uint(static_cast<uint32_t>(cache.size()));
        for (const std::string& s : cache) utf8(s);
    }
    // A cached string by its text (added to the writer's cache list at header time).
    void str(const std::string& s) {
        for (size_t i = 0; i < strings.size(); i++) {
            if (strings[i] == s) return uint(static_cast<uint32_t>(i));
        }
        throw std::invalid_argument("string not in cache: " + s);
    }
    // No sequences, no auto-play.
    void noSequences() {
        uint(0);
        sint(-1);
    }
    // Starts a node record with no member assignment and no animated properties.
    void nodeStart(const std::string& className, int assignType = 0, const std::string& member = "") {
        str(className);
        uint(static_cast<uint32_t>(assignType));
        if (assignType != 0) str(member);
    }
    void propHeader(int type, const std::string& name, unsigned char platform = 0) {
        uint(static_cast<uint32_t>(type));
        str(name);
        byte(platform);
    }

    std::vector<std::string> strings;
};

}  // namespace tarra_test
