/*
 * Inflates zlib and gzip data held in memory, whole gzip files, and the ccz container, each into a
 * new[] buffer that the caller frees. Every output is capped at kMaxInflatedSize. ccInflateMemory
 * and ccInflateMemoryWithHint wrap ccInflateMemoryCore, which grows its buffer by doubling from a
 * hint. ccInflateCCZFile loads the file and passes it to ccInflateCCZData. The four key parts and
 * their bit mask are process-wide state: a CCZp payload is decoded only once all four are set, and
 * the reset function clears them for tests.
 */
#include "platform/ZipUtils.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

namespace tarra {

namespace {

// First buffer size used by ccInflateMemory.
constexpr unsigned int kDefaultInflateHint = 256 * 1024;
// Size of the first gzread; each later read doubles, so capacity runs 512 KiB, 1.5 MiB, 3.5 MiB
// and so on.
constexpr unsigned int kGZipFirstChunk = 512 * 1024;
// Header fields read below: a four-byte signature, big-endian compression at byte 4, version at
// byte 6 and the inflated length at byte 12.
constexpr size_t kCCZHeaderSize = 16;

// Bit i of gKeyPartsSet is set once part i has been given, so 0xF means all four are known.
unsigned int gKeyParts[4] = {0, 0, 0, 0};
unsigned int gKeyPartsSet = 0;  // one bit per part

// Grows a new[] buffer to newSize bytes keeping the first `used` bytes; null when out of memory.
unsigned char* growBuffer(unsigned char* old, size_t used, size_t newSize) {
    auto* grown = new (std::nothrow) unsigned char[newSize];
    if (!grown) return nullptr;
    // With used 0 nothing is copied, so old may then be null.
    if (used) std::memcpy(grown, old, used);
    delete[] old;
    return grown;
}

uint32_t readBigEndian32(const unsigned char* p) {
    // p[0] is the most significant byte: 00 00 01 00 reads as 256.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t readBigEndian16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

}  // namespace

int ZipUtils::ccInflateMemoryCore(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                  unsigned int* outLength, unsigned int outLenghtHint, size_t maxLength) {
    *out = nullptr;
    *outLength = 0;
    // A maxLength of 0, or one above the global cap, means the cap itself.
    if (maxLength == 0 || maxLength > kMaxInflatedSize) maxLength = kMaxInflatedSize;
    // A zero hint starts at one byte, and any hint is clipped to maxLength.
    size_t capacity = outLenghtHint ? outLenghtHint : 1;
    if (capacity > maxLength) capacity = maxLength;
    unsigned char* buffer = new (std::nothrow) unsigned char[capacity];
    if (!buffer) return Z_MEM_ERROR;

    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // zlib declares next_in without const, and inflate only reads through it.
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = inLength;
    stream.next_out = buffer;
    stream.avail_out = static_cast<uInt>(capacity);

    // 15 + 32: 32 KiB window, zlib or gzip header detected automatically.
    int err = inflateInit2(&stream, 15 + 32);
    if (err != Z_OK) {
        delete[] buffer;
        return err;
    }

    for (;;) {
        err = inflate(&stream, Z_NO_FLUSH);
        if (err == Z_STREAM_END) break;
        // A stream that asks for a preset dictionary cannot be inflated here, so it counts as
        // corrupt data.
        if (err == Z_NEED_DICT) err = Z_DATA_ERROR;
        if (err != Z_OK) {
            // Z_BUF_ERROR: the input ended before the stream did.
            inflateEnd(&stream);
            delete[] buffer;
            return err;
        }
        // Room is left in the buffer, so inflate is called again on the same output.
        if (stream.avail_out != 0) continue;
        // A full buffer already at the cap, with the stream unfinished, would pass maxLength. With
        // maxLength 1 MiB and a 256 KiB hint, capacity goes 256 KiB, 512 KiB, 1 MiB, and the next
        // fill fails here.
        if (capacity >= maxLength) {
            inflateEnd(&stream);
            delete[] buffer;
            return Z_MEM_ERROR;
        }
        size_t used = capacity;
        // Doubling is clipped so the last growth lands exactly on maxLength.
        size_t grown = capacity * 2 > maxLength ? maxLength : capacity * 2;
        buffer = growBuffer(buffer, used, grown);
        if (!buffer) {
            inflateEnd(&stream);
            return Z_MEM_ERROR;
        }
        capacity = grown;
        // Resume exactly where the output ended.
        stream.next_out = buffer + used;
        stream.avail_out = static_cast<uInt>(capacity - used);
    }

    *out = buffer;
    *outLength = static_cast<unsigned int>(stream.total_out);
    // The result is inflateEnd's code. *out is already set, so the caller frees it even when this
    // is not Z_OK, as ccInflateMemoryWithHint does.
    return inflateEnd(&stream);
}

int ZipUtils::ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int outLengthHint, size_t maxLength) {
    unsigned int outLength = 0;
    int err = ccInflateMemoryCore(in, inLength, out, &outLength, outLengthHint, maxLength);
    // Also covers inflateEnd failing after *out was set: the buffer is released and 0 returned.
    if (err != Z_OK || *out == nullptr) {
        delete[] * out;
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(outLength);
}

int ZipUtils::ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    return ccInflateMemoryWithHint(in, inLength, out, kDefaultInflateHint);
}

int ZipUtils::ccInflateGZipFile(const char* path, unsigned char** out) {
    *out = nullptr;
    gzFile file = gzopen(path, "rb");
    if (!file) {
        CCLog("cannot open %s: no such gzip file", path);
        return -1;
    }
    // Before each read, capacity minus offset equals chunk, so the read always fits. After a full
    // first read, offset is 512 KiB, chunk becomes 1 MiB and capacity 1.5 MiB.
    size_t chunk = kGZipFirstChunk;
    size_t capacity = chunk;
    size_t offset = 0;
    unsigned char* buffer = new (std::nothrow) unsigned char[capacity];
    bool failed = buffer == nullptr;
    while (!failed) {
        int read = gzread(file, buffer + offset, static_cast<unsigned int>(chunk));
        if (read < 0) {
            CCLog("cannot read %s: corrupt gzip data", path);
            failed = true;
            break;
        }
        offset += static_cast<size_t>(read);
        if (read == 0 || static_cast<size_t>(read) < chunk) {
            // A short read also ends at corrupt or truncated data: only a clean end counts.
            int errnum = Z_OK;
            gzerror(file, &errnum);
            if (errnum != Z_OK) {
                CCLog("cannot read %s: corrupt or truncated gzip data", path);
                failed = true;
            }
            break;
        }
        chunk *= 2;
        // The check runs before growing, so the buffer never passes kMaxInflatedSize. Data that
        // ends exactly at a chunk boundary takes one more read, which returns 0.
        if (capacity + chunk > kMaxInflatedSize) {
            CCLog("cannot read %s: inflates to more than %zu bytes", path, kMaxInflatedSize);
            failed = true;
            break;
        }
        buffer = growBuffer(buffer, offset, capacity + chunk);
        capacity += chunk;
        failed = buffer == nullptr;
    }
    // The file is closed on every path, success or failure.
    gzclose(file);
    if (failed) {
        delete[] buffer;
        return -1;
    }
    *out = buffer;
    return static_cast<int>(offset);
}

int ZipUtils::ccInflateCCZData(const unsigned char* data, size_t length, unsigned char** out,
                               const char* name) {
    *out = nullptr;
    // A null pointer or fewer than 16 bytes fails before any header field is read.
    if (!data || length < kCCZHeaderSize) {
        CCLog("cannot read ccz %s: shorter than its 16-byte header", name);
        return -1;
    }
    const uint16_t compression = readBigEndian16(data + 4);
    const uint16_t version = readBigEndian16(data + 6);
    std::vector<unsigned char> decoded;
    const unsigned char* header = data;
    const unsigned char* payload = data + kCCZHeaderSize;

    // CCZ! accepts versions 0 to 2 with compression 0. CCZp accepts only version 0 with
    // compression 0, and it also needs the key.
    if (std::memcmp(data, "CCZ!", 4) == 0) {
        if (version > 2 || compression != 0) {
            CCLog("cannot read ccz %s: unsupported version %u or compression %u", name, version, compression);
            return -1;
        }
    } else if (std::memcmp(data, "CCZp", 4) == 0) {
        if (version != 0 || compression != 0) {
            CCLog("cannot read ccz %s: unsupported version %u or compression %u", name, version, compression);
            return -1;
        }
        if (!ccIsPvrEncryptionKeySet()) {
            CCLog("cannot read ccz %s: encoded payload and no key set", name);
            return -1;
        }
        // Decode the words from byte 12 on; the length field is among them.
        const size_t words = (length - 12) / 4;
        // The words are copied into unsigned ints so the decoder works on aligned words. Bytes
        // past the last whole word stay as stored: for a 30-byte file words is 4, bytes 12 to 27
        // are decoded, and bytes 28 and 29 are not.
        std::vector<unsigned int> buffer(words);
        std::memcpy(buffer.data(), data + 12, words * 4);
        ccDecodeEncodedPvr(buffer.data(), words);
        // A decoded copy of the whole file takes the input's place, so the length field at byte 12
        // is read after decoding.
        decoded.assign(data, data + length);
        std::memcpy(decoded.data() + 12, buffer.data(), words * 4);
        header = decoded.data();
        payload = decoded.data() + kCCZHeaderSize;
    } else {
        CCLog("cannot read ccz %s: bad signature", name);
        return -1;
    }

    // The declared inflated length; it sizes the buffer and must be matched exactly.
    const uint32_t expected = readBigEndian32(header + 12);
    if (expected > kMaxInflatedSize) {
        CCLog("cannot read ccz %s: declared length %u is too large", name, expected);
        return -1;
    }
    // A declared length of 0 still allocates one byte, so a valid empty payload succeeds with a
    // non-null buffer.
    auto* buffer = new (std::nothrow) unsigned char[expected ? expected : 1];
    if (!buffer) {
        CCLog("cannot read ccz %s: out of memory", name);
        return -1;
    }
    uLongf destLength = expected;
    int err = uncompress(buffer, &destLength, payload, static_cast<uLong>(length - kCCZHeaderSize));
    // A payload that inflates to fewer bytes than declared fails, as does one that needs more, for
    // which uncompress reports Z_BUF_ERROR.
    if (err != Z_OK || destLength != expected) {
        CCLog("cannot read ccz %s: corrupt payload (zlib %d, %lu of %u bytes)", name, err,
              static_cast<unsigned long>(destLength), expected);
        delete[] buffer;
        return -1;
    }
    *out = buffer;
    // The cast cannot overflow, since expected was capped at 256 MiB.
    return static_cast<int>(expected);
}

int ZipUtils::ccInflateCCZFile(const char* path, unsigned char** out) {
    *out = nullptr;
    unsigned long long size = 0;
    // The loaded bytes are owned by the unique_ptr and released on return, whatever
    // ccInflateCCZData does.
    std::unique_ptr<unsigned char[]> data(CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size));
    if (!data || size == 0) {
        CCLog("cannot read ccz %s: no data", path);
        return -1;
    }
    return ccInflateCCZData(data.get(), static_cast<size_t>(size), out, path);
}

void ZipUtils::ccSetPvrEncryptionKeyPart(int index, unsigned int value) {
    // An index outside 0 to 3 is ignored and marks nothing as set. Setting a part again replaces
    // its value.
    if (index < 0 || index > 3) return;
    gKeyParts[index] = value;
    gKeyPartsSet |= 1u << index;
}

void ZipUtils::ccSetPvrEncryptionKey(unsigned int keyPart1, unsigned int keyPart2, unsigned int keyPart3,
                                     unsigned int keyPart4) {
    ccSetPvrEncryptionKeyPart(0, keyPart1);
    ccSetPvrEncryptionKeyPart(1, keyPart2);
    ccSetPvrEncryptionKeyPart(2, keyPart3);
    ccSetPvrEncryptionKeyPart(3, keyPart4);
}

// Only the mask is checked, so a part set to 0 still counts as set.
bool ZipUtils::ccIsPvrEncryptionKeySet() { return gKeyPartsSet == 0xF; }

// Clears the values and the mask together, so the key counts as unset until all four parts are
// given again.
void ccResetPvrEncryptionKeyForTesting() {
    for (unsigned int& part : gKeyParts) part = 0;
    gKeyPartsSet = 0;
}

void ZipUtils::ccDecodeEncodedPvr(unsigned int* data, size_t len) {
    // XOR with a keystream from a xorshift128 generator seeded with the key, so decoding twice
    // gives the original words back.
    uint32_t s[4] = {gKeyParts[0], gKeyParts[1], gKeyParts[2], gKeyParts[3] ^ 0x9E3779B9u};
    for (size_t i = 0; i < len; ++i) {
        uint32_t t = s[3];
        t ^= t << 11;
        t ^= t >> 8;
        s[3] = s[2];
        s[2] = s[1];
        s[1] = s[0];
        t ^= s[0] ^ (s[0] >> 19);
        s[0] = t;
        data[i] ^= t;
    }
}

}  // namespace tarra
