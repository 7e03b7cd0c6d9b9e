// A display showing a particle system.
#pragma once

#include <string>

#include "editor/Armature/CCDisplayData.h"

namespace tarra {
namespace extension {

class CCParticleDisplayData : public CCDisplayData {
public:
    CCParticleDisplayData() { displayType = CS_DISPLAY_PARTICLE; }
    static CCParticleDisplayData* create();

    void copy(const CCParticleDisplayData* other);

    // Path of the particle system's property list.
    std::string plist;

private:
    using CCObject::copy;
};

}  // namespace extension
}  // namespace tarra
