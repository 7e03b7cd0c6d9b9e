/*
 * Stores a sound file with its pitch, pan and gain, and copies carry all four values. Running the
 * action plays the stored file once through the shared audio engine. Each time update is called
 * the effect plays again, so the same instance can trigger the sound on every run.
 */
#include "CCBReader/CCBSoundEffect.h"

#include "SimpleAudioEngine.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

CCBSoundEffect* CCBSoundEffect::actionWithSoundFile(const std::string& file, float pitch, float pan,
                                                    float gain) {
    return ccAutoreleaseIfInitialised(new CCBSoundEffect(), [&](CCBSoundEffect* action) {
        return action->initWithSoundFile(file, pitch, pan, gain);
    });
}

bool CCBSoundEffect::initWithSoundFile(const std::string& file, float pitch, float pan, float gain) {
    mSoundFile = file;
    mPitch = pitch;
    mPan = pan;
    mGain = gain;
    return true;
}

CCObject* CCBSoundEffect::copyWithZone(CCZone* pZone) {
    auto* copy = ccCopyWithBase<CCBSoundEffect, CCActionInstant>(this, pZone);
    copy->initWithSoundFile(mSoundFile, mPitch, mPan, mGain);
    return copy;
}

void CCBSoundEffect::update(float) {
    // Only the file name is passed, so a null or empty name still reaches the engine.
    TarraAudio::SimpleAudioEngine::sharedEngine()->playEffect(mSoundFile.c_str());
}

}  // namespace tarra::extension
