// Adds an armature's sprite sheets to the shared sprite-frame cache.
#pragma once

namespace tarra {
namespace extension {

class CCSpriteFrameLoader {
public:
    static CCSpriteFrameLoader* shared();
    static void purge();

    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath);
};

}  // namespace extension
}  // namespace tarra
