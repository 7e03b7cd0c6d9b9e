// The music player of the long audio sources: streams one sound file (MP3, Ogg, WAV, CAF ...)
// through its own OpenAL source on the music device, once or endlessly, with pause, resume, stop,
// seek, volume and an end-of-playback call to its delegate. No call of the player reads the file,
// decodes or waits for another thread:
// - Opening: initWithContentsOfURL opens the path and checks that it is a regular file (a missing
//   file or a folder leaves an empty player at once, with a line); the player's open thread reads
//   it (its format, the search for its first frames, the headers), and initWithData's bytes too.
//   Until the open is done the player keeps what it is asked (play, pause, stop, a seek, looping,
//   the volume), answers it (isPlaying, currentTime, numberOfLoops, volume) and carries it out once
//   the file is open; duration is 0 until then. A file the thread cannot open gives its line and
//   leaves the player empty: a sound asked to play stops without telling its delegate, as it
//   never played. A player destroyed meanwhile stops its open thread reading; the thread closes
//   what it opened.
// - Length: where the file does not tell its exact length (MPEG audio: a header's word or a guess
//   from the bit rate, and a length that is unknown), duration answers what it tells, and the open
//   thread then measures the sound to its end and the player takes that length once: for
//   duration, where a looping sound's time starts over, where a seek is held and where nothing is
//   left to play. Until then a length that is not exact bounds nothing: a seek past it is left to
//   the decoder, which ends the sound where the stream ends.
// - Playing: the music streamer's feeder thread decodes the sound and refills the queue. What the
//   player shares with the feeder and its open thread (the queue, the state, the source, the
//   requests, the length) is reached under the streamer's Lock, held for a few OpenAL calls at
//   most. A call that moves where the sound plays from (play from the stop, a seek, a change of
//   looping) empties the queue and records where to start: isPlaying and currentTime answer what
//   was asked at once, and the feeder decodes the first chunk for the newest such request,
//   dropping one decoded for an older one.
// volume, numberOfLoops, pan and the delegate read what only the main thread writes and take no
// lock, and the delegate is told of an end on the main thread with no lock held. A file that
// cannot be opened (or no sound device) leaves an empty player that answers NO, 0 or 0.0 to
// everything.
#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "linux/CDMusicDecoder.h"
#include "linux/CDMusicStreamer.h"

namespace tarra {

class AVAudioPlayerDelegate;

class AVAudioPlayer {
    struct Decoding;

public:
    AVAudioPlayer();
    ~AVAudioPlayer();
    AVAudioPlayer(const AVAudioPlayer&) = delete;
    AVAudioPlayer& operator=(const AVAudioPlayer&) = delete;

    // Always succeeds in making a player; the file is read by reference, not kept in memory, and
    // opened on a thread of the player's own.
    bool initWithContentsOfURL(const std::string& path);
    // The same from the bytes of a sound file, which the player copies.
    bool initWithData(const void* bytes, size_t length);
    // Whether the player's open thread has yet to open the file or refuse it.
    bool isOpening() const;

    // Starts from the current position; a sound that is playing or paused answers through resume.
    // NO for a sound that is playing, one with nothing left to play from where it stands, and one
    // whose device has gone. Before the file is open, YES: it plays once it is open, from where it
    // was asked to, unless nothing is left there or the file is refused (it then stops, its
    // delegate not told, as it never played).
    bool play();
    void pause();
    // Stops and rewinds.
    void stop();
    bool isPlaying() const;
    float volume() const;
    void setVolume(float newVolume);
    // Below 0: repeat endlessly; 0 or more: play once.
    void setNumberOfLoops(long loops);
    long numberOfLoops() const { return holdsSound() && m_loops ? -1 : 0; }
    double currentTime();
    void setCurrentTime(double seconds);
    double duration() const;
    bool prepareToPlay() { return true; }
    bool playAtTime(double time) {
        (void)time;
        return true;
    }
    void setMeteringEnabled(bool enabled) { (void)enabled; }
    bool isMeteringEnabled() const { return false; }
    void updateMeters() {}
    float peakPowerForChannel(unsigned long channelNumber) const {
        (void)channelNumber;
        return 0.0f;
    }
    float averagePowerForChannel(unsigned long channelNumber) const {
        (void)channelNumber;
        return 0.0f;
    }
    // Stored only: the music is not panned.
    void setPan(float panValue) { m_pan = panValue; }
    float pan() const { return m_pan; }
    AVAudioPlayerDelegate* delegate() const { return m_delegate; }
    void setDelegate(AVAudioPlayerDelegate* newDelegate) { m_delegate = newDelegate; }
    unsigned long numberOfChannels() const { return 0; }
    double deviceCurrentTime() const { return 0.0; }
    // Neither the file's address nor its data are kept.
    const std::string& url() const { return m_url; }
    const std::vector<unsigned char>& data() const { return m_noData; }

    // The music streamer's side. service unqueues what was played and restarts a source that
    // ran dry; at the end of the sound it stops and marks the player finished, which
    // takeFinished reports once. wantsChunk: a first chunk is asked for, or the sound plays and a
    // buffer waits for sound. needsFeeding: that, or played buffers wait. secondsUntilBufferFree:
    // how long until the first queued buffer has played, 0 when one is free, below 0 when the
    // sound is not playing.
    void service(const CDMusicStreamer::Lock& lock);
    bool wantsChunk(const CDMusicStreamer::Lock& lock) const;
    bool needsFeeding(const CDMusicStreamer::Lock& lock) const;
    double secondsUntilBufferFree(const CDMusicStreamer::Lock& lock) const;
    bool hasFinished(const CDMusicStreamer::Lock&) const { return m_finished; }
    bool takeFinished(const CDMusicStreamer::Lock& lock);
    // On the main thread: tells the delegate the sound ended.
    void notifyFinished();

    // A chunk the feeder decodes for a player without the Lock. It shares what the player decodes
    // with: a player destroyed meanwhile leaves the feeder to finish the decode and free it.
    class ChunkDecode {
    public:
        explicit operator bool() const { return m_decoding != nullptr; }
        // Without the Lock.
        void decode();
        // Queues the chunk, unless its player has gone or a later call asked for another start.
        void deliver(CDMusicStreamer::Lock& lock);

    private:
        friend class AVAudioPlayer;
        std::shared_ptr<Decoding> m_decoding;
        unsigned long m_request = 0;
        sf_count_t m_from = -1;    // where a first chunk starts; below 0 for the next chunk
        sf_count_t m_length = -1;  // an exact length for the decoder to take first; below 0 for none
        bool m_loops = false;
        sf_count_t m_startFrame = 0;
        sf_count_t m_frames = 0;    // 0 at the end of the sound, or where it cannot be sought
        sf_count_t m_endFrame = 0;  // where the decoder stands after it
    };
    // The chunk the player wants decoded next; an empty one when it wants none.
    ChunkDecode takeChunkToDecode(const CDMusicStreamer::Lock& lock);

private:
    enum class State { Stopped, Playing, Paused };
    // None: empty (no sound, or the open refused it).
    enum class Status { None, Opening, Open };
    struct QueuedBuffer {
        ALuint buffer;
        sf_count_t startFrame;
        sf_count_t frames;
        sf_count_t endFrame;  // where the decoder stood after it: before startFrame + frames, it
                              // started the sound over inside it
    };
    // What the player decodes with: made when it opens, then used by the open thread until the file
    // is open and by the feeder alone after, which holds it while it decodes; the last of them to let
    // go frees it.
    struct Decoding {
        std::atomic<bool> cancel{false};          // the player has gone: its open and its scan stop reading
        std::vector<unsigned char> bytes;         // initWithData's sound, read in place by the decoder
        std::unique_ptr<CDMusicDecoder> decoder;  // set under the Lock once open
        std::vector<short> chunk;
        sf_count_t length = -1;           // an exact length the decoder is yet to take; under the Lock
        AVAudioPlayer* player = nullptr;  // null once the player has gone; under the Lock
    };
    static constexpr int kBufferCount = 4;

    // Whether the player holds a sound, open or opening; no lock.
    bool holdsSound() const { return m_status.load() != Status::None; }
    // True, with a log line, when the player already holds a sound.
    bool refuseSecondSound(const char* name) const;
    // Gives the player its source and hands the open to a thread of its own: fd is the file's
    // descriptor, below 0 for decoding's bytes; name is what the log calls the sound.
    void beginOpen(int fd, const std::string& name, std::shared_ptr<Decoding> decoding);
    // The open thread: opens the sound, hands it to the player, then measures its length when it
    // told none that is exact. Touches neither the player nor OpenAL once the player or the
    // streamer has gone.
    static void openAndMeasure(std::shared_ptr<Decoding> decoding, CDMusicStreamer::Link link, int fd,
                               std::string name);
    // The open thread's open of the sound: the file, or null with its line logged (none when the
    // player has gone).
    static SNDFILE* openSound(Decoding& decoding, int fd, const std::string& name, SF_INFO* info);
    // The open thread's results, under the Lock: the file opened, refused, or measured.
    void becomeOpen(const CDMusicStreamer::Lock& lock, const SF_INFO& info, bool lengthExact);
    void becomeEmpty(const CDMusicStreamer::Lock& lock);
    void takeLength(const CDMusicStreamer::Lock& lock, sf_count_t frames);
    void clearQueue(const CDMusicStreamer::Lock& lock);
    // Empties the queue for the sound to go on from frame, playing or paused as it is: the feeder
    // decodes the first chunk from there.
    void startOver(const CDMusicStreamer::Lock& lock, sf_count_t frame);
    // Stopped at 0, with nothing queued or asked for.
    void becomeStopped(const CDMusicStreamer::Lock& lock);
    // Whether a sound played once has nothing left to play from frame (the length exact).
    bool nothingLeftFrom(sf_count_t frame) const;
    // Queues a first chunk alone: the sound then plays, or waits paused, from it. A first chunk of
    // no frames (nothing left from there) stops the player, a playing sound as at its end.
    void queueFirstChunk(const CDMusicStreamer::Lock& lock, const QueuedBuffer& chunk);
    // Queues the chunk after what is queued, and restarts a source that ran dry meanwhile.
    void queueNextChunk(const CDMusicStreamer::Lock& lock, const QueuedBuffer& chunk);
    // Unqueues the first count buffers, which have been heard.
    void takeBack(const CDMusicStreamer::Lock& lock, int count);
    // Unqueues what the source has played, so that starting it again never repeats it.
    void takeBackPlayed(const CDMusicStreamer::Lock& lock);
    // Queues a decoded chunk (its buffer aside) in a free buffer; a chunk of no frames marks the end
    // of the sound. False when OpenAL refused it: the player has then stopped.
    bool queueChunk(const CDMusicStreamer::Lock& lock, const QueuedBuffer& chunk);
    // Plays the source. False when it does not start (alSourcePlay fails or leaves it idle, or a
    // disconnected device leaves it stopped): the player has then stopped, since a source that
    // never plays would be taken back as played dry and fed again at once.
    bool startSource(const CDMusicStreamer::Lock& lock);
    // Logs the first failure of the player, stops it and, when it played or was paused, reports an
    // end.
    void stopAfterFailure(const CDMusicStreamer::Lock& lock, const char* what, const char* reason);
    // Whether the source, in sourceState, is stopped while the player plays: it then ran dry and
    // has played every buffer it holds, since OpenAL stops a source of itself only when its queue
    // runs out and every call that starts it leaves it playing.
    bool stoppedWhilePlaying(ALint sourceState) const {
        return sourceState == AL_STOPPED && m_state == State::Playing;
    }
    sf_count_t framePlayed(const CDMusicStreamer::Lock& lock) const;
    // The frame of the sound `offset` frames into the queued buffer, wrapped at the end of the
    // sound; the frame after its last for its length.
    sf_count_t frameIn(const QueuedBuffer& queued, sf_count_t offset) const;
    // The frame a seek to `seconds` starts from, held at an exact length.
    sf_count_t frameAt(double seconds) const;

    // Set on the main thread when the player is given a sound, never changed after.
    std::shared_ptr<Decoding> m_decoding;
    ALuint m_source = 0;
    std::array<ALuint, kBufferCount> m_buffers{};
    // Set by the open thread under the Lock, read without it on the main thread.
    std::atomic<Status> m_status{Status::None};
    // What the file told when it opened, then the length it was measured to: under the Lock.
    SF_INFO m_info{};
    sf_count_t m_length = 0;
    bool m_lengthExact = false;
    // The queue, the state and the requests: under the streamer's Lock.
    std::array<QueuedBuffer, kBufferCount> m_queue{};
    int m_queued = 0;
    std::vector<ALuint> m_free;        // buffers not queued
    sf_count_t m_stoppedPosition = 0;  // where playback starts when not playing
    double m_askedTime = 0.0;          // the same in seconds while the file is opened
    bool m_queueAtEnd = false;         // the decoder has given the whole sound
    State m_state = State::Stopped;
    bool m_finished = false;  // ended, the delegate not yet told
    bool m_failureLogged = false;
    bool m_loops = false;             // written on the main thread only, under the Lock when open
    bool m_awaitsFirstChunk = false;  // emptied by startOver: the feeder decodes from m_stoppedPosition
    unsigned long m_request = 0;      // counts the starts over and stops: older chunks are dropped
    // Main thread only.
    float m_volume = 1.0f;
    float m_pan = 0.0f;
    AVAudioPlayerDelegate* m_delegate = nullptr;
    std::string m_url;
    std::vector<unsigned char> m_noData;
};

}  // namespace tarra
