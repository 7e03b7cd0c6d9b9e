// A property modifier driving a sound source's pan.
#pragma once

#include "CDPropertyModifier.h"
#include "CDSoundSource.h"

namespace tarra {

// The base holds the target as a CCObject, and each hook casts it back to CDSoundSource.
class CDSoundSourcePanner : public CDPropertyModifier {
public:
    CDSoundSourcePanner(CDSoundSource* target, int interpolationType, float startVal, float endVal)
        : CDPropertyModifier(static_cast<CCObject*>(target), interpolationType, startVal, endVal) {}

protected:
    // Each value is written as the source's x position, which is its pan.
    void _setTargetProperty(float value) override;
    float _getTargetProperty() override;
    void _stopTarget() override;
};

}  // namespace tarra
