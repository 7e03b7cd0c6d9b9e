// The music player of the long audio sources: streams one sound file (MP3, Ogg, WAV, CAF ...)
// through its own OpenAL source on the music device, once or endlessly, with pause, resume, stop,
// seek, volume and an end-of-playback call to its delegate. The music streamer's feeder thread
// decodes the sound and refills the queue; no call of the player decodes, reads the file or waits
// for the feeder. What the player shares with the feeder (the queue, the state, the source, the
// requests) is reached under the streamer's Lock, held for a few OpenAL calls at most. A call that
// moves where the sound plays from (play from the stop, a seek, a change of looping) empties the
// queue and records where to start: isPlaying and currentTime answer what was asked at once, and
// the feeder decodes the first chunk for the newest such request, dropping one decoded for an
// older one. volume, numberOfLoops, pan and the delegate read what only the main thread writes
// and take no lock, and the delegate is told of an end on the main thread with no lock held. A
// file that cannot be opened (or no sound device) leaves an empty player that answers NO, 0 or
// 0.0 to everything.
#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <array>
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

    // Always succeeds in making a player; the file is read by reference, not kept in memory.
    bool initWithContentsOfURL(const std::string& path);
    // The same from the bytes of a sound file, which the player copies.
    bool initWithData(const void* bytes, size_t length);

    // Starts from the current position; a sound that is playing or paused answers through resume.
    // NO for a sound that is playing, one with nothing left to play from where it stands, and one
    // whose device has gone.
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
        sf_count_t m_from = -1;  // where a first chunk starts; below 0 for the next chunk
        bool m_loops = false;
        sf_count_t m_startFrame = 0;
        sf_count_t m_frames = 0;  // 0 at the end of the sound, or where it cannot be sought
    };
    // The chunk the player wants decoded next; an empty one when it wants none.
    ChunkDecode takeChunkToDecode(const CDMusicStreamer::Lock& lock);

private:
    enum class State { Stopped, Playing, Paused };
    struct QueuedBuffer {
        ALuint buffer;
        sf_count_t startFrame;
        sf_count_t frames;
    };
    // What the player decodes with: made when it opens, then used by the feeder alone, which holds
    // it while it decodes; the last of the two to let go frees it.
    struct Decoding {
        std::vector<unsigned char> bytes;  // initWithData's sound, read in place by the decoder
        std::unique_ptr<CDMusicDecoder> decoder;
        std::vector<short> chunk;
        AVAudioPlayer* player = nullptr;  // null once the player has gone; under the Lock
    };
    static constexpr int kBufferCount = 4;

    bool isOpen() const { return m_decoding != nullptr; }
    // True, with a log line, when the player already holds a sound.
    bool refuseSecondSound(const char* name) const;
    void openOutput(SNDFILE* file, const char* name, std::shared_ptr<Decoding> decoding);
    void clearQueue(const CDMusicStreamer::Lock& lock);
    // Empties the queue for the sound to go on from frame, playing or paused as it is: the feeder
    // decodes the first chunk from there.
    void startOver(const CDMusicStreamer::Lock& lock, sf_count_t frame);
    // Stopped at 0, with nothing queued or asked for.
    void becomeStopped(const CDMusicStreamer::Lock& lock);
    // Queues a first chunk alone: the sound then plays, or waits paused, from it. A first chunk of
    // no frames (nothing left from there) stops the player, a playing sound as at its end.
    void queueFirstChunk(const CDMusicStreamer::Lock& lock, sf_count_t startFrame, sf_count_t frames);
    // Queues the chunk after what is queued, and restarts a source that ran dry meanwhile.
    void queueNextChunk(const CDMusicStreamer::Lock& lock, sf_count_t startFrame, sf_count_t frames);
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
    // The frame after the buffer's last, wrapped at the end of the sound.
    sf_count_t endOf(const QueuedBuffer& queued) const;
    sf_count_t frameAt(double seconds) const;

    // Set when the player opens, never changed after.
    std::shared_ptr<Decoding> m_decoding;
    SF_INFO m_info{};
    ALuint m_source = 0;
    std::array<ALuint, kBufferCount> m_buffers{};
    // The queue, the state and the requests: under the streamer's Lock.
    std::array<QueuedBuffer, kBufferCount> m_queue{};
    int m_queued = 0;
    std::vector<ALuint> m_free;        // buffers not queued
    sf_count_t m_stoppedPosition = 0;  // where playback starts when not playing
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
