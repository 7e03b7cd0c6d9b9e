// Standard-alphabet base64 decoding. Bytes outside the alphabet are skipped, "=" ends the input.
#pragma once

namespace tarra {

// Decodes into out (room for at least (inLength / 4) * 3 + 3 bytes); *outLength receives the bytes
// written. Returns the error count: 1 when a lone character precedes "=", else 0.
int ccBase64DecodeCore(const unsigned char* in, unsigned int inLength, unsigned char* out,
                       unsigned int* outLength);

// Allocates (new[]) and decodes; the decoded length, or 0 with *out null on an error.
int ccBase64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

}  // namespace tarra
