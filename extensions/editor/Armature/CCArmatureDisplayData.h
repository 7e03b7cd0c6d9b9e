// A display showing another armature as a child.
#pragma once

#include <string>

#include "editor/Armature/CCDisplayData.h"

namespace tarra {
namespace extension {

class CCArmatureDisplayData : public CCDisplayData {
public:
    CCArmatureDisplayData() { displayType = CS_DISPLAY_ARMATURE; }
    static CCArmatureDisplayData* create();

    void copy(const CCArmatureDisplayData* other);

    std::string displayName;

private:
    using CCObject::copy;
};

}  // namespace extension
}  // namespace tarra
