/*
 * Converts between UTF-8 bytes and strings of 16-bit units, and edits vectors of units.
 * ccUTF8ToUTF16 counts characters with ccUTF8CharCount, then decodes each one with
 * ccUTF8DecodeChar and steps by sequenceLength, so both passes agree on where sequences start.
 * ccUTF16ToUTF8 walks the units once to size the output and catch unpaired surrogates, then
 * encodes them with ccUnicharToUTF8, joining pairs.
 */
#include "platform/ccUTF8.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace tarra {

namespace {

// Sequence length by lead byte, the 5- and 6-byte forms included.
size_t sequenceLength(unsigned char lead) {
    // A continuation byte met as a lead counts as a one-byte character, as do 0xFE and 0xFF below.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 1;
}

bool isLowSurrogate(unsigned short u) { return u >= 0xDC00 && u < 0xE000; }
bool isHighSurrogate(unsigned short u) { return u >= 0xD800 && u < 0xDC00; }

unsigned int surrogateValue(unsigned short high, unsigned short low) {
    // Example: 0xD83D, 0xDE00 gives 0x3D * 0x400 + 0x200 + 0x10000 = 0x1F600.
    return (static_cast<unsigned int>(high) - 0xD800) * 0x400 + (static_cast<unsigned int>(low) - 0xDC00) +
           0x10000;
}

}  // namespace

int ccUTF16Length(const unsigned short* str) {
    int len = 0;
    if (!str) return 0;
    while (str[len]) ++len;
    return len;
}

std::vector<unsigned short> ccUTF16VectorFromString(const unsigned short* str) {
    int len = ccUTF16Length(str);
    return std::vector<unsigned short>(str, str + len);
}

int ccUTF16FindLastNotChar(std::vector<unsigned short> str, unsigned short c) {
    for (int i = static_cast<int>(str.size()) - 1; i >= 0; --i) {
        if (str[static_cast<size_t>(i)] != c) return i;
    }
    return -1;
}

bool ccIsUnicodeSpace(unsigned short ch) {
    return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0 || ch == 0x1680 ||
           (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F ||
           ch == 0x3000;
}

void ccUTF16TrimFrom(std::vector<unsigned short>* str, int index) {
    // An index equal to the size would erase nothing anyway.
    if (!str || index < 0 || static_cast<size_t>(index) >= str->size()) return;
    str->erase(str->begin() + index, str->end());
}

void ccUTF16TrimTrailingSpaces(std::vector<unsigned short>* str) {
    if (!str || str->empty()) return;
    int last = static_cast<int>(str->size()) - 1;
    if (!ccIsUnicodeSpace((*str)[static_cast<size_t>(last)])) return;
    // last moves left over the run of spaces: for a, b, space, space it ends at 2, leaving a, b; a
    // vector of all spaces ends empty.
    for (int i = last - 1; i >= 0 && ccIsUnicodeSpace((*str)[static_cast<size_t>(i)]); --i) last = i;
    ccUTF16TrimFrom(str, last);
}

long ccUTF8CharCount(const char* p, int max) {
    if (!p || max == 0) return 0;
    // A negative max becomes the largest size_t, so only the 0 byte stops the walk.
    const size_t limit = max < 0 ? std::numeric_limits<size_t>::max() : static_cast<size_t>(max);
    long count = 0;
    size_t i = 0;
    while (i < limit && p[i]) {
        size_t step = sequenceLength(static_cast<unsigned char>(p[i]));
        size_t j = 1;
        while (j < step && i + j < limit && p[i + j]) ++j;
        if (j < step) {
            // Cut by a 0 byte: one (bad) character, then the end. Cut by the limit: not counted.
            if (i + j < limit) ++count;
            break;
        }
        ++count;
        i += step;
    }
    return count;
}

long ccUTF8DecodeChar(const char* p) {
    const unsigned char lead = static_cast<unsigned char>(*p);
    size_t len;
    unsigned char mask;
    if (lead < 0x80) {
        len = 1;
        mask = 0x7F;
    } else if ((lead & 0xE0) == 0xC0) {
        len = 2;
        mask = 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        mask = 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        mask = 0x07;
    } else if ((lead & 0xFC) == 0xF8) {
        len = 5;
        mask = 0x03;
    } else if ((lead & 0xFE) == 0xFC) {
        len = 6;
        mask = 0x01;
    } else {
        return -1;
    }
    // Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
    long value = lead & mask;
    for (size_t i = 1; i < len; ++i) {
        const unsigned char next = static_cast<unsigned char>(p[i]);
        // A 0 byte fails this test, so a terminator ends the decode with -1 before anything past
        // it is read.
        if ((next & 0xC0) != 0x80) return -1;
        value = (value << 6) | (next & 0x3F);
    }
    return value;
}

unsigned short* ccUTF8ToUTF16(const char* str, int length, int* rUtf16Size) {
    const long count = ccUTF8CharCount(str, length);
    if (rUtf16Size) *rUtf16Size = static_cast<int>(count);
    auto* out = new unsigned short[static_cast<size_t>(count) + 1];
    out[count] = 0;
    const char* p = str;
    for (long i = 0; i < count; ++i) {
        // -1 becomes 0xFFFF, and a code point above 0xFFFF keeps only its low 16 bits.
        out[i] = static_cast<unsigned short>(ccUTF8DecodeChar(p) & 0xFFFF);
        // Steps by the lead byte, as the count did, not by how far the decode got.
        p += sequenceLength(static_cast<unsigned char>(*p));
    }
    return out;
}

int ccUnicharToUTF8(unsigned int c, char* outbuf) {
    int len;
    unsigned int first;
    if (c < 0x80) {
        first = 0;
        len = 1;
    } else if (c < 0x800) {
        first = 0xC0;
        len = 2;
    } else if (c < 0x10000) {
        first = 0xE0;
        len = 3;
    } else {
        first = 0xF0;
        len = 4;
    }
    if (outbuf) {
        // Fills from the last byte back, six bits at a time: 0xE9 gives 0xA9, then 0x03 | 0xC0 =
        // 0xC3.
        for (int i = len - 1; i > 0; --i) {
            outbuf[i] = static_cast<char>((c & 0x3F) | 0x80);
            c >>= 6;
        }
        outbuf[0] = static_cast<char>(c | first);
    }
    return len;
}

char* ccUTF16ToUTF8(const unsigned short* str, long len, long* itemsRead, long* itemsWritten) {
    if (!str) return nullptr;
    // Any len also stops early at a 0 unit.
    auto inRange = [&](long i) { return (len < 0 || i < len) && str[i] != 0; };

    long i = 0;
    size_t bytes = 0;
    unsigned short high = 0;
    bool error = false;
    for (; inRange(i); ++i) {
        const unsigned short u = str[i];
        if (isLowSurrogate(u)) {
            if (!high) {
                error = true;
                break;
            }
            // A pair makes four bytes; its high half added none.
            bytes += 4;
            high = 0;
        } else if (high) {
            error = true;
            break;
        } else if (isHighSurrogate(u)) {
            high = u;
        } else {
            bytes += static_cast<size_t>(ccUnicharToUTF8(u, nullptr));
        }
    }
    // A high half left at the end is an error only without itemsRead; with itemsRead, the half is
    // left out of the output.
    if (!error && high && !itemsRead) error = true;
    if (error) {
        if (itemsRead) *itemsRead = i;
        return nullptr;
    }

    char* result = new char[bytes + 1];
    char* out = result;
    i = 0;
    high = 0;
    // Stops once the counted bytes are written, so a trailing high half is never consumed and
    // itemsRead does not count it.
    while (out < result + bytes) {
        const unsigned short u = str[i++];
        if (isHighSurrogate(u)) {
            high = u;
            continue;
        }
        unsigned int c = isLowSurrogate(u) ? surrogateValue(high, u) : u;
        high = 0;
        out += ccUnicharToUTF8(c, out);
    }
    *out = '\0';
    if (itemsWritten) *itemsWritten = static_cast<long>(out - result);
    if (itemsRead) *itemsRead = i;
    return result;
}

}  // namespace tarra
