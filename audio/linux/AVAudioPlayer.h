// The music player of the long audio sources: streams one sound file (MP3, Ogg, WAV, CAF ...)
// through its own OpenAL source on the music device, once or endlessly, with pause, resume, stop,
// seek, volume and an end-of-playback call to its delegate. The queue is refilled by the music
// streamer's feeder thread; every operation takes the streamer's lock, as the feeder does. A file
// that cannot be opened (or no sound device) leaves an empty player that answers NO, 0 or 0.0 to
// everything.
#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <array>
#include <string>
#include <vector>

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

    // The music streamer's side, with its lock held and the music context current. service
    // unqueues what was played and queues more; at the end of the sound it stops and marks the
    // player finished, which takeFinished reports once. isFeeding: the sound plays and needs the
    // feeder. needsFeeding: played buffers wait.
    void service();
    bool isFeeding() const { return m_state == State::Playing; }
    bool needsFeeding() const;
    bool hasFinished() const { return m_finished; }
    bool takeFinished();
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

    bool isOpen() const { return m_file != nullptr && m_source != 0; }
    bool openOutput(const char* name);
    // Restarts the queue at the decoder's position; false when nothing could be queued.
    bool startQueue();
    void clearQueue();
    // Decodes the next chunk into the buffer; false at the end of a sound that does not loop.
    bool fillBuffer(ALuint buffer, QueuedBuffer* queued);
    // The unlocked forms of currentTime and setCurrentTime.
    double playedSeconds() const;
    void restartAt(double seconds);

    SNDFILE* m_file = nullptr;
    SF_INFO m_info{};
    std::vector<unsigned char> m_bytes;  // the sound of initWithData, read by m_file
    std::vector<short> m_chunk;
    ALuint m_source = 0;
    std::array<ALuint, kBufferCount> m_buffers{};
    std::array<QueuedBuffer, kBufferCount> m_queue{};
    int m_queued = 0;
    sf_count_t m_decodePosition = 0;   // next frame the decoder gives
    sf_count_t m_stoppedPosition = 0;  // where playback starts when not playing
    bool m_atEnd = false;
    bool m_loops = false;
    float m_volume = 1.0f;
    float m_pan = 0.0f;
    State m_state = State::Stopped;
    bool m_finished = false;  // ended, the delegate not yet told
    AVAudioPlayerDelegate* m_delegate = nullptr;
    std::string m_url;
    std::vector<unsigned char> m_noData;
};

}  // namespace tarra
