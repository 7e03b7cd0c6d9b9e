// One source of the sound engine, locked for its owner's use and attached to one buffer, with its
// own pitch, pan, gain, looping and transport. It keeps the engine alive and unlocks its source
// when it goes.
#pragma once

#include <AL/al.h>

#include "CDAudioInterruptProtocol.h"
#include "CDAudioTransportProtocol.h"
#include "base/CCObject.h"

namespace tarra {

class CDSoundEngine;

class CDSoundSource : public CCObject, public CDAudioTransportProtocol, public CDAudioInterruptProtocol {
public:
    CDSoundSource(ALuint sourceId, int sourceIndex, CDSoundEngine* engine);
    ~CDSoundSource() override;
    CDSoundSource(const CDSoundSource&) = delete;
    CDSoundSource& operator=(const CDSoundSource&) = delete;

    float pitch();
    void setPitch(float pitchValue);
    float gain();
    void setGain(float gainValue);
    float pan();
    void setPan(float panValue);
    bool looping();
    void setLooping(bool loopingValue);
    bool isPlaying();
    int soundId() const { return _soundId; }
    // Attaches the buffer of the sound id; the id stays when that fails.
    void setSoundId(int newSoundId);
    float durationInSeconds();
    int lastError() const { return lastError_; }
    ALuint sourceId() const { return _sourceId; }

    bool play() override;
    bool pause() override;
    bool stop() override;
    bool rewind() override;

    bool mute() override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;

private:
    friend class CDSoundEngine;

    bool checked();

    int lastError_ = AL_NO_ERROR;
    ALuint _sourceId;
    int _sourceIndex;
    CDSoundEngine* _engine;
    int _soundId = -1;
    float _preMuteGain = 1.0f;
    bool enabled_ = true;
    bool mute_ = false;
};

}  // namespace tarra
