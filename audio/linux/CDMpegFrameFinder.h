// Where the MPEG audio frames of a file are, in a file that may hold other bytes too: tags, and
// damage (junk written into it, a region lost). A frame counts as audio only as part of a chain:
// the first frame of the stream, and the first after anything that is not a frame, must begin
// kChainFrames frames in a row whose headers agree (MPEG version, layer and sample rate), or fewer
// that end exactly at the end of the data or at a tag; kNewStreamChainFrames (or kChainFrames
// that end so) where it follows bytes that are not audio and does not agree with the audio before
// them (or there is none). A frame that follows a frame of the audio and agrees with it continues
// the audio. Tags (ID3v2, APE, and ID3v1 at the end) never count as audio; an ID3v2 tag's contents
// are skipped by the size it declares, without being read.
//
// The file is looked through once, forwards, as far as a reader asks: the runs of frames found are
// kept (up to kMostRuns), so that going back (a loop, a seek) reads no damage again. Damage of any
// length is searched through, for the next chain, with memchr for the 0xFF a frame header starts
// with. A stream in free format (no bit rate in its headers) is looked for where the audio begins
// and after damage in a free-format stream, not after damage in another: its frames' length is the
// distance to the next header like it, a search that would cost up to 4 KiB at each of the many
// headers in junk dense in 0xFF.
#pragma once

#include <cstdint>
#include <vector>

#include "linux/CDVirtualFile.h"

namespace tarra {

class CDMpegFrameFinder {
public:
    // In random bytes a valid header (11 sync bits, no reserved field) starts at a given byte with
    // odds of 2^-11 x 0.40 = 1.9e-4, and one that agrees with it starts exactly where its frame
    // ends with odds of 2^-11 x 2^-6 x 15/16 = 7.2e-6: a false chain of four starts at a byte with
    // odds of 1.9e-4 x (7.2e-6)^3 = 7e-20, which makes 5e-12 false chains in 64 MiB of random
    // bytes (of three frames: 7e-7; of two: 0.09). A shorter run ending at the end of the data or
    // at a tag needs two frames, or one where the audio starts or goes on without a gap.
    static constexpr int kChainFrames = 4;
    // Bytes of which many are 0xFF (worn or erased storage) hold headers that agree with each other
    // at odds near 1/25: in 64 MiB of bytes half 0xFF, 1053 chains of four begin, 42 of five, 4 of
    // six and none longer. Their second byte is mostly 0xFF too, so they seldom agree with the
    // audio before them (unless its own second byte is 0xFF: MPEG 1 layer I without CRC); a chain
    // that does not, or begins the stream after junk, must be this long.
    static constexpr int kNewStreamChainFrames = 10;

    explicit CDMpegFrameFinder(CDVirtualFile& input);

    enum class Start { Found, NoFrame, NoFrameWithin };
    // Skips the ID3v2 tags at the start, then looks for the first frame of the audio, which must
    // begin no more than `within` bytes after them.
    Start findFirstFrame(sf_count_t within);
    sf_count_t firstFrame() const { return m_firstFrame; }

    // What is at offset, at or after the first frame: frames of the audio [start, end), damage (not
    // audio) from start up to the audio's next frame at end, or, with start == end, nothing more.
    struct Region {
        sf_count_t start;
        sf_count_t end;
        bool audio;
    };
    Region regionAt(sf_count_t offset);
    // Copies count bytes of the input at offset; fewer where its data ends.
    sf_count_t copy(sf_count_t offset, void* out, sf_count_t count);

    // The runs of frames kept at most, whatever the file: past this the older half is let go, and a
    // reader going back before those kept has the file looked through again from its first frame.
    static constexpr size_t kMostRuns = 1 << 16;
    size_t runsKept() const { return m_runs.size(); }

private:
    struct Run {
        sf_count_t start;
        sf_count_t end;
    };
    struct Frame {
        uint32_t header = 0;
        sf_count_t bytes = 0;
        sf_count_t freeBytes = 0;  // a free-format frame's length without padding, else 0
    };

    // Points at count bytes of the input at offset, read into the window unless it holds them and
    // as many of the `ahead` bytes from offset as the data has (only those are read); null when the
    // data ends first.
    // *held (may be null) tells how many bytes from offset the window holds.
    const unsigned char* bytesAt(sf_count_t offset, sf_count_t count, sf_count_t ahead = 0,
                                 sf_count_t* held = nullptr);
    // Given as freeBytes: a free-format header is no frame here.
    static constexpr sf_count_t kNoFreeFormat = -1;
    // The header at offset when it is a valid one, and its frame's length (a free-format frame's
    // found from the next header like it, unless freeBytes gives it).
    bool frameAt(sf_count_t offset, sf_count_t freeBytes, Frame* frame);
    // The freeBytes for the frame after `frame`: a stream goes on in free format only from a
    // free-format frame.
    static sf_count_t freeBytesAfter(const Frame& frame) {
        return frame.freeBytes > 0 ? frame.freeBytes : kNoFreeFormat;
    }
    // The length of the tag at offset, 0 when there is none.
    sf_count_t tagAt(sf_count_t offset);
    // The end of the chain beginning at offset, -1 when none begins there, with its last frame.
    // afterGap: bytes that are not audio lie before offset; else one frame is enough when it ends
    // at the end of the data or at a tag.
    sf_count_t chainAt(sf_count_t offset, bool afterGap, Frame* last);
    // Looks for the next chain from `from` until `limit`: the audio goes on there (a new run), or
    // has nothing more. One frame is enough right at `from`.
    bool searchFrom(sf_count_t from, sf_count_t limit);
    // Takes the audio one frame further, or ends its run and finds the next.
    void advance();

    CDVirtualFile& m_input;
    sf_count_t m_dataEnd;  // where the input's data ends: its length, or where a read came short
    std::vector<unsigned char> m_window;
    sf_count_t m_windowStart = 0;
    sf_count_t m_firstFrame = -1;
    std::vector<Run> m_runs;
    bool m_open = false;        // the last run may go on at its end
    Frame m_last;               // the last frame of the last run
    sf_count_t m_lookedTo = 0;  // what lies before is known
    bool m_finished = false;    // nothing more after the last run
    bool m_runsLetGo = false;   // runs before the first kept were let go
};

}  // namespace tarra
