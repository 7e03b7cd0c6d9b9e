/*
 * Pans a sound source: each value the modifier computes is written as its pan, and stopping the
 * target stops the source.
 */
#include "CDSoundSourcePanner.h"

namespace tarra {

void CDSoundSourcePanner::_setTargetProperty(float value) {
    static_cast<CDSoundSource*>(target)->setPan(value);
}

float CDSoundSourcePanner::_getTargetProperty() { return static_cast<CDSoundSource*>(target)->pan(); }

void CDSoundSourcePanner::_stopTarget() { static_cast<CDSoundSource*>(target)->stop(); }

}  // namespace tarra
