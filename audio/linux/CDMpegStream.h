// MPEG audio decoded by a libmpg123 handle told to print nothing (libmpg123 1.31 may still print a
// line of its own for a damaged frame), handed to libsndfile as a raw stream of native 16-bit
// frames. It reads its input (a file read in blocks, or bytes in memory) through a frame finder:
// libmpg123 reads a view of the input that starts at the first frame of the audio and holds the
// input's frames at their places, in which everything between them (damage, tags) reads as an
// ID3v2 tag whose size covers it (zeros where it is too short for one), which libmpg123 skips
// without reading; the view ends after the last frame. So libmpg123 never takes junk for frames,
// and a search through damage reads it once, on the thread that decodes. Opening reads only what
// the stream needs to start: the tags at the start are skipped by their sizes, nothing is read of
// the end of the input, and the length the stream tells is what its first frames say (a Xing,
// Info or VBRI header's frame count, less the padding libmpg123 cuts, or a guess from the bit rate
// and the input's size). Once the stream has ended it stays ended until a seek.
#pragma once

#include <mpg123.h>

#include <memory>
#include <string>

#include "linux/CDMpegFrameFinder.h"
#include "linux/CDVirtualFile.h"

namespace tarra {

class CDMpegStream : public CDVirtualFile {
public:
    // The first frame must begin within this many bytes after the tags at the start: opening a sound
    // (music on its player's own thread, an effect where it is loaded) reads no more than that to
    // find it.
    static constexpr sf_count_t kFirstFrameWithin = 32ll * 1024 * 1024;

    explicit CDMpegStream(std::unique_ptr<CDVirtualFile> input);
    ~CDMpegStream() override;
    CDMpegStream(const CDMpegStream&) = delete;
    CDMpegStream& operator=(const CDMpegStream&) = delete;

    // False with the reason when no MPEG audio is found or its start cannot be read; else info
    // tells the raw stream's rate and channels, and its frames the length the stream tells
    // (SF_COUNT_MAX when it tells none).
    bool open(SF_INFO* info, std::string* failure);
    // The format libsndfile names MPEG audio of this layer.
    int format() const;
    // A reader of the same input from its start, for another thread (see CDVirtualFile::copy).
    std::unique_ptr<CDVirtualFile> copyOfInput() const { return m_input->copy(); }

    // Unbounded: libsndfile would stop reading at a length that is only the header's word.
    sf_count_t length() const override;
    sf_count_t seek(sf_count_t offset, int whence) override;
    sf_count_t tell() const override { return m_position; }
    std::string trouble() const override { return m_input->trouble(); }

protected:
    // Decodes until count bytes are delivered or the stream ends or fails.
    sf_count_t readSome(void* out, sf_count_t count) override;

private:
    friend struct CDMpegView;

    std::unique_ptr<CDVirtualFile> m_input;
    CDMpegFrameFinder m_frames;
    sf_count_t m_viewPosition = 0;  // libmpg123's, from the first frame
    mpg123_handle* m_handle = nullptr;
    int m_frameBytes = 2;
    int m_layer = 3;
    sf_count_t m_position = 0;
    bool m_ended = false;  // the decoder reached the end or failed: nothing more until a seek
};

}  // namespace tarra
