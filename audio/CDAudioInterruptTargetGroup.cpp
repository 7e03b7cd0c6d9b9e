/*
 * Mute and enable fan out from the group: its own flags are pushed into each member as it joins. A
 * change is forwarded to every member only when the group's flag actually changes.
 */
#include "CDAudioInterruptTargetGroup.h"

#include <algorithm>

namespace tarra {

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(CDAudioInterruptProtocol* interruptibleTarget) {
    if (!interruptibleTarget) return;
    interruptibleTarget->setMute(mute_);
    interruptibleTarget->setEnabled(enabled_);
    children_.push_back(interruptibleTarget);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(CDAudioInterruptProtocol* interruptibleTarget) {
    // Every occurrence of the pointer is removed, so one added twice is fully dropped; an absent
    // pointer changes nothing.
    children_.erase(std::remove(children_.begin(), children_.end(), interruptibleTarget), children_.end());
}

void CDAudioInterruptTargetGroup::setMute(bool muteValue) {
    // Setting the group's current value does nothing, so members changed directly are not brought
    // back in line this way.
    if (muteValue == mute_) return;
    mute_ = muteValue;
    for (CDAudioInterruptProtocol* child : children_) child->setMute(muteValue);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    for (CDAudioInterruptProtocol* child : children_) child->setEnabled(enabledValue);
}

}  // namespace tarra
