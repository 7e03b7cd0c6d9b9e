// Drives its inner action's amplitude from full down to 0 over its duration.
#pragma once

#include "effects/ccAmplitudeAction.h"

namespace tarra {

class CCDeccelAmplitude : public ccAmplitudeAction<CCDeccelAmplitude> {
public:
    // The amplitude at progress t before the rate is applied.
    static float curve(float t);
};

}  // namespace tarra
