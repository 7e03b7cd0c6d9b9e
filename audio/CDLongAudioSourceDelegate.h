// Told when a long audio source finishes playing or loads another file; both are optional.
#pragma once

namespace tarra {

class CDLongAudioSource;

class CDLongAudioSourceDelegate {
public:
    virtual ~CDLongAudioSourceDelegate() = default;
    virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource* audioSource) { (void)audioSource; }
    virtual void cdAudioSourceFileDidChange(CDLongAudioSource* audioSource) { (void)audioSource; }
};

}  // namespace tarra
