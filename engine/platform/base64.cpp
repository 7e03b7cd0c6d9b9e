/*
 * Decodes standard-alphabet base64. ccBase64DecodeCore maps each character through a lookup table
 * built on every call and packs four 6-bit values into three bytes. ccBase64Decode sizes and
 * allocates the output with new[], runs the core, and then either hands the buffer to the caller
 * or frees it on an error.
 */
#include "platform/base64.h"

#include <cstddef>
#include <new>

#include "platform/CCCommon.h"

namespace tarra {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kNotInAlphabet = 0xFF;
}  // namespace

int ccBase64DecodeCore(const unsigned char* in, unsigned int inLength, unsigned char* out,
                       unsigned int* outLength) {
    // Every byte starts as kNotInAlphabet, so line breaks and other stray bytes are skipped below
    // instead of decoded.
    unsigned char table[256];
    for (unsigned char& v : table) v = kNotInAlphabet;
    for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;

    unsigned int written = 0;
    unsigned int bits = 0;
    int chars = 0;
    bool sawPad = false;
    for (unsigned int i = 0; i < inLength; ++i) {
        const unsigned char c = in[i];
        if (c == '=') {
            sawPad = true;
            break;
        }
        const unsigned char v = table[c];
        if (v == kNotInAlphabet) continue;
        bits = (bits << 6) | v;
        // Four characters hold 24 bits, and their top, middle and low eight bits become three
        // bytes.
        if (++chars == 4) {
            out[written] = static_cast<unsigned char>(bits >> 16);
            out[written + 1] = static_cast<unsigned char>(bits >> 8);
            out[written + 2] = static_cast<unsigned char>(bits);
            written += 3;
            bits = 0;
            chars = 0;
        }
    }

    int errors = 0;
    // Only '=' flushes a partial group; without it, leftover characters write nothing. Example:
    // "TQ==" leaves chars 2 and bits 19<<6|16 = 1232, and 1232>>4 = 77 gives one byte.
    if (sawPad) {
        if (chars == 3) {
            out[written++] = static_cast<unsigned char>(bits >> 10);
            out[written++] = static_cast<unsigned char>(bits >> 2);
        } else if (chars == 2) {
            out[written++] = static_cast<unsigned char>(bits >> 4);
        } else if (chars == 1) {
            errors = 1;
        }
    }
    *outLength = written;
    return errors;
}

int ccBase64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    *out = nullptr;
    // Integer arithmetic: every 4 characters give at most 3 bytes, a partial group at most 2.
    const size_t room = static_cast<size_t>(inLength / 4) * 3 + 3;
    // Example: inLength 8 gives room 2*3+3 = 9 bytes, which covers two full groups plus a partial
    // one.
    auto* buffer = new (std::nothrow) unsigned char[room];
    if (!buffer) {
        CCLog("base64: cannot allocate %zu bytes", room);
        return 0;
    }
    unsigned int length = 0;
    if (ccBase64DecodeCore(in, inLength, buffer, &length) > 0) {
        CCLog("base64: malformed input (a lone character before '=')");
        delete[] buffer;
        return 0;
    }
    *out = buffer;
    return static_cast<int>(length);
}

}  // namespace tarra
