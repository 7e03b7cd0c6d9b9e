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

const char* alErrorText(ALenum error) {
    const ALchar* text = alGetString(error);
    return text ? text : "unknown OpenAL error";
}

}  // namespace

AVAudioPlayer::AVAudioPlayer() = default;

AVAudioPlayer::~AVAudioPlayer() {
    if (m_source) {
        if (CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer()) {
            {
                CDMusicStreamer::Lock lock(streamer);
                lock.removePlayer(this);
                alSourceStop(m_source);
                alSourcei(m_source, AL_BUFFER, 0);
                alDeleteSources(1, &m_source);
                alDeleteBuffers(kBufferCount, m_buffers.data());
                alGetError();
            }
            CDMusicStreamer::purgeIfIdle();
        }
    }
    m_decoder.reset();
}

bool AVAudioPlayer::refuseSecondSound(const char* name) const {
    if (!m_decoder) return false;
    // The feeder may be decoding the first one: a player holds one sound for its life.
    CCLog("cannot open music %s: the player already holds a sound", name);
    return true;
}

bool AVAudioPlayer::initWithContentsOfURL(const std::string& path) {
    if (refuseSecondSound(path.c_str())) return true;
    std::string failure;
    SNDFILE* file = cdOpenSoundFile(path.c_str(), &m_info, &failure);
    if (!file) {
        CCLog("cannot open music %s: %s", path.c_str(), failure.c_str());
        return true;
    }
    openOutput(file, path.c_str());
    return true;
}

bool AVAudioPlayer::initWithData(const void* bytes, size_t length) {
    if (refuseSecondSound("from memory")) return true;
    if (!bytes || length == 0) {
        CCLog("cannot open music from memory: no data");
        return true;
    }
    // The file reads the player's copy, which goes only after the file is closed.
    m_bytes.assign(static_cast<const unsigned char*>(bytes),
                   static_cast<const unsigned char*>(bytes) + length);
    std::string failure;
    SNDFILE* file = cdOpenSoundData(m_bytes.data(), m_bytes.size(), &m_info, &failure);
    if (!file) CCLog("cannot open music from memory: %s", failure.c_str());
    // A player left empty keeps no copy.
    if (!file || !openOutput(file, "(memory)")) m_bytes = std::vector<unsigned char>();
    return true;
}

bool AVAudioPlayer::openOutput(SNDFILE* file, const char* name) {
    if (!cdMusicFormatSupported(m_info)) {
        if (m_info.frames <= 0) {
            CCLog("cannot open music %s: no sound data", name);
        } else {
            CCLog(
                "cannot open music %s: %d channel%s at %d Hz (one or two channels at %d to %d Hz are "
                "supported)",
                name, m_info.channels, m_info.channels == 1 ? "" : "s", m_info.samplerate,
                kCDMusicMinSampleRate, kCDMusicMaxSampleRate);
        }
        cdCloseSoundFile(file);
        return false;
    }
    CDMusicStreamer* streamer = CDMusicStreamer::sharedStreamer();
    if (!streamer->context()) {
        // No sound device: the player stays silent.
        CDMusicStreamer::purgeIfIdle();
        cdCloseSoundFile(file);
        return false;
    }
    {
        CDMusicStreamer::Lock lock(streamer);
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
            m_decoder = std::make_unique<CDMusicDecoder>(file, m_info, name);
            m_chunk.resize(cdMusicChunkSamples(m_info));
            m_free.assign(m_buffers.begin(), m_buffers.end());
            lock.addPlayer(this);
            return true;
        }
    }
    CCLog("cannot open music %s: no OpenAL source", name);
    CDMusicStreamer::purgeIfIdle();
    cdCloseSoundFile(file);
    return false;
}

void AVAudioPlayer::clearQueue(const CDMusicStreamer::Lock&) {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    // Initial, not stopped: a stopped source reads as one that played its queue dry.
    alSourceRewind(m_source);
    alGetError();
    m_queued = 0;
    m_free.assign(m_buffers.begin(), m_buffers.end());
}

bool AVAudioPlayer::queueChunk(const CDMusicStreamer::Lock& lock, sf_count_t startFrame, sf_count_t frames) {
    if (frames == 0) {
        m_queueAtEnd = true;
        return true;
    }
    const ALuint buffer = m_free.back();
    const ALenum format = m_info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alGetError();
    alBufferData(buffer, format, m_chunk.data(), static_cast<ALsizei>(frames * m_info.channels * 2),
                 m_info.samplerate);
    ALenum error = alGetError();
    const char* failure = "alBufferData failed";
    if (error == AL_NO_ERROR) {
        alSourceQueueBuffers(m_source, 1, &buffer);
        error = alGetError();
        failure = "alSourceQueueBuffers failed";
    }
    if (error != AL_NO_ERROR) {
        stopAfterFailure(lock, failure, alErrorText(error));
        return false;
    }
    m_free.pop_back();
    m_queue[m_queued++] = QueuedBuffer{buffer, startFrame, frames};
    return true;
}

bool AVAudioPlayer::startSource(const CDMusicStreamer::Lock& lock) {
    alGetError();
    alSourcePlay(m_source);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        stopAfterFailure(lock, "alSourcePlay failed", alErrorText(error));
        return false;
    }
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    if (state == AL_PLAYING) return true;
    // Stopped at once on a device that is there: the mixer played a short queue out meanwhile,
    // and the next look takes it back. A disconnected device stops every source it is asked to play.
    const bool disconnected = !lock.deviceConnected();
    if (state == AL_STOPPED && !disconnected) return true;
    stopAfterFailure(lock, "the source does not start",
                     disconnected ? "the device is disconnected" : "alSourcePlay left it idle");
    return false;
}

void AVAudioPlayer::stopAfterFailure(const CDMusicStreamer::Lock& lock, const char* what,
                                     const char* reason) {
    // Asked again at once, the feeder would skip through the sound at a core's full speed.
    if (!m_failureLogged) {
        CCLog("music: %s (%s): the player stops", what, reason);
        m_failureLogged = true;
    }
    // A sound that was heard ends as at its end; one that was starting answers NO to play, and
    // an end it had before that is still told.
    if (m_state != State::Stopped) m_finished = true;
    clearQueue(lock);
    m_state = State::Stopped;
    m_stoppedPosition = 0;
}

AVAudioPlayer::Chunk AVAudioPlayer::decodeFrom(const DecodeLock&, sf_count_t frame) {
    const bool sought = m_decoder->seek(frame);
    const sf_count_t startFrame = m_decoder->position();
    return Chunk{startFrame, sought ? m_decoder->decodeChunk(m_loops, m_chunk.data()) : 0};
}

bool AVAudioPlayer::queueAlone(CDMusicStreamer::Lock& lock, const Chunk& chunk, State state) {
    clearQueue(lock);
    m_queueAtEnd = false;
    if (!queueChunk(lock, chunk.startFrame, chunk.frames)) return false;
    if (m_queued == 0) {
        // Nothing left from here on: the next play starts over.
        m_state = State::Stopped;
        m_stoppedPosition = 0;
        m_finished = false;
        return false;
    }
    if (state == State::Playing && !startSource(lock)) return false;
    m_finished = false;
    m_state = state;
    lock.wakeFeeder();
    return true;
}

void AVAudioPlayer::moveTo(const DecodeLock& decoding, sf_count_t frame) {
    const Chunk first = decodeFrom(decoding, frame);
    CDMusicStreamer::Lock lock;
    if (m_state == State::Stopped) {
        // Ended meanwhile: the sound starts from here when played again.
        m_stoppedPosition = frame;
        return;
    }
    queueAlone(lock, first, m_state);
}

bool AVAudioPlayer::play() {
    if (!isOpen()) return false;
    CDMusicStreamer::existingStreamer()->schedulePump();
    sf_count_t from = 0;
    {
        CDMusicStreamer::Lock lock;
        // As the system player: play answers NO for a started sound, which is then resumed.
        if (m_state == State::Playing) return false;
        if (m_state == State::Paused) {
            if (m_queued > 0 && !startSource(lock)) return false;
            m_state = State::Playing;
            lock.wakeFeeder();
            return true;
        }
        from = m_stoppedPosition;
    }
    // Only the main thread starts a stopped sound: it is still stopped here.
    DecodeLock decoding(m_decodeMutex);
    const Chunk first = decodeFrom(decoding, from);
    CDMusicStreamer::Lock lock;
    return queueAlone(lock, first, State::Playing);
}

void AVAudioPlayer::pause() {
    if (!isOpen()) return;
    CDMusicStreamer::Lock lock;
    if (m_state != State::Playing) return;
    alSourcePause(m_source);
    alGetError();
    // A source that ran dry stays stopped, and would start again from what it played: what is
    // queued while it is paused is then all it holds.
    takeBackPlayed(lock);
    m_state = State::Paused;
}

void AVAudioPlayer::stop() {
    if (!isOpen()) return;
    CDMusicStreamer::Lock lock;
    clearQueue(lock);
    m_state = State::Stopped;
    m_stoppedPosition = 0;
    m_finished = false;  // a stopped sound is not reported as ended
}

bool AVAudioPlayer::isPlaying() const {
    if (!isOpen()) return false;
    CDMusicStreamer::Lock lock;
    return m_state == State::Playing;
}

float AVAudioPlayer::volume() const { return isOpen() ? m_volume : 0.0f; }

void AVAudioPlayer::setVolume(float newVolume) {
    if (!isOpen()) return;
    m_volume = newVolume;
    CDMusicStreamer::Lock lock;
    alSourcef(m_source, AL_GAIN, newVolume);
    alGetError();
}

void AVAudioPlayer::setNumberOfLoops(long loops) {
    const bool loopsNow = loops < 0;
    if (!isOpen()) {
        m_loops = loopsNow;
        return;
    }
    DecodeLock decoding(m_decodeMutex);
    if (loopsNow == m_loops) return;
    m_loops = loopsNow;
    // What is queued was decoded under the old setting: queue again from where the sound stands.
    sf_count_t from = 0;
    {
        CDMusicStreamer::Lock lock;
        if (m_state == State::Stopped) return;
        from = framePlayed(lock);
    }
    moveTo(decoding, from);
}

double AVAudioPlayer::duration() const {
    // A length that is unknown is no duration.
    if (!isOpen() || m_info.frames == SF_COUNT_MAX) return 0.0;
    return static_cast<double>(m_info.frames) / m_info.samplerate;
}

double AVAudioPlayer::currentTime() {
    if (!isOpen()) return 0.0;
    CDMusicStreamer::Lock lock;
    return static_cast<double>(framePlayed(lock)) / m_info.samplerate;
}

sf_count_t AVAudioPlayer::framePlayed(const CDMusicStreamer::Lock&) const {
    if (m_state == State::Stopped || m_queued == 0) return m_stoppedPosition;
    ALint offset = 0;
    ALint state = 0;
    // The offset first: a source that plays out between the two looks then reads as stopped.
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    // Played dry before the feeder came (a stopped source reports offset 0, which would put the
    // sound back to the start of its queue).
    if (playedAllItHolds(state)) return endOf(m_queue[m_queued - 1]);
    return (m_queue[0].startFrame + offset) % std::max<sf_count_t>(1, m_info.frames);
}

sf_count_t AVAudioPlayer::endOf(const QueuedBuffer& queued) const {
    return (queued.startFrame + queued.frames) % std::max<sf_count_t>(1, m_info.frames);
}

sf_count_t AVAudioPlayer::frameAt(double seconds) const {
    const double frame = std::floor(seconds * m_info.samplerate);
    if (!(frame > 0.0)) return 0;
    return frame >= static_cast<double>(m_info.frames) ? m_info.frames : static_cast<sf_count_t>(frame);
}

void AVAudioPlayer::setCurrentTime(double seconds) {
    if (!isOpen()) return;
    const sf_count_t frame = frameAt(seconds);
    DecodeLock decoding(m_decodeMutex);
    {
        CDMusicStreamer::Lock lock;
        if (m_state == State::Stopped) {
            m_stoppedPosition = frame;
            return;
        }
    }
    moveTo(decoding, frame);
}

void AVAudioPlayer::takeBack(const CDMusicStreamer::Lock&, int count) {
    for (; count > 0 && m_queued > 0; --count) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        // Played dry: until the feeder queues the next chunk, the position is the end of this.
        if (m_queued == 1) m_stoppedPosition = endOf(m_queue[0]);
        std::move(m_queue.begin() + 1, m_queue.begin() + m_queued, m_queue.begin());
        --m_queued;
        m_free.push_back(buffer);
    }
    alGetError();
}

void AVAudioPlayer::takeBackPlayed(const CDMusicStreamer::Lock& lock) {
    ALint state = 0;
    ALint processed = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    alGetError();
    // A stopped source counts every buffer it holds as processed. Paused, the pause took back what
    // it had played, and what came since was not.
    if (state == AL_STOPPED) processed = playedAllItHolds(state) ? m_queued : 0;
    takeBack(lock, processed);
}

void AVAudioPlayer::service(const CDMusicStreamer::Lock& lock) {
    if (m_state != State::Playing) return;
    takeBackPlayed(lock);
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    if (state == AL_PLAYING) return;
    // Ran dry since the look above.
    if (playedAllItHolds(state)) takeBack(lock, m_queued);
    if (m_queued > 0) {
        // Queued but never started: nothing of it was heard.
        startSource(lock);
        return;
    }
    // Dry, with more sound to come: the feeder decodes it next.
    if (!m_queueAtEnd) return;
    clearQueue(lock);
    m_state = State::Stopped;
    m_stoppedPosition = 0;
    m_finished = true;
}

bool AVAudioPlayer::wantsChunk(const CDMusicStreamer::Lock&) const {
    return m_state == State::Playing && !m_free.empty() && !m_queueAtEnd;
}

bool AVAudioPlayer::needsFeeding(const CDMusicStreamer::Lock& lock) const {
    if (m_state != State::Playing) return false;
    if (wantsChunk(lock)) return true;
    ALint processed = 0;
    ALint state = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    return processed > 0 || state != AL_PLAYING;
}

double AVAudioPlayer::secondsUntilBufferFree(const CDMusicStreamer::Lock& lock) const {
    if (m_state != State::Playing) return -1;
    if (wantsChunk(lock) || m_queued == 0) return 0;
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    alGetError();
    const sf_count_t left = std::max<sf_count_t>(0, m_queue[0].frames - offset);
    return static_cast<double>(left) / m_info.samplerate;
}

bool AVAudioPlayer::takeFinished(const CDMusicStreamer::Lock&) {
    const bool finished = m_finished;
    m_finished = false;
    return finished;
}

void AVAudioPlayer::decodeNextChunk() {
    DecodeLock decoding(m_decodeMutex);
    const sf_count_t startFrame = m_decoder->position();
    const sf_count_t frames = m_decoder->decodeChunk(m_loops, m_chunk.data());
    CDMusicStreamer::Lock lock;
    // Stopped meanwhile: whatever starts it again decodes afresh.
    if (m_state == State::Stopped || m_free.empty() || m_queueAtEnd) return;
    // A source that ran dry while this chunk was decoded would play its queue again from the top.
    takeBackPlayed(lock);
    const int queued = m_queued;
    if (!queueChunk(lock, startFrame, frames)) return;
    if (m_state != State::Playing || m_queued == queued) return;
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    if (state == AL_PLAYING) return;
    // Ran dry since the look above: everything before this chunk was heard.
    if (playedAllItHolds(state)) takeBack(lock, m_queued - 1);
    startSource(lock);
}

void AVAudioPlayer::notifyFinished() {
    if (m_delegate) m_delegate->audioPlayerDidFinishPlaying(this, true);
}

}  // namespace tarra
