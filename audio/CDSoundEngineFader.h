// A property modifier driving the sound engine's master gain (stopping means stopping every sound).
#pragma once

#include "CDPropertyModifier.h"
#include "CDSoundEngine.h"

namespace tarra {

class CDSoundEngineFader : public CDPropertyModifier {
public:
    CDSoundEngineFader(CDSoundEngine* target, int interpolationType, float startVal, float endVal)
        : CDPropertyModifier(static_cast<CCObject*>(target), interpolationType, startVal, endVal) {}

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
};

}  // namespace tarra
