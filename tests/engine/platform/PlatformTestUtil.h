// Helpers shared by the platform tests: temporary directories (the tests' shared TempDir), files
// and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"

namespace tarra_test {

std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

std::vector<unsigned char> zlibCompress(const std::string& data);
std::vector<unsigned char> gzipCompress(const std::string& data);

// Runs fn with standard output captured; returns what was printed.
template <typename Fn>
std::string captureLog(Fn fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

}  // namespace tarra_test
