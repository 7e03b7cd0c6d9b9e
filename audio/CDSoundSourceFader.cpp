/*
 * Fades a sound source: the modifier's values become the source's gain, and stopping the target
 * stops the source.
 */
#include "CDSoundSourceFader.h"

namespace tarra {

void CDSoundSourceFader::_setTargetProperty(float value) {
    static_cast<CDSoundSource*>(target)->setGain(value);
}

float CDSoundSourceFader::_getTargetProperty() { return static_cast<CDSoundSource*>(target)->gain(); }

void CDSoundSourceFader::_stopTarget() { static_cast<CDSoundSource*>(target)->stop(); }

}  // namespace tarra
