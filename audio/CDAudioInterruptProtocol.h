// Something that can be muted and disabled as a whole: the sound engine, its sound sources, the
// long audio sources, the audio manager and groups of them.
#pragma once

namespace tarra {

class CDAudioInterruptProtocol {
public:
    virtual ~CDAudioInterruptProtocol() = default;
    virtual bool mute() = 0;
    virtual void setMute(bool muteValue) = 0;
    virtual bool enabled() = 0;
    virtual void setEnabled(bool enabledValue) = 0;
};

}  // namespace tarra
