// The music player of the long audio sources: streams one sound file (MP3, Ogg, WAV, CAF ...)
// through its own OpenAL source on the music device, once or endlessly, with pause, resume, stop,
// seek, volume and an end-of-playback call to its delegate. The music streamer's feeder thread
// refills the queue. What the player shares with the feeder (the queue, the state, the source) is
// reached under the streamer's Lock, which play, pause, stop, isPlaying, currentTime and the
// setters of volume, position and looping take; volume, duration, numberOfLoops, pan and the
// delegate read what only the main thread writes, or what is fixed once the sound is open, and
// take no lock, and the delegate is told of an end on the main thread with no lock held. Play from
// the stop, seek and a change of looping decode their first chunk themselves, under the player's
// own decoding lock, taken before the Lock. A file that cannot be opened (or no sound device)
// leaves an empty player that answers NO, 0 or 0.0 to everything.
#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "linux/CDMusicDecoder.h"
#include "linux/CDMusicStreamer.h"

namespace tarra {

class AVAudioPlayerDelegate;

class AVAudioPlayer {
public:
    AVAudioPlayer();
    ~AVAudioPlayer();
    AVAudioPlayer(const AVAudioPlayer&) = delete;
    AVAudioPlayer& operator=(const AVAudioPlayer&) = delete;

    // Always succeeds in making a player; the file is read by reference, not kept in memory.
    bool initWithContentsOfURL(const std::string& path);
    // The same from the bytes of a sound file, which the player copies.
    bool initWithData(const void* bytes, size_t length);

    // Starts from the current position; a sound that is playing or paused answers through resume.
    bool play();
    void pause();
    // Stops and rewinds.
    void stop();
    bool isPlaying() const;
    float volume() const;
    void setVolume(float newVolume);
    // Below 0: repeat endlessly; 0 or more: play once.
    void setNumberOfLoops(long loops);
    long numberOfLoops() const { return isOpen() && m_loops ? -1 : 0; }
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
    // takeFinished reports once. wantsChunk: the sound plays and a buffer waits for sound.
    // needsFeeding: played buffers or a free one wait. secondsUntilBufferFree: how long until the
    // first queued buffer has played, 0 when one is free, below 0 when the sound is not playing.
    void service(const CDMusicStreamer::Lock& lock);
    bool wantsChunk(const CDMusicStreamer::Lock& lock) const;
    bool needsFeeding(const CDMusicStreamer::Lock& lock) const;
    double secondsUntilBufferFree(const CDMusicStreamer::Lock& lock) const;
    bool hasFinished(const CDMusicStreamer::Lock&) const { return m_finished; }
    bool takeFinished(const CDMusicStreamer::Lock& lock);
    // On the feeder thread, without the Lock: decodes the next chunk and queues it.
    void decodeNextChunk();
    // On the main thread: tells the delegate the sound ended.
    void notifyFinished();

private:
    enum class State { Stopped, Playing, Paused };
    struct QueuedBuffer {
        ALuint buffer;
        sf_count_t startFrame;
        sf_count_t frames;
    };
    static constexpr int kBufferCount = 4;
    using DecodeLock = std::lock_guard<std::mutex>;

    bool isOpen() const { return m_decoder != nullptr && m_source != 0; }
    // True, with a log line, when the player already holds a sound.
    bool refuseSecondSound(const char* name) const;
    bool openOutput(SNDFILE* file, const char* name);
    struct Chunk {
        sf_count_t startFrame;
        sf_count_t frames;  // 0 at the end of the sound, or where it cannot be sought
    };
    // Decodes the chunk that starts at frame into m_chunk.
    Chunk decodeFrom(const DecodeLock& decoding, sf_count_t frame);
    // Replaces what is queued with the decoded chunk, the sound then playing or paused as state
    // says. False when nothing could be queued or the source does not start: the player is then
    // stopped at 0.
    bool queueAlone(CDMusicStreamer::Lock& lock, const Chunk& chunk, State state);
    // A seek or a change of looping: queues afresh from frame, playing or paused as the sound
    // was; a sound that ended meanwhile only keeps frame as where it starts when played again.
    void moveTo(const DecodeLock& decoding, sf_count_t frame);
    void clearQueue(const CDMusicStreamer::Lock& lock);
    // Unqueues the first count buffers, which have been heard.
    void takeBack(const CDMusicStreamer::Lock& lock, int count);
    // Unqueues what the source has played, so that starting it again never repeats it.
    void takeBackPlayed(const CDMusicStreamer::Lock& lock);
    // Queues a decoded chunk in a free buffer; a chunk of no frames marks the end of the sound.
    // False when OpenAL refused it: the player has then stopped.
    bool queueChunk(const CDMusicStreamer::Lock& lock, sf_count_t startFrame, sf_count_t frames);
    // Plays the source. False when it does not start (alSourcePlay fails or leaves it idle, or a
    // disconnected device leaves it stopped): the player has then stopped, since a source that
    // never plays would be taken back as played dry and fed again at once.
    bool startSource(const CDMusicStreamer::Lock& lock);
    // Logs the first failure of the player, stops it and, when its sound was heard, reports an end.
    void stopAfterFailure(const CDMusicStreamer::Lock& lock, const char* what, const char* reason);
    // Whether the source, in sourceState, is stopped while the player plays: it then ran dry and
    // has played every buffer it holds, since OpenAL stops a source of itself only when its queue
    // runs out and every call that starts it leaves it playing.
    bool stoppedWhilePlaying(ALint sourceState) const {
        return sourceState == AL_STOPPED && m_state == State::Playing;
    }
    sf_count_t framePlayed(const CDMusicStreamer::Lock& lock) const;
    // The frame after the buffer's last, wrapped at the end of the sound.
    sf_count_t endOf(const QueuedBuffer& queued) const;
    sf_count_t frameAt(double seconds) const;

    // The sound of initWithData, read in place by the decoder, which goes first.
    std::vector<unsigned char> m_bytes;
    // Decoding: on the feeder or the main thread, under m_decodeMutex.
    std::mutex m_decodeMutex;
    std::unique_ptr<CDMusicDecoder> m_decoder;
    std::vector<short> m_chunk;
    bool m_loops = false;  // written on the main thread only, under m_decodeMutex when open
    SF_INFO m_info{};
    // Set when the player opens, never changed after.
    ALuint m_source = 0;
    std::array<ALuint, kBufferCount> m_buffers{};
    // The queue and the state: under the streamer's Lock.
    std::array<QueuedBuffer, kBufferCount> m_queue{};
    int m_queued = 0;
    std::vector<ALuint> m_free;        // buffers not queued
    sf_count_t m_stoppedPosition = 0;  // where playback starts when not playing
    bool m_queueAtEnd = false;         // the decoder has given the whole sound
    State m_state = State::Stopped;
    bool m_finished = false;  // ended, the delegate not yet told
    bool m_failureLogged = false;
    // Main thread only.
    float m_volume = 1.0f;
    float m_pan = 0.0f;
    AVAudioPlayerDelegate* m_delegate = nullptr;
    std::string m_url;
    std::vector<unsigned char> m_noData;
};

}  // namespace tarra
