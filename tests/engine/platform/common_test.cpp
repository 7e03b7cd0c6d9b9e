/*
 * Checks the platform helpers through captured output. CCLog prefixes the message, cuts it at
 * 16383 bytes and adds a newline. CCMessageBox writes one stderr line per call, dropping a null
 * title and printing a null message as empty. The timeval difference is in fractional
 * milliseconds, and 0 when either pointer is null.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CCCommon.h"

using namespace tarra;

TEST(CCLogTest, CutsLongMessagesAt16383BytesAndEndsWithNewline) {
    std::string message(20000, 'x');
    testing::internal::CaptureStdout();
    CCLog("%s", message.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Tarra: " + std::string(16383, 'x') + "\n");
}

TEST(CCMessageBoxTest, WritesOneLineToStandardErrorAndNothingToStandardOutput) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CCMessageBox("Level saved", "Tarravel");
    CCMessageBox("No title", nullptr);
    CCMessageBox(nullptr, nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(err,
              "Tarra notice: Level saved (Tarravel) [OK]\n"
              "Tarra notice: No title [OK]\n"
              "Tarra notice:  [OK]\n");
}

TEST(TimeTest, DifferenceUsesFractionalMilliseconds) {
    struct timeval a = {1, 500000};
    struct timeval b = {2, 250000};
    // From 1 s + 500000 µs to 2 s + 250000 µs is 0.75 s = 750 ms; the next pair differs by 500 µs,
    // giving 0.5 ms.
    EXPECT_DOUBLE_EQ(ccTimeDifferenceInMilliseconds(&a, &b), 750.0);
    struct timeval c = {2, 250500};
    EXPECT_DOUBLE_EQ(ccTimeDifferenceInMilliseconds(&b, &c), 0.5);
    EXPECT_DOUBLE_EQ(ccTimeDifferenceInMilliseconds(nullptr, &b), 0.0);
    EXPECT_DOUBLE_EQ(ccTimeDifferenceInMilliseconds(&a, nullptr), 0.0);
}

TEST(TimeTest, GetTimeOfDayFillsOnlyAGivenValue) {
    EXPECT_EQ(ccGetTimeOfDay(nullptr, nullptr), 0);
    struct timeval now = {0, 0};
    EXPECT_EQ(ccGetTimeOfDay(&now, nullptr), 0);
    EXPECT_GT(now.tv_sec, 1600000000);
    EXPECT_EQ(ccGetDeviceDPI(), 160);
}
