// The decoding the music player streams with, on its own so that it can be exercised without a
// player or a sound device.
#pragma once

#include <sndfile.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tarra {

// Past this a rate is a damaged header, and the decode buffer sized from it would be enormous.
constexpr int kCDMusicMaxSampleRate = 768000;
// A quarter of a second per buffer: four of them ride out a long frame.
constexpr int kCDMusicChunksPerSecond = 4;
// Under this a chunk would hold no frame, and the sound would never play.
constexpr int kCDMusicMinSampleRate = kCDMusicChunksPerSecond;

// Whether the player streams this file: one or two channels, a rate a real file has, some frames.
bool cdMusicFormatSupported(const SF_INFO& info);
// The samples one chunk (a quarter of a second) holds: the size of the buffer to decode into.
size_t cdMusicChunkSamples(const SF_INFO& info);
// Tests only: called before every read of a music file, on the thread that reads; null for none.
void cdSetMusicReadHookForTesting(void (*hook)());

// Decodes an open sound file a chunk at a time into 16-bit frames, once or looping. A looping
// sound no longer than a chunk is read into memory once and repeated from there, so that a chunk
// costs a few reads of the file whatever its length. A sound that ends early says so once per
// stream, with where it ended: a read that failed (and the byte), a file cut while it plays, short
// of an exact length, or with a length that is unknown. A stream that merely differs from the
// length a header told (MPEG audio) is not said to end early.
class CDMusicDecoder {
public:
    // Takes over the open file, whose format cdMusicFormatSupported accepts; name is what the log
    // calls it.
    CDMusicDecoder(SNDFILE* file, const SF_INFO& info, std::string name);
    ~CDMusicDecoder();
    CDMusicDecoder(const CDMusicDecoder&) = delete;
    CDMusicDecoder& operator=(const CDMusicDecoder&) = delete;

    sf_count_t chunkFrames() const { return m_info.samplerate / kCDMusicChunksPerSecond; }
    // The length the file told when it opened, or one set since; SF_COUNT_MAX when unknown.
    sf_count_t length() const { return m_length; }
    bool lengthIsExact() const { return m_lengthExact; }
    // An exact length learned since the file opened (a CDSoundLengthScan's): a sound that ends
    // short of it says so.
    void setLength(sf_count_t frames);
    // The next frame decoded.
    sf_count_t position() const { return m_position; }
    bool seek(sf_count_t frame);
    // Decodes up to one chunk into out (cdMusicChunkSamples long), starting over at the end of a
    // looping sound unless the file gives nothing at all. Returns the frames decoded, 0 at the end.
    sf_count_t decodeChunk(bool loops, short* out);
    // How many times the file was read: what decoding a chunk costs.
    unsigned long fileReads() const { return m_fileReads; }

private:
    sf_count_t readFile(short* out, sf_count_t frames);
    // Reads the first `frames` frames into memory; false when the file gives none.
    bool keepInMemory(sf_count_t frames);

    // At the end of the stream, at m_position: logs, the first time only, when it ended early.
    void tellIfEndedEarly();

    SNDFILE* m_file;
    SF_INFO m_info;
    std::string m_name;
    sf_count_t m_length;
    bool m_lengthExact;
    bool m_toldEndedEarly = false;
    sf_count_t m_position = 0;
    std::vector<short> m_kept;    // a short looping sound, repeated to more than a chunk
    sf_count_t m_keptFrames = 0;  // the length of the sound in m_kept
    unsigned long m_fileReads = 0;
};

}  // namespace tarra
