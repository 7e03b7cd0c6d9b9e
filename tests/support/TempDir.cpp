/*
 * Gives TempDir its behaviour: the constructor makes a uniquely named folder with mkdtemp, the
 * destructor removes it with its contents, and write puts files beneath it, reporting problems as
 * non-fatal test failures.
 */
#include "TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tarra_test {

TempDir::TempDir() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    // Falls back to /tmp when temp_directory_path fails; mkdtemp replaces the six X's in place,
    // hence the writable &pattern[0].
    std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "tarra-test-XXXXXX").string();
    if (mkdtemp(&pattern[0])) {
        m_path = pattern;
    } else {
        ADD_FAILURE() << "cannot make a temporary folder " << pattern << ": " << std::strerror(errno);
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (made()) std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& contents) const {
    if (!made()) {
        ADD_FAILURE() << "no temporary folder to write " << relative << " in";
        return std::string();
    }
    const std::filesystem::path full = std::filesystem::path(m_path) / relative;
    std::error_code error;
    // A failure here is kept and reported after the write, together with the stream's own state.
    std::filesystem::create_directories(full.parent_path(), error);
    std::ofstream out(full, std::ios::binary);
    out << contents;
    out.close();
    if (error || !out) {
        ADD_FAILURE() << "cannot write " << full.string() << ": "
                      << (error ? error.message() : std::string(std::strerror(errno)));
    }
    // The path is returned even after a failure, so callers still get a string to use.
    return full.string();
}

std::string TempDir::write(const std::string& relative, const std::vector<unsigned char>& contents) const {
    // Bytes are copied into the string unchanged, so binary contents pass through as they are.
    return write(relative, std::string(contents.begin(), contents.end()));
}

}  // namespace tarra_test
