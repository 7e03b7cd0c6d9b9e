// Decompression entry points: zlib/gzip streams in memory, ".gz" files and the engine's ".ccz"
// container (16-byte big-endian header + zlib stream). Buffers handed out belong to the caller,
// who releases them with delete[].
#pragma once

#include <cstddef>

namespace tarra {

class ZipUtils {
public:
    // Largest output any of these readers produces; a stream or header asking for more fails.
    static constexpr size_t kMaxInflatedSize = 256u * 1024u * 1024u;

    // Inflates a zlib or gzip stream into a buffer that starts at outLenghtHint bytes and grows
    // as needed up to maxLength (at most kMaxInflatedSize). Returns the zlib result code; on Z_OK
    // *out holds *outLength meaningful bytes (the buffer may be larger).
    static int ccInflateMemoryCore(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                   unsigned int* outLength, unsigned int outLenghtHint,
                                   size_t maxLength = kMaxInflatedSize);

    // The inflated length, or 0 with *out null on any failure (a stream longer than maxLength
    // included: callers that know the size to expect stop a bomb there).
    static int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int outLengthHint, size_t maxLength = kMaxInflatedSize);

    // ccInflateMemoryWithHint with a first buffer of 256 KiB.
    static int ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out);

    // Reads and inflates a whole ".gz" file, opened exactly as given. Length, or -1.
    static int ccInflateGZipFile(const char* filename, unsigned char** out);

    // Reads a ".ccz" file through the file lookup and inflates its payload. Length, or -1.
    static int ccInflateCCZFile(const char* filename, unsigned char** out);

    // The ".ccz" decoding of a whole file already in memory; `name` only labels log lines.
    static int ccInflateCCZData(const unsigned char* data, size_t length, unsigned char** out,
                                const char* name);

    // Key of the encoded ("CCZp") payloads. No key is built in: such files are refused until all
    // four parts have been set.
    static void ccSetPvrEncryptionKeyPart(int index, unsigned int value);
    static void ccSetPvrEncryptionKey(unsigned int keyPart1, unsigned int keyPart2, unsigned int keyPart3,
                                      unsigned int keyPart4);
    // Decodes (and, being its own inverse, encodes) the words in place with the current key.
    static void ccDecodeEncodedPvr(unsigned int* data, size_t len);
    // Whether all four key parts have been set.
    static bool ccIsPvrEncryptionKeySet();
};

// Tests only: forgets every key part, as at start-up, so that a test run again starts with no key.
void ccResetPvrEncryptionKeyForTesting();

}  // namespace tarra
