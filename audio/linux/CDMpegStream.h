// MPEG audio decoded by a libmpg123 handle that prints nothing, handed to libsndfile as a raw
// stream of native 16-bit frames. It reads a file descriptor, which it owns, or bytes in memory.
#pragma once

#include <mpg123.h>

#include <cstddef>
#include <memory>
#include <string>

#include "linux/CDMemoryFile.h"
#include "linux/CDVirtualFile.h"

namespace tarra {

class CDMpegStream : public CDVirtualFile {
public:
    explicit CDMpegStream(int fd) : m_fd(fd) {}
    CDMpegStream(const void* bytes, size_t size) : m_memory(std::make_unique<CDMemoryFile>(bytes, size)) {}
    ~CDMpegStream() override;
    CDMpegStream(const CDMpegStream&) = delete;
    CDMpegStream& operator=(const CDMpegStream&) = delete;

    // False with the reason when no MPEG audio is found; else info tells the raw stream's rate
    // and channels.
    bool open(SF_INFO* info, std::string* failure);
    // The format libsndfile names MPEG audio of this layer.
    int format() const;

    sf_count_t length() const override { return m_length; }
    sf_count_t seek(sf_count_t offset, int whence) override;
    // Decodes until count bytes are delivered or the stream ends or fails.
    sf_count_t read(void* out, sf_count_t count) override;
    sf_count_t tell() const override { return m_position; }

private:
    bool openInput();

    int m_fd = -1;
    std::unique_ptr<CDMemoryFile> m_memory;
    mpg123_handle* m_handle = nullptr;
    int m_frameBytes = 2;
    int m_layer = 3;
    sf_count_t m_length = 0;
    sf_count_t m_position = 0;
};

}  // namespace tarra
