// Checks that need a fresh copy of the program (state that a library or the engine keeps for the
// process's life) run as the statement of a death test in the "threadsafe" style, which starts the
// program again, and report through its exit status.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace tarra_test {

// Runs the checks in `body` and ends the process with status 0 when all of them held, else with
// status 1 after printing the failures on standard error, which is all a death test shows of its
// child.
template <typename Body>
[[noreturn]] void exitWithTheResultOf(Body body) {
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        body();
    }
    for (int i = 0; i < failures.size(); ++i) {
        const testing::TestPartResult& failure = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() ? failure.file_name() : "?",
                     failure.line_number(), failure.message());
    }
    std::exit(failures.size() == 0 ? 0 : 1);
}

}  // namespace tarra_test
