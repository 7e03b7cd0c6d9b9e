// Next power of two, including the wrap at 0 and values beyond 32 bits.
#include <gtest/gtest.h>

#include "base/ccUtils.h"

using namespace tarra;

namespace {

TEST(CCUtilsTest, NextPOT) {
    struct Case {
        unsigned long in, out;
    } cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 4},
        {64, 64},
        {65, 128},
        {1025, 2048},
        {0x80000000ul, 0x80000000ul},
        {0x80000001ul, 0x100000000ul},
        {0x100000001ul, 0x200000000ul},
        {(1ul << 40) + 3, 1ul << 41},
    };
    for (const Case& c : cases) EXPECT_EQ(ccNextPOT(c.in), c.out) << c.in;
}

}  // namespace
