// UTF-8 and 16-bit character string helpers (one 16-bit unit per character, no surrogate pairs
// made when decoding UTF-8). Returned buffers are allocated with new[]; the caller delete[]s them.
#pragma once

#include <vector>

namespace tarra {

// Units before the terminating 0 unit.
int ccUTF16Length(const unsigned short* str);

// The units of a 0-terminated string, without the terminator.
std::vector<unsigned short> ccUTF16VectorFromString(const unsigned short* str);

// Index of the last unit different from c, or -1.
int ccUTF16FindLastNotChar(std::vector<unsigned short> str, unsigned short c);

bool ccIsUnicodeSpace(unsigned short ch);

// Erases the units from index to the end; an index outside the vector does nothing.
void ccUTF16TrimFrom(std::vector<unsigned short>* str, int index);

// Erases the run of spaces at the end.
void ccUTF16TrimTrailingSpaces(std::vector<unsigned short>* str);

// Characters in at most max bytes (negative max: up to the 0 byte). A character cut by the limit
// does not count; the walk never passes a 0 byte.
long ccUTF8CharCount(const char* p, int max);

// The code point of the sequence at p, or -1 for a bad lead or continuation byte.
long ccUTF8DecodeChar(const char* p);

// New 0-terminated 16-bit string with one unit per character (bad sequences give 0xFFFF).
unsigned short* ccUTF8ToUTF16(const char* str, int length, int* rUtf16Size = nullptr);

// Bytes of the UTF-8 form of c (1 to 4); writes them when outbuf (at least 4 bytes) is given.
int ccUnicharToUTF8(unsigned int c, char* outbuf);

// New 0-terminated UTF-8 text from 16-bit units (negative len: up to the 0 unit), or null on an
// unpaired surrogate. itemsRead receives the units walked (or the index of the bad unit).
char* ccUTF16ToUTF8(const unsigned short* str, long len, long* itemsRead = nullptr,
                    long* itemsWritten = nullptr);

}  // namespace tarra
