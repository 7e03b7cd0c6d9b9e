// Files that audio tests write for themselves, in the test temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace tarra_test {

inline std::string tempPath(const std::string& name) {
    return std::string(testing::TempDir()) + "tarra_audio_" + std::to_string(getpid()) + "_" + name;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// How many times text occurs in log.
inline size_t occurrences(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

}  // namespace tarra_test
