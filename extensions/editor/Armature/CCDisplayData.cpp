/*
 * Factory and name helper for the base display record.
 */
#include "editor/Armature/CCDisplayData.h"

namespace tarra {
namespace extension {

CCDisplayData* CCDisplayData::create() {
    CCDisplayData* data = new CCDisplayData();
    data->autorelease();
    return data;
}

// For example "arm.png" gives "arm" and "a.b.png" gives "a.b", while a name with no dot comes back
// unchanged.
std::string CCDisplayData::textureNameFromDisplayName(const std::string& displayName) {
    const size_t dot = displayName.find_last_of('.');
    return dot == std::string::npos ? displayName : displayName.substr(0, dot);
}

}  // namespace extension
}  // namespace tarra
