// Builds binary property lists ("bplist00") for tests, including deliberately damaged ones.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tarra_test {

// Objects are kept in insertion order as a header plus a list of object indices. Indices become
// fixed-width references only in build, so an object may name any index, even one added later or
// none at all; nothing checks that it exists.
class BplistBuilder {
public:
    // Each adder returns the new object's index.
    int raw(std::vector<unsigned char> bytes) {
        m_objects.push_back({std::move(bytes), {}});
        return int(m_objects.size() - 1);
    }
    int ascii(const std::string& s) { return raw(withCount(0x50, s.size(), {s.begin(), s.end()})); }
    int utf16(const std::u16string& s) {
        std::vector<unsigned char> body;
        for (char16_t c : s) {
            body.push_back(uint8_t(c >> 8));
            body.push_back(uint8_t(c));
        }
        return raw(withCount(0x60, s.size(), body));
    }
    // Always eight bytes after the marker; a negative value goes out as its two's-complement bits.
    int integer(int64_t v) { return raw(bigEndian(0x13, uint64_t(v), 8)); }
    int real(double v) {
        uint64_t bits;
        static_assert(sizeof bits == sizeof v, "double is 64-bit");
        // Copies the double's bit pattern instead of converting the value, then writes it
        // big-endian.
        std::memcpy(&bits, &v, 8);
        return raw(bigEndian(0x23, bits, 8));
    }
    int boolean(bool v) { return raw({uint8_t(v ? 0x09 : 0x08)}); }
    int date() { return raw(bigEndian(0x33, 0, 8)); }
    int data(const std::string& s) { return raw(withCount(0x40, s.size(), {s.begin(), s.end()})); }
    int array(std::vector<int> refs) {
        m_objects.push_back({withCount(0xA0, refs.size(), {}), std::move(refs)});
        return int(m_objects.size() - 1);
    }
    int dict(std::vector<std::pair<int, int>> entries) {
        std::vector<int> keys, values;
        for (auto& e : entries) {
            keys.push_back(e.first);
            values.push_back(e.second);
        }
        // Keys come first, then values in the same order, so entry i's key and value sit as many
        // references apart as there are entries.
        keys.insert(keys.end(), values.begin(), values.end());
        m_objects.push_back({withCount(0xD0, entries.size(), {}), std::move(keys)});
        return int(m_objects.size() - 1);
    }

    std::vector<unsigned char> build(int top, unsigned refSize = 2, unsigned offsetSize = 4) const {
        std::vector<unsigned char> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        std::vector<uint64_t> offsets;
        for (const Object& o : m_objects) {
            // Offsets are taken as each object is written, so an object's index is also its place
            // in the offset table.
            offsets.push_back(out.size());
            out.insert(out.end(), o.head.begin(), o.head.end());
            // Each index is written in refSize bytes; an index wider than that keeps only its low
            // bytes.
            for (int r : o.refs) append(out, uint64_t(r), refSize);
        }
        const uint64_t table = out.size();
        for (uint64_t off : offsets) append(out, off, offsetSize);
        // Trailer: six zero bytes, offset size, reference size, then object count, top index and
        // table offset, each eight bytes.
        out.insert(out.end(), 6, 0);
        out.push_back(uint8_t(offsetSize));
        out.push_back(uint8_t(refSize));
        append(out, m_objects.size(), 8);
        append(out, uint64_t(top), 8);
        append(out, table, 8);
        return out;
    }

    static void append(std::vector<unsigned char>& out, uint64_t v, unsigned bytes) {
        // Writes the low `bytes` bytes of v, most significant first: v = 0x0102 with bytes = 4
        // gives 00 00 01 02.
        for (unsigned i = bytes; i-- > 0;) out.push_back(uint8_t(v >> (8 * i)));
    }

private:
    struct Object {
        std::vector<unsigned char> head;
        std::vector<int> refs;
    };

    static std::vector<unsigned char> bigEndian(uint8_t marker, uint64_t v, unsigned bytes) {
        std::vector<unsigned char> out = {marker};
        append(out, v, bytes);
        return out;
    }
    static std::vector<unsigned char> withCount(uint8_t marker, size_t count,
                                                std::vector<unsigned char> body) {
        std::vector<unsigned char> out;
        // A count below 15 fits in the marker's low four bits; a larger count sets them to 0x0F
        // and follows with an eight-byte integer object, the same header integer() writes.
        if (count < 15) {
            out.push_back(uint8_t(marker | count));
        } else {
            out.push_back(uint8_t(marker | 0x0F));
            out.push_back(0x13);
            append(out, count, 8);
        }
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    std::vector<Object> m_objects;
};

}  // namespace tarra_test
