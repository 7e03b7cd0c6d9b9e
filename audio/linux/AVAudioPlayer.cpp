#include "linux/AVAudioPlayer.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "linux/AVAudioPlayerDelegate.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDMusicStreamer.h"
#include "linux/CDOpenALDevice.h"
#include "linux/CDSoundFile.h"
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
    if (!m_decoding) return;
    // An open or a scan under way stops reading; a decode under way finds the player gone, and the
    // last of the threads frees what they decoded with.
    m_decoding->cancel = true;
    if (CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer()) {
        {
            CDMusicStreamer::Lock lock(streamer);
            lock.removePlayer(this);
            m_decoding->player = nullptr;
            alSourceStop(m_source);
            alSourcei(m_source, AL_BUFFER, 0);
            alDeleteSources(1, &m_source);
            alDeleteBuffers(kBufferCount, m_buffers.data());
            alGetError();
        }
        m_decoding.reset();
        CDMusicStreamer::purgeIfIdle();
    }
}

bool AVAudioPlayer::refuseSecondSound(const char* name) const {
    if (!m_decoding) return false;
    // The threads may be opening or decoding the first one: a player holds one sound for its life.
    CCLog("cannot open music %s: the player already holds a sound", name);
    return true;
}

bool AVAudioPlayer::initWithContentsOfURL(const std::string& path) {
    if (refuseSecondSound(path.c_str())) return true;
    std::string failure;
    const int fd = cdOpenSoundPath(path.c_str(), &failure);
    if (fd < 0) {
        CCLog("cannot open music %s: %s", path.c_str(), failure.c_str());
        return true;
    }
    beginOpen(fd, path, std::make_shared<Decoding>());
    return true;
}

bool AVAudioPlayer::initWithData(const void* bytes, size_t length) {
    if (refuseSecondSound("from memory")) return true;
    if (!bytes || length == 0) {
        CCLog("cannot open music from memory: no data");
        return true;
    }
    // The file reads this copy, which goes only after the file is closed.
    auto decoding = std::make_shared<Decoding>();
    decoding->bytes.assign(static_cast<const unsigned char*>(bytes),
                           static_cast<const unsigned char*>(bytes) + length);
    beginOpen(-1, "(memory)", std::move(decoding));
    return true;
}

bool AVAudioPlayer::isOpening() const { return m_status.load() == Status::Opening; }

void AVAudioPlayer::beginOpen(int fd, const std::string& name, std::shared_ptr<Decoding> decoding) {
    CDMusicStreamer* streamer = CDMusicStreamer::sharedStreamer();
    if (!streamer->context()) {
        // No sound device: the player stays silent, and nothing is read.
        CDMusicStreamer::purgeIfIdle();
        if (fd >= 0) close(fd);
        return;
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
            decoding->player = this;
            m_decoding = decoding;
            m_free.assign(m_buffers.begin(), m_buffers.end());
            m_status = Status::Opening;
            lock.addPlayer(this);
        }
    }
    if (!m_source) {
        CCLog("cannot open music %s: no OpenAL source", name.c_str());
        CDMusicStreamer::purgeIfIdle();
        if (fd >= 0) close(fd);
        return;
    }
    try {
        std::thread(&AVAudioPlayer::openAndMeasure, std::move(decoding), streamer->link(), fd, name).detach();
    } catch (const std::system_error& error) {
        CCLog("cannot open music %s: no thread to open it (%s)", name.c_str(), error.what());
        if (fd >= 0) close(fd);
        CDMusicStreamer::Lock lock(streamer);
        becomeEmpty(lock);
    }
}

SNDFILE* AVAudioPlayer::openSound(Decoding& decoding, int fd, const std::string& name, SF_INFO* info) {
    const bool fromMemory = fd < 0;
    std::string failure;
    SNDFILE* file = fromMemory ? cdOpenSoundData(decoding.bytes.data(), decoding.bytes.size(), info, &failure,
                                                 &decoding.cancel)
                               : cdOpenSoundDescriptor(fd, name.c_str(), info, &failure, &decoding.cancel);
    std::string line;
    if (!file) {
        line =
            std::string("cannot open music ") + (fromMemory ? "from memory" : name.c_str()) + ": " + failure;
    } else if (!cdMusicFormatSupported(*info)) {
        char reason[160];
        if (info->frames <= 0) {
            std::snprintf(reason, sizeof(reason), "no sound data");
        } else {
            std::snprintf(reason, sizeof(reason),
                          "%d channel%s at %d Hz (one or two channels at %d to %d Hz are supported)",
                          info->channels, info->channels == 1 ? "" : "s", info->samplerate,
                          kCDMusicMinSampleRate, kCDMusicMaxSampleRate);
        }
        line = "cannot open music " + name + ": " + reason;
        cdCloseSoundFile(file);
        file = nullptr;
    }
    // An open the player stopped, going, is not the file's fault.
    if (!file && !decoding.cancel) CCLog("%s", line.c_str());
    return file;
}

void AVAudioPlayer::openAndMeasure(std::shared_ptr<Decoding> decoding, CDMusicStreamer::Link link, int fd,
                                   std::string name) {
    pthread_setname_np(pthread_self(), "music open");
    SF_INFO info{};
    // Its line is logged before the player is seen empty.
    SNDFILE* file = openSound(*decoding, fd, name, &info);
    std::unique_ptr<CDSoundLengthScan> scan;
    std::unique_ptr<CDMusicDecoder> decoder;
    std::vector<short> chunk;
    if (file) {
        // Before another thread reads the file.
        scan = cdSoundLengthScan(file);
        decoder = std::make_unique<CDMusicDecoder>(file, info, name);
        chunk.resize(cdMusicChunkSamples(info));
    }
    bool opened = false;
    link.withLock([&](CDMusicStreamer::Lock& lock) {
        AVAudioPlayer* player = decoding->player;
        if (!player) return;
        if (!decoder) {
            player->becomeEmpty(lock);
            return;
        }
        decoding->chunk = std::move(chunk);
        const bool exact = decoder->lengthIsExact();
        decoding->decoder = std::move(decoder);
        player->becomeOpen(lock, info, exact);
        opened = true;
    });
    // A player or streamer gone meanwhile: the decoder not handed over closes the file as it goes.
    if (!opened || !scan) return;
    const sf_count_t frames = scan->measure(decoding->cancel);
    if (frames < 0) return;
    link.withLock([&](CDMusicStreamer::Lock& lock) {
        AVAudioPlayer* player = decoding->player;
        if (!player) return;
        // The feeder alone uses the decoder: it takes the length before its next decode.
        decoding->length = frames;
        player->takeLength(lock, frames);
    });
}

void AVAudioPlayer::becomeOpen(const CDMusicStreamer::Lock& lock, const SF_INFO& info, bool lengthExact) {
    m_info = info;
    m_length = info.frames;
    m_lengthExact = lengthExact;
    m_status = Status::Open;
    const sf_count_t from = frameAt(m_askedTime);
    m_askedTime = 0.0;
    m_stoppedPosition = from;
    if (m_state == State::Stopped) return;
    // Asked to play from where nothing is left: it never plays, as play would have answered NO.
    if (nothingLeftFrom(from)) {
        becomeStopped(lock);
        return;
    }
    startOver(lock, from);
}

void AVAudioPlayer::becomeEmpty(const CDMusicStreamer::Lock& lock) {
    becomeStopped(lock);
    // It never played: an end it was asked to play towards is not told.
    m_finished = false;
    m_status = Status::None;
}

void AVAudioPlayer::takeLength(const CDMusicStreamer::Lock&, sf_count_t frames) {
    m_length = frames;
    m_lengthExact = true;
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

bool AVAudioPlayer::queueChunk(const CDMusicStreamer::Lock& lock, const QueuedBuffer& chunk) {
    if (chunk.frames == 0) {
        m_queueAtEnd = true;
        return true;
    }
    const ALuint buffer = m_free.back();
    const ALenum format = m_info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alGetError();
    alBufferData(buffer, format, m_decoding->chunk.data(),
                 static_cast<ALsizei>(chunk.frames * m_info.channels * 2), m_info.samplerate);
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
    m_queue[m_queued] = chunk;
    m_queue[m_queued++].buffer = buffer;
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
    // A sound that plays or is paused ends as at its end; one that play was starting from the
    // stop answers NO, and an end it had before that is still told.
    if (m_state != State::Stopped) m_finished = true;
    becomeStopped(lock);
}

void AVAudioPlayer::becomeStopped(const CDMusicStreamer::Lock& lock) {
    clearQueue(lock);
    m_state = State::Stopped;
    m_stoppedPosition = 0;
    m_askedTime = 0.0;
    m_awaitsFirstChunk = false;
    ++m_request;
}

void AVAudioPlayer::startOver(const CDMusicStreamer::Lock& lock, sf_count_t frame) {
    clearQueue(lock);
    m_queueAtEnd = false;
    m_stoppedPosition = frame;
    m_awaitsFirstChunk = true;
    ++m_request;
    lock.wakeFeeder();
}

bool AVAudioPlayer::nothingLeftFrom(sf_count_t frame) const {
    return !m_loops && m_lengthExact && frame >= m_length;
}

bool AVAudioPlayer::play() {
    if (!m_decoding) return false;
    CDMusicStreamer::existingStreamer()->schedulePump();
    CDMusicStreamer::Lock lock;
    // As the system player: play answers NO for a started sound, which is then resumed.
    if (m_status == Status::None || m_state == State::Playing) return false;
    // Known now, where the feeder would find it only after play has answered.
    if (!lock.deviceConnected()) {
        stopAfterFailure(lock, "the source does not start", "the device is disconnected");
        return false;
    }
    if (m_state == State::Paused) {
        if (m_queued > 0 && !startSource(lock)) return false;
        m_state = State::Playing;
        lock.wakeFeeder();
        return true;
    }
    if (m_status == Status::Opening) {
        // Started from where it stands once the file is open.
        m_state = State::Playing;
        m_finished = false;
        return true;
    }
    if (nothingLeftFrom(m_stoppedPosition)) {
        // Nothing left from here on: the next play starts over.
        m_stoppedPosition = 0;
        m_finished = false;
        return false;
    }
    m_state = State::Playing;
    m_finished = false;
    startOver(lock, m_stoppedPosition);
    return true;
}

void AVAudioPlayer::pause() {
    if (!m_decoding) return;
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
    if (!m_decoding) return;
    CDMusicStreamer::Lock lock;
    becomeStopped(lock);
    m_finished = false;  // a stopped sound is not reported as ended
}

bool AVAudioPlayer::isPlaying() const {
    if (!m_decoding) return false;
    CDMusicStreamer::Lock lock;
    return m_state == State::Playing;
}

float AVAudioPlayer::volume() const { return holdsSound() ? m_volume : 0.0f; }

void AVAudioPlayer::setVolume(float newVolume) {
    if (!m_decoding) return;
    m_volume = newVolume;
    CDMusicStreamer::Lock lock;
    alSourcef(m_source, AL_GAIN, newVolume);
    alGetError();
}

void AVAudioPlayer::setNumberOfLoops(long loops) {
    const bool loopsNow = loops < 0;
    if (!m_decoding) {
        m_loops = loopsNow;
        return;
    }
    CDMusicStreamer::Lock lock;
    if (loopsNow == m_loops) return;
    m_loops = loopsNow;
    // What is queued was decoded under the old setting: queue again from where the sound stands.
    if (m_status == Status::Open && m_state != State::Stopped) startOver(lock, framePlayed(lock));
}

double AVAudioPlayer::duration() const {
    if (!m_decoding) return 0.0;
    CDMusicStreamer::Lock lock;
    // A length that is unknown is no duration.
    if (m_status != Status::Open || m_length == SF_COUNT_MAX) return 0.0;
    return static_cast<double>(m_length) / m_info.samplerate;
}

double AVAudioPlayer::currentTime() {
    if (!m_decoding) return 0.0;
    CDMusicStreamer::Lock lock;
    if (m_status != Status::Open) return m_status == Status::Opening ? m_askedTime : 0.0;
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
    if (stoppedWhilePlaying(state)) return frameIn(m_queue[m_queued - 1], m_queue[m_queued - 1].frames);
    return frameIn(m_queue[0], offset);
}

sf_count_t AVAudioPlayer::frameIn(const QueuedBuffer& queued, sf_count_t offset) const {
    const sf_count_t frame = queued.startFrame + offset;
    if (m_lengthExact) return frame % std::max<sf_count_t>(1, m_length);
    // A length that is not exact is not where a looping sound starts over: in a buffer the decoder
    // started the sound over in, what follows that place is the sound's first endFrame frames.
    const bool startedOver = queued.endFrame < queued.startFrame + queued.frames;
    const sf_count_t startsOverAt = queued.frames - queued.endFrame;
    return startedOver && startsOverAt >= 0 && offset >= startsOverAt ? offset - startsOverAt : frame;
}

sf_count_t AVAudioPlayer::frameAt(double seconds) const {
    // Far beyond any sound, within what a frame count holds.
    constexpr double kFarthest = 9007199254740992.0;  // 2^53
    const double frame = std::floor(seconds * m_info.samplerate);
    if (!(frame > 0.0)) return 0;
    const double bound = m_lengthExact ? static_cast<double>(m_length) : kFarthest;
    return static_cast<sf_count_t>(std::min(frame, bound));
}

void AVAudioPlayer::setCurrentTime(double seconds) {
    if (!m_decoding) return;
    CDMusicStreamer::Lock lock;
    if (m_status != Status::Open) {
        if (m_status == Status::Opening) m_askedTime = seconds > 0.0 ? seconds : 0.0;
        return;
    }
    const sf_count_t frame = frameAt(seconds);
    if (m_state == State::Stopped) {
        m_stoppedPosition = frame;
        return;
    }
    startOver(lock, frame);
}

void AVAudioPlayer::takeBack(const CDMusicStreamer::Lock&, int count) {
    for (; count > 0 && m_queued > 0; --count) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        // Played dry: until the feeder queues the next chunk, the position is the end of this.
        if (m_queued == 1) m_stoppedPosition = frameIn(m_queue[0], m_queue[0].frames);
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
    // A stopped source counts every buffer it holds as processed. It played them all when the
    // player plays (it ran dry); paused, the pause took back what it had played, and what came
    // since was not.
    if (state == AL_STOPPED) processed = m_state == State::Playing ? m_queued : 0;
    takeBack(lock, processed);
}

void AVAudioPlayer::service(const CDMusicStreamer::Lock& lock) {
    if (m_status != Status::Open || m_state != State::Playing || m_awaitsFirstChunk) return;
    takeBackPlayed(lock);
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    if (state == AL_PLAYING) return;
    // Ran dry since the look above.
    if (stoppedWhilePlaying(state)) takeBack(lock, m_queued);
    if (m_queued > 0) {
        // Queued but never started: nothing of it was heard.
        startSource(lock);
        return;
    }
    // Dry, with more sound to come: the feeder decodes it next.
    if (!m_queueAtEnd) return;
    becomeStopped(lock);
    m_finished = true;
}

bool AVAudioPlayer::wantsChunk(const CDMusicStreamer::Lock&) const {
    if (m_status != Status::Open || m_state == State::Stopped) return false;
    return m_awaitsFirstChunk || (m_state == State::Playing && !m_free.empty() && !m_queueAtEnd);
}

bool AVAudioPlayer::needsFeeding(const CDMusicStreamer::Lock& lock) const {
    // Asked to play or pause before its file is open: its first chunk is still to come.
    if (m_status == Status::Opening) return m_state != State::Stopped;
    if (wantsChunk(lock)) return true;
    if (m_state != State::Playing) return false;
    ALint processed = 0;
    ALint state = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    return processed > 0 || state != AL_PLAYING;
}

double AVAudioPlayer::secondsUntilBufferFree(const CDMusicStreamer::Lock& lock) const {
    // Opening, it is fed once the open thread wakes the feeder.
    if (m_status != Status::Open || m_state != State::Playing) return -1;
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

AVAudioPlayer::ChunkDecode AVAudioPlayer::takeChunkToDecode(const CDMusicStreamer::Lock& lock) {
    ChunkDecode chunk;
    if (!wantsChunk(lock)) return chunk;
    chunk.m_decoding = m_decoding;
    chunk.m_length = std::exchange(m_decoding->length, -1);
    chunk.m_request = m_request;
    chunk.m_from = m_awaitsFirstChunk ? m_stoppedPosition : -1;
    chunk.m_loops = m_loops;
    return chunk;
}

void AVAudioPlayer::ChunkDecode::decode() {
    CDMusicDecoder& decoder = *m_decoding->decoder;
    if (m_length >= 0) decoder.setLength(m_length);
    const bool sought = m_from < 0 || decoder.seek(m_from);
    m_startFrame = decoder.position();
    m_frames = sought ? decoder.decodeChunk(m_loops, m_decoding->chunk.data()) : 0;
    m_endFrame = decoder.position();
}

void AVAudioPlayer::ChunkDecode::deliver(CDMusicStreamer::Lock& lock) {
    AVAudioPlayer* player = m_decoding->player;
    // Gone, or asked since to stop or to start elsewhere: the decoder is sought afresh for that.
    if (!player || player->m_request != m_request) return;
    const QueuedBuffer chunk{0, m_startFrame, m_frames, m_endFrame};
    if (m_from >= 0) {
        player->queueFirstChunk(lock, chunk);
    } else {
        player->queueNextChunk(lock, chunk);
    }
}

void AVAudioPlayer::queueFirstChunk(const CDMusicStreamer::Lock& lock, const QueuedBuffer& chunk) {
    m_awaitsFirstChunk = false;
    if (!queueChunk(lock, chunk)) return;
    if (m_queued == 0) {
        // Nothing left from there: a sound asked to play ends as at its end, and the next play
        // starts over.
        const bool ends = m_state == State::Playing;
        becomeStopped(lock);
        m_finished = ends;
        return;
    }
    if (m_state == State::Playing) startSource(lock);
}

void AVAudioPlayer::queueNextChunk(const CDMusicStreamer::Lock& lock, const QueuedBuffer& chunk) {
    if (m_free.empty() || m_queueAtEnd) return;
    // A source that ran dry while this chunk was decoded would play its queue again from the top.
    takeBackPlayed(lock);
    const int queued = m_queued;
    if (!queueChunk(lock, chunk)) return;
    if (m_state != State::Playing || m_queued == queued) return;
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetError();
    if (state == AL_PLAYING) return;
    // Ran dry since the look above: everything before this chunk was heard.
    if (stoppedWhilePlaying(state)) takeBack(lock, m_queued - 1);
    startSource(lock);
}

void AVAudioPlayer::notifyFinished() {
    if (m_delegate) m_delegate->audioPlayerDidFinishPlaying(this, true);
}

}  // namespace tarra
