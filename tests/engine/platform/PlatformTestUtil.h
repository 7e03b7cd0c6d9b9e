// Helpers shared by the platform tests: temporary directories, files and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarra_test {

// A fresh directory under the system's temporary directory, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // Writes a file (creating its directories) below the directory; returns its full path.
    std::string write(const std::string& relative, const std::string& contents) const;
    std::string write(const std::string& relative, const std::vector<unsigned char>& contents) const;

private:
    std::string m_path;
};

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
