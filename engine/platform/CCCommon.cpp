#include "platform/CCCommon.h"

#include <cstdarg>
#include <cstdio>

namespace tarra {

namespace {
constexpr int kMaxLogLength = 16384;
}

void CCLog(const char* format, ...) {
    std::printf("Tarra: ");
    char buffer[kMaxLogLength];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    std::printf("%s\n", buffer);
    std::fflush(stdout);
}

void CCLogLine(const char* text) { std::printf("%s\n", text ? text : ""); }

}  // namespace tarra
