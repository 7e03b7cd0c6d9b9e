/*
 * Maps an audio path to one below the resource root when a file exists there, checking the disk
 * anew on each call.
 */
#include "CDUtilities.h"

#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

namespace tarra {

std::string CDUtilities::fullPathFromRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    const std::string inRoot = CCFileUtilsLinux::getResourceRoot() + path;
    return ccFileExistsAtPath(inRoot.c_str()) ? inRoot : path;
}

}  // namespace tarra
