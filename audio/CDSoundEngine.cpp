/*
 * Plays short sounds through the engine's own OpenAL device and context. init makes up to
 * kCDMaxSources sources, a table of buffers indexed by sound id, and one source group holding all
 * sources. Each play copies a buffer name from the table under _mutexBufferLoad, picks a free
 * source of the group round robin, binds and starts it, and records the attached buffer so
 * unloading can later detach it. The table is filled and grown under the same mutex, from the main
 * thread or from worker threads started by loadBuffersAsynchronously, whose completions a
 * scheduled callback posts on the main thread. Most methods return early when init found no usable
 * device.
 */
#include "CDSoundEngine.h"

#include <algorithm>
#include <cstdlib>

#include "CDAsynchBufferLoader.h"
#include "CDBufferLoadRequest.h"
#include "CDSoundSource.h"
#include "CDUtilities.h"
#include "base/CCArray.h"
#include "base/CCInteger.h"
#include "director/CCNotificationCenter.h"
#include "linux/CDOpenALDevice.h"
#include "linux/CDSoundFileReader.h"

namespace tarra {

namespace {

// The table starts with 64 buffer slots and grows in steps of 16, rounded up to reach the
// requested sound id.
constexpr int kInitialBufferTotal = 64;
constexpr int kBufferIncrement = 16;

// Shared by every engine and read only when an engine opens its device, so a change affects
// engines initialised afterwards.
float s_mixerSampleRate = 0.0f;
bool s_mixerSampleRateSet = false;

// The Mac-only mixer-rate extension: looked up once, skipped when absent (always, on openal-soft,
// where the rate goes to the context attributes instead).
using MixerOutputRateProc = ALvoid (*)(const ALdouble);
MixerOutputRateProc mixerOutputRateProc() {
    static const auto fn =
        reinterpret_cast<MixerOutputRateProc>(alcGetProcAddress(nullptr, "alcMacOSXMixerOutputRate"));
    return fn;
}

}  // namespace

void CDSoundEngine::setMixerSampleRate(float sampleRate) {
    s_mixerSampleRate = sampleRate;
    s_mixerSampleRateSet = true;
}

CDSoundEngine::CDSoundEngine()
    : m_fileLog(std::make_unique<CDSoundFileLog>()),
      m_deliveries(this, schedule_selector(CDSoundEngine::deliverAsynchLoadCompletions)) {}

// The buffer table is sized before _initOpenAL because that call generates one OpenAL name per
// existing slot, here slots 0 to 63.
bool CDSoundEngine::init() {
    asynchLoadProgress_ = 0.0f;
    _buffers.assign(kInitialBufferTotal, BufferInfo{});
    if (!_initOpenAL()) {
        functioning_ = false;
        // Still true: the engine exists but stays non-functioning, so plays are refused and loads
        // fail.
        return true;
    }
    // A single group spanning every generated source until defineSourceGroups replaces it.
    const int sizes[] = {sourceTotal_};
    _setUpSourceGroups(sizes, 1);
    functioning_ = true;
    // Reads the listener gain while mute_ is still false, so the real gain is captured.
    _preMuteGain = masterGain();
    mute_ = false;
    enabled_ = true;
    _testGetGain();
    return true;
}

CDSoundEngine::~CDSoundEngine() {
    // Workers are joined first so none writes the buffer table or OpenAL state while it is torn
    // down.
    joinLoaders();
    if (functioning_) {
        stopAllSounds();
        _freeSourceGroups();
        for (int i = 0; i < sourceTotal_; ++i) {
            // Each buffer is detached before its source is deleted, and buffers are deleted after
            // all sources.
            alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
            alDeleteSources(1, &_sources[i].sourceId);
            lastErrorCode_ = alGetError();
        }
        for (BufferInfo& info : _buffers) {
            if (info.bufferId != 0) alDeleteBuffers(1, &info.bufferId);
        }
        alGetError();
    }
    _buffers.clear();
    // Our own context and device, whether or not another context is current by now.
    if (context) {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) cdCloseDevice(device);
}

bool CDSoundEngine::_initOpenAL() {
    context = nullptr;
    // The rate defaults to 44100 Hz and is passed to the context as an integer.
    if (!s_mixerSampleRateSet) setMixerSampleRate(44100.0f);
    if (MixerOutputRateProc setRate = mixerOutputRateProc())
        setRate(static_cast<ALdouble>(s_mixerSampleRate));
    device = cdOpenDevice();
    if (!device) return false;
    context = cdCreateContext(device, static_cast<int>(s_mixerSampleRate));
    if (!context) {
        // Without a context there are neither buffers nor sources: run as if there were no device.
        cdCloseDevice(device);
        device = nullptr;
        return false;
    }
    alcMakeContextCurrent(context);
    // Covers the whole current table, indexes 0 to size - 1, inclusive.
    _generateBuffers(0, static_cast<int>(_buffers.size()) - 1);
    _generateSources();
    // Clears any error left by generation so later checks see only their own calls.
    alGetError();
    return true;
}

void CDSoundEngine::_generateBuffers(int startIndex, int endIndex) {
    alGetError();
    for (int i = startIndex; i <= endIndex; ++i) {
        alGenBuffers(1, &_buffers[i].bufferId);
        _buffers[i].bufferData = nullptr;
        // A slot whose name could not be generated is marked failed (2) rather than empty (0).
        _buffers[i].bufferState = alGetError() != AL_NO_ERROR ? 2 : 0;
    }
}

void CDSoundEngine::_generateSources() {
    sourceTotal_ = 0;
    alGetError();
    // Sources are made one at a time until the first failure, so sourceTotal_ ends as the count of
    // consecutive working sources, from 0 to kCDMaxSources.
    while (sourceTotal_ < kCDMaxSources) {
        SourceInfo& info = _sources[sourceTotal_];
        alGenSources(1, &info.sourceId);
        if (alGetError() != AL_NO_ERROR) {
            info.usable = false;
            break;
        }
        alSourcei(info.sourceId, AL_BUFFER, 0);
        // A source that cannot take the null buffer is deleted and not counted.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &info.sourceId);
            alGetError();
            break;
        }
        info.usable = true;
        ++sourceTotal_;
    }
    // Slots past the last working source are marked unusable so none is mistaken for a live
    // source.
    for (int i = sourceTotal_; i < kCDMaxSources; ++i) _sources[i].usable = false;
}

// Probes whether reading a source's gain returns what was written: 0 then 0.7 is set, and
// getGainWorks_ is true only if exactly 0.7 comes back; the gain is then restored to 1.
void CDSoundEngine::_testGetGain() {
    if (sourceTotal_ == 0) return;
    const ALuint source = _sources[0].sourceId;
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcef(source, AL_GAIN, 0.7f);
    ALfloat value = 0.0f;
    alGetSourcef(source, AL_GAIN, &value);
    getGainWorks_ = value == 0.7f;
    alSourcef(source, AL_GAIN, 1.0f);
    alGetError();
}

bool CDSoundEngine::_setUpSourceGroups(const int* definitions, int total) {
    if (total < 0) return false;
    // Negative totals are refused; zero gives no groups, so every play then finds no source.
    _sourceGroups.assign(static_cast<size_t>(total), SourceGroup{});
    int s = 0;
    for (int i = 0; i < total; ++i) {
        // Members beyond the generated sources are cut off, so none refers to a missing source.
        const int size = std::max(0, std::min(definitions[i], sourceTotal_ - s));
        SourceGroup& group = _sourceGroups[i];
        group.totalSources = size;
        group.sourceStatuses.resize(static_cast<size_t>(size));
        // Statuses start unlocked: source index shifted left one bit, e.g. source 5 is 10, and 11
        // once locked.
        for (int j = 0; j < size; ++j) group.sourceStatuses[j] = (j + s) << 1;
        s += size;
    }
    return true;
}

void CDSoundEngine::_freeSourceGroups() { _sourceGroups.clear(); }

bool CDSoundEngine::_redefineSourceGroups(const int* definitions, int total) {
    // Sounds are stopped before the groups are cleared because the new groups start with every
    // lock bit clear.
    if (!_sourceGroups.empty()) {
        stopAllSounds();
        _freeSourceGroups();
    }
    return _setUpSourceGroups(definitions, total);
}

bool CDSoundEngine::defineSourceGroups(const int* sourceGroupDefinitions, int total) {
    return _redefineSourceGroups(sourceGroupDefinitions, total);
}

bool CDSoundEngine::defineSourceGroups(CCArray* sourceGroupDefinitions) {
    std::vector<int> sizes;
    // A null array defines zero groups.
    const unsigned int count = sourceGroupDefinitions ? sourceGroupDefinitions->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        auto* number = dynamic_cast<CCInteger*>(sourceGroupDefinitions->objectAtIndex(i));
        sizes.push_back(number ? number->getValue() : 0);
    }
    return _redefineSourceGroups(sizes.data(), static_cast<int>(sizes.size()));
}

// Returns an index into _sources, not an OpenAL name, or kCDNoSource when the group id is out of
// range, empty, or has no free source.
ALuint CDSoundEngine::_getSourceIndexForSourceGroup(int sourceGroupId) {
    if (sourceGroupId < 0 || sourceGroupId >= static_cast<int>(_sourceGroups.size())) return kCDNoSource;
    SourceGroup& group = _sourceGroups[sourceGroupId];
    if (group.totalSources == 0) return kCDNoSource;
    int found = -1;
    // The scan starts where the last successful pick left off and goes round the group at most
    // once.
    group.currentIndex = group.startIndex;
    for (;;) {
        const int status = group.sourceStatuses[group.currentIndex];
        // A locked source (low bit set) is always skipped; in a non-interruptible group a playing
        // one is skipped too.
        if ((status & 1) == 0) {
            found = status >> 1;
            bool skip = false;
            if (group.nonInterruptible) {
                ALint state = 0;
                alGetSourcei(_sources[found].sourceId, AL_SOURCE_STATE, &state);
                if (state == AL_PLAYING) {
                    found = -1;
                    skip = true;
                }
            }
            if (!skip) {
                // The next pick starts after this one. Example: a group of 4 with startIndex 2,
                // source at 2 locked and at 3 free, picks 3 and sets startIndex to 4, which wraps
                // to 0 below.
                group.startIndex = group.currentIndex + 1;
                break;
            }
        }
        group.currentIndex = (group.currentIndex + 1) % group.totalSources;
        // Back at the starting point: every member was tried, found stays -1 and startIndex is
        // unchanged.
        if (group.currentIndex == group.startIndex) break;
    }
    if (group.startIndex >= group.totalSources) group.startIndex = 0;
    return found >= 0 ? static_cast<ALuint>(found) : kCDNoSource;
}

// Caller must hold _mutexBufferLoad; only a slot in state 1 (loaded) counts as valid.
bool CDSoundEngine::validBufferLocked(int soundId) const {
    return soundId >= 0 && soundId < static_cast<int>(_buffers.size()) && _buffers[soundId].bufferState == 1;
}

void CDSoundEngine::postBadContextIfNoneCurrent() {
    if (!alcGetCurrentContext())
        CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_BadAlContext);
}

ALuint CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                                bool loop) {
    if (!enabled_ || !functioning_) return kCDSoundRefused;
    ALuint buffer = 0;
    {
        // The buffer name is copied under the lock and the lock released before the OpenAL calls,
        // so a concurrent load may replace the slot afterwards.
        std::lock_guard<std::mutex> lock(_mutexBufferLoad);
        if (!validBufferLocked(soundId)) return kCDSoundRefused;
        buffer = _buffers[soundId].bufferId;
    }
    // Per the header, an enabled group refuses to play.
    if (sourceGroupId >= 0 && sourceGroupId < static_cast<int>(_sourceGroups.size()) &&
        _sourceGroups[sourceGroupId].enabled) {
        return kCDSoundRefused;
    }
    const ALuint index = _getSourceIndexForSourceGroup(sourceGroupId);
    if (index == kCDNoSource) return kCDNoSource;
    SourceInfo& info = _sources[index];
    const ALuint source = info.sourceId;

    alGetError();
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // OpenAL allows a buffer to be attached only to a stopped or initial source, so a playing
    // source is stopped first.
    if (state == AL_PLAYING) alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    // Pan is expressed as the X coordinate of the source position.
    alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
    // Clears errors from the setup calls so only alSourcePlay decides success.
    alGetError();
    alSourcePlay(source);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ == AL_NO_ERROR) {
        // Recorded so unloadBufferLocked can find and detach every source using this buffer.
        info.attachedBufferId = buffer;
        return source;
    }
    // A failed play with no current context is reported by notification; kCDNoSource is returned
    // either way.
    postBadContextIfNoneCurrent();
    return kCDNoSource;
}

void CDSoundEngine::stopSound(ALuint sourceId) {
    if (!functioning_) return;
    alSourceStop(sourceId);
    alGetError();
}

void CDSoundEngine::pauseSound(ALuint sourceId) {
    if (!functioning_) return;
    alSourcePause(sourceId);
    alGetError();
}

void CDSoundEngine::resumeSound(ALuint sourceId) {
    if (!functioning_) return;
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    // Only paused sources restart; stopped or never-started ones stay silent.
    if (state == AL_PAUSED) alSourcePlay(sourceId);
    alGetError();
}

void CDSoundEngine::stopAllSounds() {
    for (int i = 0; i < sourceTotal_; ++i) alSourceStop(_sources[i].sourceId);
    alGetError();
}

void CDSoundEngine::pauseAllSounds() {
    for (int i = 0; i < sourceTotal_; ++i) pauseSound(_sources[i].sourceId);
    alGetError();
}

void CDSoundEngine::resumeAllSounds() {
    for (int i = 0; i < sourceTotal_; ++i) resumeSound(_sources[i].sourceId);
    alGetError();
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId) {
    if (!functioning_ || sourceGroupId < 0 || sourceGroupId >= static_cast<int>(_sourceGroups.size())) return;
    for (int status : _sourceGroups[sourceGroupId].sourceStatuses)
        alSourceStop(_sources[status >> 1].sourceId);
    alGetError();
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible) {
    if (sourceGroupId < 0 || sourceGroupId >= static_cast<int>(_sourceGroups.size())) return;
    _sourceGroups[sourceGroupId].nonInterruptible = isNonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabledValue) {
    if (sourceGroupId < 0 || sourceGroupId >= static_cast<int>(_sourceGroups.size())) return;
    _sourceGroups[sourceGroupId].enabled = enabledValue;
    if (enabledValue) stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) {
    if (sourceGroupId < 0 || sourceGroupId >= static_cast<int>(_sourceGroups.size())) return false;
    return _sourceGroups[sourceGroupId].enabled;
}

CDSoundSource* CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
    if (!functioning_) return nullptr;
    const ALuint index = _getSourceIndexForSourceGroup(sourceGroupId);
    if (index == kCDNoSource) return nullptr;
    // The source is locked right after creation so later picks from its group skip it while the
    // caller holds it.
    auto* soundSource = new CDSoundSource(_sources[index].sourceId, static_cast<int>(index), this);
    _lockSource(static_cast<int>(index), true);
    if (!_soundSourceAttachToBuffer(soundSource, soundId)) {
        soundSource->release();
        return nullptr;
    }
    // Properties are reset to neutral defaults: pitch 1, centred pan, gain 1, no looping.
    soundSource->setPitch(1.0f);
    soundSource->setPan(0.0f);
    soundSource->setGain(1.0f);
    soundSource->setLooping(false);
    return soundSource;
}

bool CDSoundEngine::_soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId) {
    ALuint buffer = 0;
    {
        std::lock_guard<std::mutex> lock(_mutexBufferLoad);
        // Any sound id inside the table is accepted, whatever its buffer state.
        if (soundId < 0 || soundId >= static_cast<int>(_buffers.size())) return false;
        buffer = _buffers[soundId].bufferId;
    }
    const ALuint source = soundSource->_sourceId;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Stopped first because OpenAL refuses to change the buffer of a playing source.
    if (state == AL_PLAYING) alSourceStop(source);
    alGetError();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) return false;
    _sources[soundSource->_sourceIndex].attachedBufferId = buffer;
    soundSource->_soundId = soundId;
    return true;
}

void CDSoundEngine::_lockSource(int sourceIndex, bool lock) {
    // Groups are built from disjoint runs of sources, so the first match is the only one; a source
    // in no group is left as is.
    for (SourceGroup& group : _sourceGroups) {
        for (int& status : group.sourceStatuses) {
            if ((status >> 1) == sourceIndex) {
                // Sets or clears the low bit, keeping the index bits.
                status = lock ? (status | 1) : (status & ~1);
                return;
            }
        }
    }
}

// Unlocks the source so its group may hand it out again.
void CDSoundEngine::_soundSourcePreRelease(CDSoundSource* soundSource) {
    _lockSource(soundSource->_sourceIndex, false);
}

bool CDSoundEngine::loadBuffer(int soundId, const char* filePath) {
    // Without a device there is nowhere to load to: spare the decoding.
    if (!functioning_) return false;
    uint32_t size = 0;
    ALenum format = 0;
    int frequency = 0;
    // A null path is treated as empty, and an empty resolved path skips decoding, so the load
    // below fails and marks the slot failed.
    const std::string fullPath = CDUtilities::fullPathFromRelativePath(filePath ? filePath : "");
    void* data = fullPath.empty()
                     ? nullptr
                     : readSoundFile(fullPath.c_str(), &size, &format, &frequency, m_fileLog.get());
    const bool loaded = loadBufferFromData(soundId, data, format, static_cast<ALsizei>(size), frequency);
    // alBufferData copies the samples into OpenAL, so the decoded data is freed here, whether or
    // not loading succeeded.
    std::free(data);
    return loaded;
}

bool CDSoundEngine::loadBufferFromData(int soundId, const void* soundData, ALenum format, ALsizei size,
                                       ALsizei freq) {
    // The whole load, including growth of the table, happens under the lock shared with plays and
    // the asynchronous loader.
    std::lock_guard<std::mutex> lock(_mutexBufferLoad);
    if (!functioning_ || soundId < 0) return false;
    const int total = static_cast<int>(_buffers.size());
    if (soundId >= total) {
        // Rounds up to whole steps of 16. Example: 64 slots and sound id 70 give ((70 - 64) / 16 +
        // 1) * 16 = 16, so 80 slots; sound id 80 gives 2 steps, so 96 slots.
        const int increment = ((soundId - total) / kBufferIncrement + 1) * kBufferIncrement;
        if (!_resizeBuffers(increment)) return false;
    }
    BufferInfo& info = _buffers[soundId];
    if (!soundData) {
        // Missing data marks the slot failed rather than leaving it empty.
        info.bufferState = 2;
        return false;
    }
    // A slot already loaded or failed is first unloaded, which detaches its sources and gives it a
    // fresh buffer name.
    if (info.bufferState != 0 && !unloadBufferLocked(soundId)) return false;
    alGetError();
    alBufferData(info.bufferId, format, soundData, size, freq);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        info.bufferState = 2;
        return false;
    }
    info.format = format;
    info.sizeInBytes = size;
    info.frequencyInHertz = freq;
    info.bufferState = 1;
    return true;
}

// Always true; slots whose names could not be generated are marked failed by _generateBuffers.
bool CDSoundEngine::_resizeBuffers(int increment) {
    const int oldTotal = static_cast<int>(_buffers.size());
    _buffers.resize(static_cast<size_t>(oldTotal + increment));
    _generateBuffers(oldTotal, oldTotal + increment - 1);
    return true;
}

bool CDSoundEngine::unloadBuffer(int soundId) {
    std::lock_guard<std::mutex> lock(_mutexBufferLoad);
    return unloadBufferLocked(soundId);
}

// Caller must hold _mutexBufferLoad.
bool CDSoundEngine::unloadBufferLocked(int soundId) {
    if (soundId < 0 || soundId >= static_cast<int>(_buffers.size()) || !functioning_) return false;
    BufferInfo& info = _buffers[soundId];
    // Every source attached to this buffer is stopped and detached first, since OpenAL will not
    // delete a buffer still in use.
    for (int i = 0; i < sourceTotal_; ++i) {
        if (_sources[i].attachedBufferId != info.bufferId) continue;
        alSourceStop(_sources[i].sourceId);
        lastErrorCode_ = alGetError();
        alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
        lastErrorCode_ = alGetError();
        if (lastErrorCode_ == AL_NO_ERROR) _sources[i].attachedBufferId = 0;
    }
    alDeleteBuffers(1, &info.bufferId);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ == AL_NO_ERROR) {
        // A new name is generated at once so the slot stays usable for the next load, back in
        // state 0.
        alGenBuffers(1, &info.bufferId);
        lastErrorCode_ = alGetError();
        if (lastErrorCode_ == AL_NO_ERROR) {
            info.bufferState = 0;
            return true;
        }
    }
    // Reached when deletion or regeneration failed; the slot is marked failed.
    info.bufferState = 2;
    return false;
}

bool CDSoundEngine::validateBufferId(int soundId) {
    std::lock_guard<std::mutex> lock(_mutexBufferLoad);
    return validBufferLocked(soundId);
}

float CDSoundEngine::bufferDurationInSeconds(int soundId) {
    std::lock_guard<std::mutex> lock(_mutexBufferLoad);
    if (!validBufferLocked(soundId)) return -1.0f;
    const BufferInfo& info = _buffers[soundId];
    // Bytes per sample frame, inverted. Example: 88200 bytes of 16-bit mono at 44100 Hz give 88200
    // / 44100 * 0.5 = 1 second; an unknown format leaves the factor 0, so the duration is 0.
    float factor = 0.0f;
    switch (info.format) {
        case AL_FORMAT_MONO8:
            factor = 1.0f;
            break;
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO8:
            factor = 0.5f;
            break;
        case AL_FORMAT_STEREO16:
            factor = 0.25f;
            break;
        default:
            break;
    }
    return static_cast<float>(info.sizeInBytes) / static_cast<float>(info.frequencyInHertz) * factor;
}

int CDSoundEngine::bufferSizeInBytes(int soundId) {
    std::lock_guard<std::mutex> lock(_mutexBufferLoad);
    return validBufferLocked(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

int CDSoundEngine::bufferFrequencyInHertz(int soundId) {
    std::lock_guard<std::mutex> lock(_mutexBufferLoad);
    return validBufferLocked(soundId) ? _buffers[soundId].frequencyInHertz : -1;
}

int CDSoundEngine::bufferTotal() {
    std::lock_guard<std::mutex> lock(_mutexBufferLoad);
    return static_cast<int>(_buffers.size());
}

ALuint CDSoundEngine::bufferIdForSound(int soundId) {
    std::lock_guard<std::mutex> lock(_mutexBufferLoad);
    return soundId >= 0 && soundId < static_cast<int>(_buffers.size()) ? _buffers[soundId].bufferId : 0;
}

ALuint CDSoundEngine::sourceIdAtIndex(int index) const {
    return index >= 0 && index < sourceTotal_ ? _sources[index].sourceId : 0;
}

ALuint CDSoundEngine::attachedBufferIdAtIndex(int index) const {
    return index >= 0 && index < sourceTotal_ ? _sources[index].attachedBufferId.load() : 0;
}

float CDSoundEngine::masterGain() {
    // While muted the listener gain is 0, so the gain to restore is reported instead.
    if (mute_) return _preMuteGain;
    ALfloat gain = 0.0f;
    // Without a device the gain reads as 0.
    if (functioning_) alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void CDSoundEngine::setMasterGain(float newGainValue) {
    if (mute_) {
        // While muted the new gain is only stored, to be applied on unmute.
        _preMuteGain = newGainValue;
    } else if (functioning_) {
        alListenerf(AL_GAIN, newGainValue);
        alGetError();
    }
}

void CDSoundEngine::setMute(bool newMuteValue) {
    if (newMuteValue == mute_) return;
    if (newMuteValue) {
        // Taken before mute_ is set, so masterGain still reads the live listener gain.
        _preMuteGain = masterGain();
        mute_ = true;
        if (functioning_) alListenerf(AL_GAIN, 0.0f);
    } else {
        // Cleared before setMasterGain so that call reaches the listener instead of only storing
        // the value.
        mute_ = false;
        setMasterGain(_preMuteGain);
    }
}

void CDSoundEngine::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    // Disabling stops every sound; enabling restarts none.
    if (!enabled_) stopAllSounds();
}

void CDSoundEngine::loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& loadRequests) {
    std::lock_guard<std::mutex> lock(_mutexEngine);
    asynchLoadProgress_ = 0.0f;
    // The schedule holds the engine until the completion has been posted on the main thread,
    // through whichever director is current by then.
    if (m_loadsStarted == m_loadsDelivered) m_deliveries.schedule();
    ++m_loadsStarted;
    // The loader is moved into the thread's lambda; the thread is joined later by
    // deliverAsynchLoadCompletions or the destructor.
    m_loaders.emplace_back([loader = CDAsynchBufferLoader(loadRequests, this)]() mutable { loader.main(); });
}

void CDSoundEngine::deliverAsynchLoadCompletions(float dt) {
    (void)dt;
    // Read once so the loop is bounded even while workers keep finishing.
    const int finished = m_loadsFinished.load();
    // One notification per finished load. Example: two loads started, one finished, posts one and
    // stays scheduled; once both finish, the second is posted, delivered equals started, and the
    // workers are joined.
    while (m_loadsDelivered < finished) {
        ++m_loadsDelivered;
        CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_AsynchLoadComplete);
    }
    if (m_loadsDelivered == m_loadsStarted) {
        joinLoaders();
        m_deliveries.unschedule();  // last: it may have been all that held the engine
    }
}

// Blocks until every worker thread returns, then drops them all.
void CDSoundEngine::joinLoaders() {
    for (std::thread& loader : m_loaders) {
        if (loader.joinable()) loader.join();
    }
    m_loaders.clear();
}

}  // namespace tarra
