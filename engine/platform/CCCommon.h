// The engine log and the other small platform services every subsystem calls.
#pragma once

#include <sys/time.h>

namespace tarra {

// Writes "Tarra: ", the formatted message (at most 16383 bytes of it) and a newline to standard
// output, then flushes. Never pass text read from a file as the format.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the text and a newline to standard output: no prefix, no formatting, no flush.
void CCLogLine(const char* text);

// Shows a notice with one "OK": here a line on standard error, so it never blocks and never
// starts another program. Either text may be null.
void CCMessageBox(const char* message, const char* title);

// Fills the time value (when given) with the time of day; the second argument is ignored.
// Always returns 0.
int ccGetTimeOfDay(struct timeval* tp, void* ignored);

// Milliseconds from the earlier to the later time value, the microseconds divided as reals;
// 0 when either pointer is null.
double ccTimeDifferenceInMilliseconds(const struct timeval* start, const struct timeval* end);

// Screen density in dots per inch.
int ccGetDeviceDPI();

}  // namespace tarra
