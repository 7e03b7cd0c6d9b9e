/*
 * A sequence owns its callback and sound channels. Each setter retains the new channel before
 * releasing the old one, so setting the channel already held keeps it alive.
 */
#include "CCBReader/CCBSequence.h"

namespace tarra::extension {

CCBSequence::~CCBSequence() {
    CC_SAFE_RELEASE(mCallbackChannel);
    CC_SAFE_RELEASE(mSoundChannel);
}

void CCBSequence::setCallbackChannel(CCBSequenceProperty* channel) {
    CC_SAFE_RETAIN(channel);
    CC_SAFE_RELEASE(mCallbackChannel);
    mCallbackChannel = channel;
}

void CCBSequence::setSoundChannel(CCBSequenceProperty* channel) {
    CC_SAFE_RETAIN(channel);
    CC_SAFE_RELEASE(mSoundChannel);
    mSoundChannel = channel;
}

}  // namespace tarra::extension
