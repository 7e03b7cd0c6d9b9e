// MPEG audio decoded by a libmpg123 handle told to print nothing (libmpg123 1.31 still prints a
// line of its own for some false layer II frames it finds in junk), handed to libsndfile as a raw
// stream of native 16-bit frames. It reads its input (a file read in blocks, or bytes in memory)
// through the handle's reader. Damage is searched through to the next frame however long it is,
// at the scan when the stream opens and when it plays, so the sound after it plays and counts in
// the length. Once the stream has ended it stays ended until a seek.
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
    sf_count_t tell() const override { return m_position; }
    std::string trouble() const override { return m_input->trouble(); }

protected:
    // Decodes until count bytes are delivered or the stream ends or fails.
    sf_count_t readSome(void* out, sf_count_t count) override;

private:
    std::unique_ptr<CDVirtualFile> m_input;
    mpg123_handle* m_handle = nullptr;
    int m_frameBytes = 2;
    int m_layer = 3;
    sf_count_t m_length = 0;
    sf_count_t m_position = 0;
    bool m_ended = false;  // the decoder reached the end or failed: nothing more until a seek
};

}  // namespace tarra
