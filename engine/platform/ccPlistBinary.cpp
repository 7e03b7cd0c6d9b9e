/*
 * Reads the binary "bplist00" property-list form into ccPlistValue trees. BinaryReader first reads
 * the 32-byte trailer at the end of the file, which gives the reference and offset sizes, the
 * object count, the top object and the start of the offset table. readTrailer must succeed before
 * object or dictionaryEntries, since both index through that table. object follows a reference to
 * its offset, reads the marker byte and dispatches to integer, real, string or container, which
 * recurse through object for children. Failures keep only the first reason, and two budgets set by
 * readTrailer bound the work that shared references can cause.
 */
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/CCCommon.h"
#include "platform/ccPlist.h"
#include "platform/ccUTF8.h"

namespace tarra {

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 32;

using plist_detail::Converted;

// Unsigned big-endian value of up to 8 bytes; e.g. bytes 01 02 give 258.
uint64_t readBigEndian(const unsigned char* p, size_t bytes) {
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

class BinaryReader {
public:
    BinaryReader(const unsigned char* data, size_t length) : m_data(data), m_length(length) {}

    std::string reason;

    // Trailer layout from its start: byte 6 is the offset size, byte 7 the reference size, then
    // three 8-byte big-endian fields: object count, top object index and offset-table start. These
    // checks keep each later table read, index*offsetSize bytes past the table start, before the
    // trailer.
    bool readTrailer(uint64_t& top) {
        if (m_length < kHeaderSize + kTrailerSize) return fail("too short for header and trailer");
        const unsigned char* t = m_data + m_length - kTrailerSize;
        m_offsetSize = t[6];
        m_refSize = t[7];
        m_objectCount = readBigEndian(t + 8, 8);
        top = readBigEndian(t + 16, 8);
        m_tableOffset = readBigEndian(t + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8) {
            return fail("bad offset or reference size in trailer");
        }
        const uint64_t tableEnd = m_length - kTrailerSize;
        if (m_tableOffset < kHeaderSize || m_tableOffset > tableEnd)
            return fail("offset table outside the file");
        // Dividing rather than multiplying avoids overflow: a 100-byte table with 4-byte offsets
        // allows at most 25 objects.
        if (m_objectCount == 0 || m_objectCount > (tableEnd - m_tableOffset) / m_offsetSize) {
            return fail("object count does not fit the offset table");
        }
        if (top >= m_objectCount) return fail("top object out of range");
        // Every produced value and copied byte is paid from a budget tied to the file size, so
        // objects shared many times over cannot blow up into an enormous tree.
        m_valueBudget = m_length + 1;
        // Example: a 1000-byte file allows 1001 values and 16*1000 + 1048576 string bytes.
        m_byteBudget = 16 * static_cast<uint64_t>(m_length) + (1u << 20);
        return true;
    }

    Converted object(uint64_t index, ccPlistValue& out, int depth) {
        if (index >= m_objectCount) return failed("object reference out of range");
        // Each visit costs one value, even for an object reached again through another reference.
        if (m_valueBudget == 0) return failed("too many values (shared objects)");
        --m_valueBudget;
        const uint64_t offset = readBigEndian(m_data + m_tableOffset + index * m_offsetSize, m_offsetSize);
        // Offsets must land between the header and the table, so the marker byte read next lies
        // inside the file.
        if (offset < kHeaderSize || offset >= m_tableOffset) return failed("object offset out of range");
        uint64_t pos = offset;
        const unsigned char marker = m_data[pos++];
        // The high nibble is the object type, the low nibble a size or count.
        const unsigned type = marker >> 4;
        const unsigned info = marker & 0x0F;
        switch (type) {
            case 0x0:
                if (marker == 0x08 || marker == 0x09) {
                    out.kind = ccPlistValue::kBoolean;
                    out.text = marker == 0x09 ? "1" : "0";
                    return Converted::kValue;
                }
                // 0x00 (null) and 0x0F (fill) are dropped like the kinds below rather than failing
                // the file.
                if (marker == 0x00 || marker == 0x0F) return Converted::kSkipped;
                return failed("unknown marker");
            case 0x1:
                return integer(pos, info, out);
            case 0x2:
                return real(pos, info, out);
            case 0x3:  // date
            case 0x4:  // data
            case 0x8:  // UID
            case 0xB:  // ordered set
            case 0xC:  // set
                return Converted::kSkipped;
            // 0x5 is ASCII text counted in bytes, 0x6 UTF-16 counted in 2-byte units.
            case 0x5:
            case 0x6: {
                uint64_t count;
                if (!readCount(pos, info, count)) return Converted::kFailed;
                out.kind = ccPlistValue::kString;
                return string(pos, count, type == 0x6, out.text);
            }
            // 0xA is an array, 0xD a dictionary.
            case 0xA:
            case 0xD:
                return container(pos, info, type == 0xD, out, depth);
            default:
                return failed("unknown marker");
        }
    }

    // The top-level dictionary entry by entry: an entry that does not convert, or whose value
    // is a date, data or another kind left out, is logged and costs only itself.
    bool dictionaryEntries(uint64_t top, ccPlistValue& out, const char* name, size_t& leftOut) {
        const uint64_t offset = readBigEndian(m_data + m_tableOffset + top * m_offsetSize, m_offsetSize);
        if (offset < kHeaderSize || offset >= m_tableOffset) return fail("object offset out of range");
        uint64_t pos = offset;
        const unsigned char marker = m_data[pos++];
        if ((marker >> 4) != 0xD) return fail("top level is not a dictionary");
        uint64_t count;
        if (!readCount(pos, marker & 0x0F, count)) return false;
        if (count > m_tableOffset / (2 * m_refSize) || !fits(pos, count * 2 * m_refSize))
            return fail("container entries past the objects");
        out.kind = ccPlistValue::kDictionary;
        for (uint64_t i = 0; i < count; ++i) {
            // Cleared for each entry so every log line gives that entry's own reason.
            reason.clear();
            ccPlistValue key;
            ccPlistValue value;
            // Keys and values are read at depth 1, as children of the top dictionary; the first
            // count references are keys, the next count are values.
            Converted k = object(readBigEndian(m_data + pos + i * m_refSize, m_refSize), key, 1);
            if (k == Converted::kValue && key.kind != ccPlistValue::kString) {
                k = failed("dictionary key is not a string");
            }
            Converted v = Converted::kFailed;
            if (k == Converted::kValue) {
                v = object(readBigEndian(m_data + pos + (count + i) * m_refSize, m_refSize), value, 1);
            } else if (reason.empty()) {
                fail("dictionary key is not a string");
            }
            if (v == Converted::kValue) {
                out.keys.push_back(std::move(key.text));
                out.values.push_back(std::move(value));
                continue;
            }
            // v stays kFailed when the key did not convert, so such an entry is logged with its
            // reason rather than as a kind left out.
            CCLog("plist %s: entry %s left out: %s", name,
                  k == Converted::kValue ? key.text.c_str() : "(unreadable key)",
                  v == Converted::kFailed ? reason.c_str() : "a date, data or set value is not kept");
            ++leftOut;
        }
        return true;
    }

    Converted failed(const char* why) {
        fail(why);
        return Converted::kFailed;
    }

private:
    // Keeps the first reason only: the deepest failure is recorded first, and callers up the
    // recursion return kFailed without overwriting it.
    bool fail(const char* why) {
        if (reason.empty()) reason = why;
        return false;
    }

    // Bytes available from pos to the start of the offset table.
    bool fits(uint64_t pos, uint64_t bytes) const {
        // Written as a subtraction so that pos + bytes cannot overflow.
        return pos <= m_tableOffset && bytes <= m_tableOffset - pos;
    }

    // A low nibble of 0xF means the count follows as an integer object, marker 0x1n with 2^n
    // bytes. Example: 10 14 gives count 20; 11 01 00 gives 256.
    bool readCount(uint64_t& pos, unsigned info, uint64_t& count) {
        if (info != 0x0F) {
            count = info;
            return true;
        }
        if (!fits(pos, 1)) return fail("count past the objects");
        const unsigned char marker = m_data[pos++];
        const size_t bytes = size_t(1) << (marker & 0x0F);
        if ((marker >> 4) != 0x1 || bytes > 8 || !fits(pos, bytes)) return fail("bad count");
        count = readBigEndian(m_data + pos, bytes);
        pos += bytes;
        return true;
    }

    Converted integer(uint64_t pos, unsigned info, ccPlistValue& out) {
        // Info 0 to 4 selects 1, 2, 4, 8 or 16 bytes; one to four bytes are read as unsigned,
        // eight as signed two's complement.
        if (info > 4) return failed("bad integer size");
        const size_t bytes = size_t(1) << info;
        if (!fits(pos, bytes)) return failed("integer past the objects");
        char buffer[32];
        if (bytes == 16) {
            // 128-bit: an unsigned 64-bit value (high half zero) or a negative one whose high half
            // only extends the sign. Anything wider is refused, as the XML reader refuses it.
            const uint64_t high = readBigEndian(m_data + pos, 8);
            const uint64_t low = readBigEndian(m_data + pos + 8, 8);
            if (high == 0) {
                std::snprintf(buffer, sizeof(buffer), "%" PRIu64, low);
            } else if (high == UINT64_MAX && (low >> 63) != 0) {
                std::snprintf(buffer, sizeof(buffer), "%" PRId64, static_cast<int64_t>(low));
            } else {
                return failed("integer beyond 64 bits");
            }
        } else if (bytes == 8) {
            std::snprintf(buffer, sizeof(buffer), "%" PRId64,
                          static_cast<int64_t>(readBigEndian(m_data + pos, 8)));
        } else {
            std::snprintf(buffer, sizeof(buffer), "%" PRIu64, readBigEndian(m_data + pos, bytes));
        }
        out.kind = ccPlistValue::kInteger;
        out.text = buffer;
        return Converted::kValue;
    }

    Converted real(uint64_t pos, unsigned info, ccPlistValue& out) {
        if (info != 2 && info != 3) return failed("bad real size");
        const size_t bytes = size_t(1) << info;
        if (!fits(pos, bytes)) return failed("real past the objects");
        const uint64_t bits = readBigEndian(m_data + pos, bytes);
        double value;
        // A 4-byte real is widened from float to double before it becomes text.
        if (bytes == 4) {
            float f;
            const uint32_t b32 = static_cast<uint32_t>(bits);
            std::memcpy(&f, &b32, 4);
            value = f;
        } else {
            std::memcpy(&value, &bits, 8);
        }
        out.kind = ccPlistValue::kReal;
        out.text = ccPlistRealText(value);
        return Converted::kValue;
    }

    Converted string(uint64_t pos, uint64_t count, bool utf16, std::string& out) {
        const uint64_t unitSize = utf16 ? 2 : 1;
        // The division check keeps count*unitSize from overflowing before fits is asked.
        if (count > m_tableOffset / unitSize || !fits(pos, count * unitSize))
            return failed("string past the objects");
        // Text is charged by unit count, so a string shared by many references is paid for on each
        // visit.
        if (count > m_byteBudget) return failed("too much text (shared objects)");
        m_byteBudget -= count;
        const unsigned char* p = m_data + pos;
        if (!utf16) {
            for (uint64_t i = 0; i < count; ++i) {
                // Type 0x5 text must be plain ASCII, every byte below 0x80.
                if (p[i] >= 0x80) return failed("non-ASCII byte in an ASCII string");
            }
            out.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(count));
            return Converted::kValue;
        }
        std::vector<unsigned short> units(static_cast<size_t>(count) + 1, 0);
        for (uint64_t i = 0; i < count; ++i)
            units[i] = static_cast<unsigned short>((p[2 * i] << 8) | p[2 * i + 1]);
        // Converted run by run between NUL units, so that a NUL stays in the text as in an
        // ASCII string rather than ending it.
        out.clear();
        // Example: units 'a', 0, 'b' with count 3 convert "a", append a NUL, then convert "b";
        // begin becomes 4 and the loop ends. A count of 0 converts one empty run.
        for (size_t begin = 0; begin <= count;) {
            size_t end = begin;
            while (end < count && units[end] != 0) ++end;
            char* utf8 = ccUTF16ToUTF8(units.data() + begin, static_cast<long>(end - begin));
            // A null result from the converter is reported as an unpaired surrogate; each returned
            // buffer is released with delete[].
            if (!utf8) return failed("unpaired surrogate in a string");
            out += utf8;
            delete[] utf8;
            if (end < count) out += '\0';
            begin = end + 1;
        }
        return Converted::kValue;
    }

    Converted container(uint64_t pos, unsigned info, bool isDict, ccPlistValue& out, int depth) {
        // The top object is depth 0, so containers at depths 0 to 63 are accepted.
        if (depth >= kCCPlistMaxDepth) return failed("nesting too deep");
        uint64_t count;
        if (!readCount(pos, info, count)) return Converted::kFailed;
        const uint64_t refs = isDict ? 2 : 1;
        if (count > m_tableOffset / (refs * m_refSize) || !fits(pos, count * refs * m_refSize)) {
            return failed("container entries past the objects");
        }
        out.kind = isDict ? ccPlistValue::kDictionary : ccPlistValue::kArray;
        // A dictionary holds count key references followed by count value references; valuesAt is
        // the first value reference.
        const uint64_t valuesAt = pos + (isDict ? count * m_refSize : 0);
        for (uint64_t i = 0; i < count; ++i) {
            std::string key;
            if (isDict) {
                ccPlistValue keyValue;
                Converted k =
                    object(readBigEndian(m_data + pos + i * m_refSize, m_refSize), keyValue, depth + 1);
                if (k == Converted::kFailed) return k;
                // Unlike the top level in dictionaryEntries, a nested dictionary with a bad or
                // skipped key fails as a whole.
                if (k != Converted::kValue || keyValue.kind != ccPlistValue::kString) {
                    return failed("dictionary key is not a string");
                }
                key = std::move(keyValue.text);
            }
            ccPlistValue value;
            Converted c =
                object(readBigEndian(m_data + valuesAt + i * m_refSize, m_refSize), value, depth + 1);
            if (c == Converted::kFailed) return c;
            // A skipped value drops its key too, so keys and values stay parallel.
            if (c == Converted::kSkipped) continue;
            if (isDict) out.keys.push_back(std::move(key));
            out.values.push_back(std::move(value));
        }
        return Converted::kValue;
    }

    const unsigned char* m_data;
    size_t m_length;
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    uint64_t m_objectCount = 0;
    uint64_t m_tableOffset = 0;
    uint64_t m_valueBudget = 0;
    uint64_t m_byteBudget = 0;
};

}  // namespace

// out is reset at the start and again on failure, so entries gathered before a failure are not
// returned; the magic is not checked here.
bool plist_detail::readBinaryDictionaryEntries(const unsigned char* data, size_t length, ccPlistValue& out,
                                               const char* name, size_t& leftOut) {
    out = ccPlistValue();
    BinaryReader reader(data, length);
    uint64_t top = 0;
    if (reader.readTrailer(top) && reader.dictionaryEntries(top, out, name, leftOut)) return true;
    CCLog("cannot read plist %s: %s", name, reader.reason.c_str());
    out = ccPlistValue();
    return false;
}

// Checks the magic, reads the trailer and converts the top object at depth 0; finishParse turns a
// failed or skipped result into a log line and an empty out.
bool ccPlistParseBinary(const unsigned char* data, size_t length, ccPlistValue& out, const char* name) {
    out = ccPlistValue();
    if (!ccPlistIsBinary(data, length)) {
        CCLog("cannot read plist %s: not a binary property list", name);
        return false;
    }
    BinaryReader reader(data, length);
    uint64_t top = 0;
    Converted c = Converted::kFailed;
    if (reader.readTrailer(top)) c = reader.object(top, out, 0);
    return plist_detail::finishParse(c, reader.reason, out, name);
}

}  // namespace tarra
