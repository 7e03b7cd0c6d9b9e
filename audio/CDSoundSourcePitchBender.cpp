/*
 * Bends a sound source's pitch: the modifier reads and writes the source's pitch, and its stop
 * hook stops that source's playback.
 */
#include "CDSoundSourcePitchBender.h"

namespace tarra {

void CDSoundSourcePitchBender::_setTargetProperty(float value) {
    static_cast<CDSoundSource*>(target)->setPitch(value);
}

float CDSoundSourcePitchBender::_getTargetProperty() { return static_cast<CDSoundSource*>(target)->pitch(); }

void CDSoundSourcePitchBender::_stopTarget() { static_cast<CDSoundSource*>(target)->stop(); }

}  // namespace tarra
