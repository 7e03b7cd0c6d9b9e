/*
 * Maps the property modifier's hooks onto a sound engine: the driven property is its master gain,
 * and stopping stops every sound it plays.
 */
#include "CDSoundEngineFader.h"

namespace tarra {

void CDSoundEngineFader::_setTargetProperty(float value) {
    static_cast<CDSoundEngine*>(target)->setMasterGain(value);
}

float CDSoundEngineFader::_getTargetProperty() { return static_cast<CDSoundEngine*>(target)->masterGain(); }

void CDSoundEngineFader::_stopTarget() { static_cast<CDSoundEngine*>(target)->stopAllSounds(); }

}  // namespace tarra
