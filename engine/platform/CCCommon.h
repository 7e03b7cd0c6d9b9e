// The engine log and the other small platform services every subsystem calls.
#pragma once

namespace tarra {

// Writes "Tarra: ", the formatted message (at most 16383 bytes of it) and a newline to standard
// output, then flushes. Never pass text read from a file as the format.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the text and a newline to standard output: no prefix, no formatting, no flush.
void CCLogLine(const char* text);

}  // namespace tarra
