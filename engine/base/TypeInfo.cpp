/*
 * Computes the header's type-name hash; each byte is upper-cased before it is mixed in, so names
 * that differ only in letter case match.
 */
#include "base/TypeInfo.h"

#include <cctype>
#include <cstdint>

namespace tarra {

long ccHashTypeName(const char* name) {
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        h *= 16777619u;
        h ^= static_cast<unsigned char>(std::toupper(*p));
    }
    return static_cast<long>(h);
}

}  // namespace tarra
