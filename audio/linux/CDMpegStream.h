// MPEG audio decoded by a libmpg123 handle that prints nothing, handed to libsndfile as a raw
// stream of native 16-bit frames. It reads its input (a file read in blocks, or bytes in memory)
// through the handle's reader. The stream ends where libmpg123 finds no frame within its resync
// limit, and stays ended until a seek: a damaged stream is not searched again at every read.
#pragma once

#include <mpg123.h>

#include <memory>
#include <string>

#include "linux/CDVirtualFile.h"

namespace tarra {

class CDMpegStream : public CDVirtualFile {
public:
    explicit CDMpegStream(std::unique_ptr<CDVirtualFile> input) : m_input(std::move(input)) {}
    ~CDMpegStream() override;
    CDMpegStream(const CDMpegStream&) = delete;
    CDMpegStream& operator=(const CDMpegStream&) = delete;

    // False with the reason when no MPEG audio is found; else info tells the raw stream's rate
    // and channels. The stream is scanned once for its true length.
    bool open(SF_INFO* info, std::string* failure);
    // The format libsndfile names MPEG audio of this layer.
    int format() const;

    sf_count_t length() const override { return m_length; }
    sf_count_t seek(sf_count_t offset, int whence) override;
    // Decodes until count bytes are delivered or the stream ends or fails.
    sf_count_t read(void* out, sf_count_t count) override;
    sf_count_t tell() const override { return m_position; }

private:
    std::unique_ptr<CDVirtualFile> m_input;
    mpg123_handle* m_handle = nullptr;
    int m_frameBytes = 2;
    int m_layer = 3;
    sf_count_t m_length = 0;
    sf_count_t m_position = 0;
    bool m_ended = false;  // the decoder gave up or reached the end: nothing more until a seek
};

}  // namespace tarra
