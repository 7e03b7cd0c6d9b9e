// Mute and enable for a group of members (sound sources, long audio sources, engines or other
// groups): the group's own flags are passed on to every member, also to one that joins later.
#pragma once

#include <vector>

#include "CDAudioInterruptProtocol.h"
#include "base/CCObject.h"

namespace tarra {

class CDAudioInterruptTargetGroup : public CCObject, public CDAudioInterruptProtocol {
public:
    CDAudioInterruptTargetGroup() { children_.reserve(32); }

    // The member is not retained: it must stay alive, or be removed, while it is in the group.
    void addAudioInterruptTarget(CDAudioInterruptProtocol* interruptibleTarget);
    void removeAudioInterruptTarget(CDAudioInterruptProtocol* interruptibleTarget);

    bool mute() override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;

private:
    bool mute_ = false;
    bool enabled_ = true;
    std::vector<CDAudioInterruptProtocol*> children_;
};

}  // namespace tarra
