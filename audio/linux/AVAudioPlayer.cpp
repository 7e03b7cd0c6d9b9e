#include "linux/AVAudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "linux/AVAudioPlayerDelegate.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDMusicStreamer.h"
#include "linux/CDOpenALDevice.h"
#include "linux/CDSoundFileReader.h"
#include "platform/CCCommon.h"

namespace tarra {

namespace {

// Holds the music lock and makes the music context current on this thread while it lives: the
// feeder thread works on the same queues and context.
class MusicAccess {
public:
    explicit MusicAccess(CDMusicStreamer* streamer)
        : m_lock(streamer->mutex()), m_context(streamer->context()) {}
    MusicAccess() : MusicAccess(CDMusicStreamer::existingStreamer()) {}

private:
    std::lock_guard<std::mutex> m_lock;
    CDThreadContextGuard m_context;
};

}  // namespace

AVAudioPlayer::AVAudioPlayer() = default;

AVAudioPlayer::~AVAudioPlayer() {
    if (m_source) {
        if (CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer()) {
            {
                MusicAccess access(streamer);
                alSourceStop(m_source);
                alSourcei(m_source, AL_BUFFER, 0);
                alDeleteSources(1, &m_source);
                alDeleteBuffers(kBufferCount, m_buffers.data());
                alGetError();
                streamer->removePlayer(this);
            }
            CDMusicStreamer::purgeIfIdle();
        }
    }
    if (m_file) cdCloseSoundFile(m_file);
}

bool AVAudioPlayer::initWithContentsOfURL(const std::string& path) {
    std::string failure;
    m_file = cdOpenSoundFile(path.c_str(), &m_info, &failure);
    if (!m_file) {
        CCLog("cannot open music %s: %s", path.c_str(), failure.c_str());
        return true;
    }
    openOutput(path.c_str());
    return true;
}

bool AVAudioPlayer::initWithData(const void* bytes, size_t length) {
    if (!bytes || length == 0) {
        CCLog("cannot open music from memory: no data");
        return true;
    }
    // The file reads the player's copy, which goes only after the file is closed.
    m_bytes.assign(static_cast<const unsigned char*>(bytes),
                   static_cast<const unsigned char*>(bytes) + length);
    std::string failure;
    m_file = cdOpenSoundData(m_bytes.data(), m_bytes.size(), &m_info, &failure);
    if (!m_file) CCLog("cannot open music from memory: %s", failure.c_str());
    // A player left empty keeps no copy.
    if (!m_file || !openOutput("(memory)")) m_bytes = std::vector<unsigned char>();
    return true;
}

bool AVAudioPlayer::openOutput(const char* name) {
    if (!cdMusicFormatSupported(m_info)) {
        CCLog("cannot open music %s: %d channels at %d Hz (one or two channels at up to %d Hz are supported)",
              name, m_info.channels, m_info.samplerate, kCDMusicMaxSampleRate);
        cdCloseSoundFile(m_file);
        m_file = nullptr;
        return false;
    }
    CDMusicStreamer* streamer = CDMusicStreamer::sharedStreamer();
    if (!streamer->context()) {
        // No sound device: the player stays silent.
        CDMusicStreamer::purgeIfIdle();
        cdCloseSoundFile(m_file);
        m_file = nullptr;
        return false;
    }
    {
        MusicAccess access(streamer);
        alGetError();
        alGenSources(1, &m_source);
        if (alGetError() != AL_NO_ERROR) {
            m_source = 0;
        } else {
            alGenBuffers(kBufferCount, m_buffers.data());
            if (alGetError() != AL_NO_ERROR) {
                alDeleteSources(1, &m_source);
                m_source = 0;
                m_buffers.fill(0);
            }
        }
        if (m_source) {
            // Mono and stereo both play as they are: the music is never positioned.
            alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(m_source, AL_GAIN, m_volume);
            alGetError();
            m_chunk.resize(cdMusicChunkSamples(m_info));
            streamer->addPlayer(this);
            return true;
        }
    }
    CCLog("cannot open music %s: no OpenAL source", name);
    CDMusicStreamer::purgeIfIdle();
    cdCloseSoundFile(m_file);
    m_file = nullptr;
    return false;
}

bool AVAudioPlayer::fillBuffer(ALuint buffer, QueuedBuffer* queued) {
    queued->buffer = buffer;
    queued->startFrame = m_decodePosition;
    const sf_count_t got = cdDecodeMusicChunk(m_file, m_info, m_loops, &m_decodePosition, m_chunk.data());
    queued->frames = got;
    if (got == 0) {
        m_atEnd = true;
        return false;
    }
    const ALenum format = m_info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, m_chunk.data(), static_cast<ALsizei>(got * m_info.channels * 2),
                 m_info.samplerate);
    return alGetError() == AL_NO_ERROR;
}

void AVAudioPlayer::clearQueue() {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alGetError();
    m_queued = 0;
}

bool AVAudioPlayer::startQueue() {
    clearQueue();
    m_atEnd = false;
    if (sf_seek(m_file, m_stoppedPosition, SEEK_SET) < 0) return false;
    m_decodePosition = m_stoppedPosition;
    for (ALuint buffer : m_buffers) {
        QueuedBuffer queued{};
        if (!fillBuffer(buffer, &queued)) break;
        alSourceQueueBuffers(m_source, 1, &buffer);
        m_queue[m_queued++] = queued;
    }
    if (m_queued == 0) return false;
    alSourcePlay(m_source);
    return alGetError() == AL_NO_ERROR;
}

bool AVAudioPlayer::play() {
    if (!isOpen()) return false;
    MusicAccess access;
    if (m_state != State::Stopped) {
        // As the system player: play answers NO for a started sound, which is then resumed.
        if (m_state != State::Paused) return false;
        alSourcePlay(m_source);
        alGetError();
    } else {
        m_finished = false;
        if (!startQueue()) {
            // Nothing left from here on: the next play starts over.
            clearQueue();
            m_stoppedPosition = 0;
            return false;
        }
    }
    m_state = State::Playing;
    CDMusicStreamer::existingStreamer()->wakeFeeder();
    return true;
}

void AVAudioPlayer::pause() {
    if (!isOpen()) return;
    MusicAccess access;
    if (m_state != State::Playing) return;
    alSourcePause(m_source);
    alGetError();
    m_state = State::Paused;
}

void AVAudioPlayer::stop() {
    if (!isOpen()) return;
    MusicAccess access;
    clearQueue();
    m_state = State::Stopped;
    m_stoppedPosition = 0;
    m_finished = false;  // a stopped sound is not reported as ended
}

bool AVAudioPlayer::isPlaying() const {
    if (!isOpen()) return false;
    MusicAccess access;
    return m_state == State::Playing;
}

float AVAudioPlayer::volume() const { return isOpen() ? m_volume : 0.0f; }

void AVAudioPlayer::setVolume(float newVolume) {
    if (!isOpen()) return;
    m_volume = newVolume;
    MusicAccess access;
    alSourcef(m_source, AL_GAIN, newVolume);
    alGetError();
}

void AVAudioPlayer::setNumberOfLoops(long loops) {
    const bool loopsNow = loops < 0;
    if (!isOpen()) {
        m_loops = loopsNow;
        return;
    }
    MusicAccess access;
    if (loopsNow == m_loops) return;
    m_loops = loopsNow;
    // What is queued was decoded under the old setting: queue again from where the sound stands.
    if (m_state != State::Stopped) restartAt(playedSeconds());
}

double AVAudioPlayer::duration() const {
    return isOpen() ? static_cast<double>(m_info.frames) / m_info.samplerate : 0.0;
}

double AVAudioPlayer::currentTime() {
    if (!isOpen()) return 0.0;
    MusicAccess access;
    return playedSeconds();
}

double AVAudioPlayer::playedSeconds() const {
    if (m_state == State::Stopped || m_queued == 0)
        return static_cast<double>(m_stoppedPosition) / m_info.samplerate;
    ALint state = 0;
    ALint offset = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    alGetError();
    sf_count_t frame = m_queue[0].startFrame + offset;
    if (state == AL_STOPPED) {
        // Played dry before the feeder came: all that is queued has been heard (a stopped source
        // reports offset 0, which would put the sound back to the start of its queue).
        const QueuedBuffer& last = m_queue[m_queued - 1];
        frame = last.startFrame + last.frames;
    }
    return static_cast<double>(frame % std::max<sf_count_t>(1, m_info.frames)) / m_info.samplerate;
}

void AVAudioPlayer::setCurrentTime(double seconds) {
    if (!isOpen()) return;
    MusicAccess access;
    restartAt(seconds);
}

void AVAudioPlayer::restartAt(double seconds) {
    const double frame = std::floor(seconds * m_info.samplerate);
    m_stoppedPosition = frame > 0.0 ? std::min(static_cast<sf_count_t>(frame), m_info.frames) : 0;
    if (m_state == State::Stopped) return;
    const bool paused = m_state == State::Paused;
    if (!startQueue()) {
        clearQueue();
        m_state = State::Stopped;
        m_stoppedPosition = 0;
        return;
    }
    if (paused) alSourcePause(m_source);
    alGetError();
}

void AVAudioPlayer::service() {
    if (m_state != State::Playing) return;
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && m_queued > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        std::move(m_queue.begin() + 1, m_queue.begin() + m_queued, m_queue.begin());
        --m_queued;
        QueuedBuffer queued{};
        if (!m_atEnd && fillBuffer(buffer, &queued)) {
            alSourceQueueBuffers(m_source, 1, &buffer);
            m_queue[m_queued++] = queued;
        }
    }
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    if (state == AL_PLAYING) return;
    if (m_queued > 0) {
        // Ran dry before the feeder came: carry on with what is queued now.
        alSourcePlay(m_source);
        alGetError();
        return;
    }
    clearQueue();
    m_state = State::Stopped;
    m_stoppedPosition = 0;
    m_finished = true;
}

bool AVAudioPlayer::needsFeeding() const {
    if (m_state != State::Playing) return false;
    ALint processed = 0;
    ALint state = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    return processed > 0 || state != AL_PLAYING;
}

bool AVAudioPlayer::takeFinished() {
    const bool finished = m_finished;
    m_finished = false;
    return finished;
}

void AVAudioPlayer::notifyFinished() {
    if (m_delegate) m_delegate->audioPlayerDidFinishPlaying(this, true);
}

}  // namespace tarra
