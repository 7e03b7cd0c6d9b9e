// For targets whose parser reads a file: the fuzz input written to a temporary file. One file per
// process and stem, so that parallel fuzzing jobs do not overwrite each other's input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz {

class InputFile {
public:
    explicit InputFile(const char* stem, const char* extension = ".plist")
        : m_path(std::string("/tmp/tarra_fuzz_") + stem + "_" + std::to_string(getpid()) + extension) {}
    ~InputFile() { std::remove(m_path.c_str()); }

    // False when the file cannot be written; the input is then skipped.
    bool write(const uint8_t* data, size_t size) const {
        FILE* f = std::fopen(m_path.c_str(), "wb");
        if (!f) return false;
        const bool ok = std::fwrite(data, 1, size, f) == size;
        return std::fclose(f) == 0 && ok;
    }
    const char* path() const { return m_path.c_str(); }

private:
    std::string m_path;
};

}  // namespace fuzz
