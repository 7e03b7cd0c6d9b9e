/*
 * Implements the engine log, a notice that prints to standard error, and time-of-day helpers, all
 * through C standard I/O and gettimeofday, plus a fixed screen density.
 */
#include "platform/CCCommon.h"

#include <cstdarg>
#include <cstdio>

namespace tarra {

namespace {
constexpr int kMaxLogLength = 16384;
constexpr int kDeviceDPI = 160;
}  // namespace

void CCLog(const char* format, ...) {
    std::printf("Tarra: ");
    char buffer[kMaxLogLength];
    va_list args;
    va_start(args, format);
    // A message longer than 16383 bytes is cut at that length, and vsnprintf still terminates the
    // buffer.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    std::printf("%s\n", buffer);
    std::fflush(stdout);
}

void CCLogLine(const char* text) { std::printf("%s\n", text ? text : ""); }

void CCMessageBox(const char* message, const char* title) {
    // One line per box: the title (informative text) only when there is one.
    if (title) {
        std::fprintf(stderr, "Tarra notice: %s (%s) [OK]\n", message ? message : "", title);
    } else {
        std::fprintf(stderr, "Tarra notice: %s [OK]\n", message ? message : "");
    }
    std::fflush(stderr);
}

int ccGetTimeOfDay(struct timeval* tp, void* /*ignored*/) {
    if (tp) gettimeofday(tp, nullptr);
    return 0;
}

double ccTimeDifferenceInMilliseconds(const struct timeval* start, const struct timeval* end) {
    if (!start || !end) return 0.0;
    // Example: from 1 s 500000 µs (1500 ms) to 2 s 250000 µs (2250 ms) gives 750 ms.
    double from = static_cast<double>(start->tv_sec) * 1000.0 + static_cast<double>(start->tv_usec) / 1000.0;
    double to = static_cast<double>(end->tv_sec) * 1000.0 + static_cast<double>(end->tv_usec) / 1000.0;
    return to - from;
}

int ccGetDeviceDPI() { return kDeviceDPI; }

}  // namespace tarra
