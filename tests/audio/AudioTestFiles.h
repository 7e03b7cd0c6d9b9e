// Files that audio tests write for themselves, each test in a TempDir of its own.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"

namespace tarra_test {

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bytes of one of the game's resources ("sounds/camp.mp3").
inline std::string resourceBytes(const char* name) {
    return fileBytes(std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/" + name);
}

// Bytes that look like nothing, the same for a seed.
inline std::string randomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// An ID3v2.4 tag of `bytes` bytes in all (at least its 10-byte header), the rest `fill`.
inline std::string id3v2Tag(size_t bytes, char fill) {
    const size_t size = bytes - 10;
    std::string tag = std::string("ID3\x04\0\0", 6);
    for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((size >> shift) & 0x7f));
    return tag + std::string(size, fill);
}

// How many times text occurs in log.
inline size_t occurrences(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

// Which file a path names, by its device and inode: a descriptor of it is found by them, also once
// the path is gone.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

inline FileIdentity identityOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return FileIdentity{};
    return FileIdentity{status.st_dev, status.st_ino};
}

// How many descriptors this process holds open on the file.
inline int openDescriptors(const FileIdentity& file) {
    int open = 0;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return -1;
    while (const dirent* entry = readdir(folder)) {
        struct stat status {};
        const std::string fd = std::string("/proc/self/fd/") + entry->d_name;
        if (entry->d_name[0] != '.' && stat(fd.c_str(), &status) == 0 && status.st_dev == file.device &&
            status.st_ino == file.inode) {
            ++open;
        }
    }
    closedir(folder);
    return open;
}

// A 16-bit WAV file holding the interleaved samples of `channels` channels at `rate`.
inline std::string wavFile(const std::vector<int16_t>& pcm, uint32_t rate = 44100, uint16_t channels = 1) {
    std::string out;
    const auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    out += "RIFF";
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(rate, 4);
    put(rate * 2 * channels, 4);
    put(2 * channels, 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    for (int16_t sample : pcm) put(static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace tarra_test
