// Instant action of sound keyframes: plays an effect once through the audio facade. Pitch, pan and
// gain are kept but the facade's one-argument call does not take them.
#pragma once

#include <string>

#include "actions/CCActionInstant.h"

namespace tarra::extension {

class CCBSoundEffect : public CCActionInstant {
public:
    static CCBSoundEffect* actionWithSoundFile(const std::string& file, float pitch, float pan, float gain);
    static CCBSoundEffect* create(const std::string& file, float pitch, float pan, float gain) {
        return actionWithSoundFile(file, pitch, pan, gain);
    }
    bool initWithSoundFile(const std::string& file, float pitch, float pan, float gain);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

    const std::string& getSoundFile() const { return mSoundFile; }

private:
    std::string mSoundFile;
    float mPitch = 1.0f;
    float mPan = 0.0f;
    float mGain = 1.0f;
};

}  // namespace tarra::extension
