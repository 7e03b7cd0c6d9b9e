/*
 * Factory and copy for particle display records.
 */
#include "editor/Armature/CCParticleDisplayData.h"

namespace tarra {
namespace extension {

CCParticleDisplayData* CCParticleDisplayData::create() {
    CCParticleDisplayData* data = new CCParticleDisplayData();
    data->autorelease();
    return data;
}

// Copies only the plist path and the display type; other is dereferenced directly.
void CCParticleDisplayData::copy(const CCParticleDisplayData* other) {
    plist = other->plist;
    displayType = other->displayType;
}

}  // namespace extension
}  // namespace tarra
