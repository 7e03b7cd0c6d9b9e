// Death-test helper for CCAssert. The engine logs the assertion's reason on standard output, which
// a death test does not capture, so the child process sends standard output to standard error
// first, and the reason is matched after the log's "Assert failed: " prefix (the bare condition
// text that assert() prints could otherwise match). Release builds compile assertions out; there the
// statement must simply return.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#ifdef NDEBUG
#define EXPECT_CC_ASSERT(statement, message) \
    do {                                     \
        statement;                           \
    } while (0)
#else
#define EXPECT_CC_ASSERT(statement, message) \
    EXPECT_DEATH(                            \
        {                                    \
            dup2(2, 1);                      \
            statement;                       \
        },                                   \
        "Assert failed: " message)
#endif
