// A property modifier driving a long audio source's volume (stopping means pausing).
#pragma once

#include "CDLongAudioSource.h"
#include "CDPropertyModifier.h"

namespace tarra {

class CDLongAudioSourceFader : public CDPropertyModifier {
public:
    CDLongAudioSourceFader(CDLongAudioSource* target, int interpolationType, float startVal, float endVal)
        : CDPropertyModifier(static_cast<CCObject*>(target), interpolationType, startVal, endVal) {}

protected:
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
};

}  // namespace tarra
