/*
 * Rejects names from data files that are empty, absolute or hold a ".." segment, and logs the
 * reason against the data file's name.
 */
#include "sprites/ccResourceName.h"

#include <cstring>

#include "platform/CCCommon.h"

namespace tarra {

namespace {

// Splits at each '/' and matches only whole segments, so "a/../b" is true while "a..b" and "..x"
// are false.
bool hasParentSegment(const char* name) {
    for (const char* p = name; *p;) {
        const char* end = std::strchr(p, '/');
        const size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (len == 2 && p[0] == '.' && p[1] == '.') return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

}  // namespace

bool ccIsConfinedResourceName(const char* name, const char* dataFile) {
    if (!name || !*name) {
        CCLog("%s: empty file name", dataFile);
        return false;
    }
    if (name[0] == '/' || hasParentSegment(name)) {
        CCLog("%s: file name \"%s\" leaves the resource folders; ignored", dataFile, name);
        return false;
    }
    return true;
}

}  // namespace tarra
