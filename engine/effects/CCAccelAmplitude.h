// Drives its inner action's amplitude from 0 up to full over its duration.
#pragma once

#include "effects/ccAmplitudeAction.h"

namespace tarra {

class CCAccelAmplitude : public ccAmplitudeAction<CCAccelAmplitude> {
public:
    // The amplitude at progress t before the rate is applied.
    static float curve(float t);
};

}  // namespace tarra
