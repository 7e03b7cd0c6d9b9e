// Path resolution of the audio classes.
#pragma once

#include <string>

namespace tarra {

class CDUtilities {
public:
    // An absolute or empty path unchanged; otherwise the path below the resource root when a file
    // is there, else the path unchanged.
    static std::string fullPathFromRelativePath(const std::string& path);
};

}  // namespace tarra
