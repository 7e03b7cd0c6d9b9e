/*
 * Maps the property modifier's hooks onto a long audio source: the driven property is its volume,
 * and stopping pauses it, so the target must be a CDLongAudioSource.
 */
#include "CDLongAudioSourceFader.h"

namespace tarra {

void CDLongAudioSourceFader::_setTargetProperty(float value) {
    static_cast<CDLongAudioSource*>(target)->setVolume(value);
}

float CDLongAudioSourceFader::_getTargetProperty() {
    return static_cast<CDLongAudioSource*>(target)->volume();
}

void CDLongAudioSourceFader::_stopTarget() { static_cast<CDLongAudioSource*>(target)->pause(); }

}  // namespace tarra
