// Drives its inner action's amplitude up to full at the half of its duration and back to 0.
#pragma once

#include "effects/ccAmplitudeAction.h"

namespace tarra {

class CCAccelDeccelAmplitude : public ccAmplitudeAction<CCAccelDeccelAmplitude> {
public:
    // The amplitude at progress t before the rate is applied.
    static float curve(float t);
};

}  // namespace tarra
