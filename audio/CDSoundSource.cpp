/*
 * Wraps one OpenAL source for its owner: each getter or setter touches one source attribute and
 * then records alGetError through checked, so lastError reflects the latest call. Muting is kept
 * apart from OpenAL by holding the real gain in _preMuteGain while the source sits at zero.
 * Disabling stops playback and makes play refuse. Buffer attachment and duration go through the
 * engine, which the source retains for its whole life.
 */
#include "CDSoundSource.h"

#include <AL/alc.h>

#include "CDConfig.h"
#include "CDSoundEngine.h"
#include "director/CCNotificationCenter.h"

namespace tarra {

CDSoundSource::CDSoundSource(ALuint sourceId, int sourceIndex, CDSoundEngine* engine)
    : _sourceId(sourceId), _sourceIndex(sourceIndex), _engine(engine) {
    _engine->retain();
    // Seeds the pre-mute gain from what OpenAL holds, so an unmute before any setGain restores
    // that gain.
    alGetSourcef(_sourceId, AL_GAIN, &_preMuteGain);
    lastError_ = alGetError();
}

CDSoundSource::~CDSoundSource() {
    // The engine is told before it is released, while both this source and the retained engine are
    // still valid.
    _engine->_soundSourcePreRelease(this);
    _engine->release();
}

bool CDSoundSource::checked() {
    lastError_ = alGetError();
    return lastError_ == AL_NO_ERROR;
}

float CDSoundSource::pitch() {
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_PITCH, &value);
    checked();
    return value;
}

void CDSoundSource::setPitch(float pitchValue) {
    alSourcef(_sourceId, AL_PITCH, pitchValue);
    checked();
}

float CDSoundSource::gain() {
    // While muted OpenAL holds 0, so the stored gain is reported instead: set 0.8, mute, and
    // gain() still answers 0.8.
    if (mute_) return _preMuteGain;
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_GAIN, &value);
    checked();
    return value;
}

void CDSoundSource::setGain(float gainValue) {
    if (mute_) {
        // Only the stored gain changes, so the source stays silent until setMute(false) applies
        // it.
        _preMuteGain = gainValue;
        return;
    }
    alSourcef(_sourceId, AL_GAIN, gainValue);
    checked();
}

// Pan is the x of the source's position; setPan always writes y and z as 0.
float CDSoundSource::pan() {
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(_sourceId, AL_POSITION, &x, &y, &z);
    checked();
    return x;
}

void CDSoundSource::setPan(float panValue) {
    alSource3f(_sourceId, AL_POSITION, panValue, 0.0f, 0.0f);
    checked();
}

bool CDSoundSource::looping() {
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_LOOPING, &value);
    checked();
    return static_cast<int>(value) != 0;
}

void CDSoundSource::setLooping(bool loopingValue) {
    alSourcei(_sourceId, AL_LOOPING, loopingValue ? AL_TRUE : AL_FALSE);
    checked();
}

bool CDSoundSource::isPlaying() {
    ALint state = 0;
    alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    checked();
    return state == AL_PLAYING;
}

void CDSoundSource::setSoundId(int newSoundId) { _engine->_soundSourceAttachToBuffer(this, newSoundId); }

float CDSoundSource::durationInSeconds() { return _engine->bufferDurationInSeconds(_soundId); }

bool CDSoundSource::play() {
    if (!enabled_) return false;
    alSourcePlay(_sourceId);
    // A failed play with no current ALC context is posted as kCDN_BadAlContext; any other failure
    // only returns false.
    if (checked()) return true;
    if (!alcGetCurrentContext())
        CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_BadAlContext);
    return false;
}

bool CDSoundSource::pause() {
    alSourcePause(_sourceId);
    return checked();
}

bool CDSoundSource::stop() {
    alSourceStop(_sourceId);
    return checked();
}

bool CDSoundSource::rewind() {
    alSourceRewind(_sourceId);
    return checked();
}

void CDSoundSource::setMute(bool muteValue) {
    if (muteValue == mute_) return;
    if (muteValue) {
        // Saved while mute_ is still false, so gain() reads OpenAL rather than the stored value,
        // and setGain(0) reaches the source.
        _preMuteGain = gain();
        setGain(0.0f);
        mute_ = true;
    } else {
        // Cleared first, otherwise setGain would only store the value and the source would stay
        // silent.
        mute_ = false;
        setGain(_preMuteGain);
    }
}

void CDSoundSource::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    // Disabling also halts current playback, and play returns false until the source is enabled
    // again.
    if (!enabled_) stop();
}

}  // namespace tarra
