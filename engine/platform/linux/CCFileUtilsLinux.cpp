/*
 * Finds, tests and converts files for the engine on Linux. Paths not starting with '/' are
 * resolved under m_resourceRoot, which is fixed at construction from getResourceRoot, and a file
 * exists when stat succeeds. Property lists go both ways through ccPlistValue trees. readPlist
 * parses a file into a tree, and toObject turns that tree into new CCDictionary, CCArray and
 * CCString objects. fromObject turns engine objects back into a tree for ccPlistWriteXML. The
 * application name is either set once or taken from the executable, and is kept in one
 * process-wide string shared by every instance.
 */
#include "platform/linux/CCFileUtilsLinux.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "platform/ccPlist.h"
#include "platform/linux/ccPlatformPaths.h"

namespace tarra {

namespace {

// Empty until setApplicationName is called; getApplicationName then falls back to the executable's
// file name.
std::string gApplicationName;

// Resolves the /proc/self/exe link and gives an empty string when it cannot be read. readlink
// writes no terminating NUL, so the string is built from the returned length.
std::string executablePath() {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return std::string();
    return std::string(buffer, static_cast<size_t>(n));
}

// Declared ahead because toDictionary and toArray recurse through it.
CCObject* toObject(const ccPlistValue& value);

// Keys and values are paired by position, so value.keys must be at least as long as value.values.
CCDictionary* toDictionary(const ccPlistValue& value) {
    auto* dict = new CCDictionary();
    for (size_t i = 0; i < value.values.size(); ++i) {
        CCObject* object = toObject(value.values[i]);
        dict->setObject(object, value.keys[i]);
        // toObject's count of 1 is given up once the dictionary holds the object.
        object->release();
    }
    return dict;
}

CCArray* toArray(const ccPlistValue& value) {
    auto* array = new CCArray(static_cast<unsigned int>(value.values.size()));
    for (const ccPlistValue& element : value.values) {
        CCObject* object = toObject(element);
        array->addObject(object);
        object->release();
    }
    return array;
}

// A new object (count 1): containers converted recursively, every scalar as its text.
CCObject* toObject(const ccPlistValue& value) {
    switch (value.kind) {
        case ccPlistValue::kDictionary:
            return toDictionary(value);
        case ccPlistValue::kArray:
            return toArray(value);
        default:
            return new CCString(value.text);
    }
}

// Declared ahead for the mutual recursion with fromDictionary. depth counts container levels, with
// the top dictionary at 0.
bool fromObject(CCObject* object, ccPlistValue& out, int depth);

void fromDictionary(CCDictionary* dict, ccPlistValue& out, int depth) {
    out.kind = ccPlistValue::kDictionary;
    // Only string keys can be carried by a property list. A dictionary with any other key type is
    // written as an empty dictionary.
    if (dict->m_eDictType != CCDictionary::kCCDictStr) return;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(dict, element) {
        const char* key = element->getStrKey();
        // Text that is not UTF-8 is left out like any value a property list cannot hold: written
        // as it is, it would make the whole file unreadable.
        if (!ccPlistIsValidUTF8(key, std::strlen(key))) continue;
        ccPlistValue value;
        // A value that cannot be written drops its key as well, so keys and values stay paired.
        if (!fromObject(element->getObject(), value, depth + 1)) continue;
        out.keys.emplace_back(key);
        out.values.push_back(std::move(value));
    }
}

// Only dictionaries, strings and arrays are written; other values are left out.
bool fromObject(CCObject* object, ccPlistValue& out, int depth) {
    // Bounds the recursion for deeply nested or cyclic containers. A value reached at depth
    // kCCPlistMaxDepth or more is refused, and its parent leaves it out.
    if (depth >= kCCPlistMaxDepth) return false;
    if (auto* dict = dynamic_cast<CCDictionary*>(object)) {
        fromDictionary(dict, out, depth);
        return true;
    }
    if (auto* string = dynamic_cast<CCString*>(object)) {
        // A string that is not valid UTF-8 is refused and dropped by its parent, like any other
        // value that cannot be written.
        if (!ccPlistIsValidUTF8(string->getCString(), string->length())) return false;
        out.kind = ccPlistValue::kString;
        out.text = string->getCString();
        return true;
    }
    if (auto* array = dynamic_cast<CCArray*>(object)) {
        out.kind = ccPlistValue::kArray;
        for (unsigned int i = 0; i < array->count(); ++i) {
            ccPlistValue value;
            // Elements that cannot be written are skipped, so the elements after them move down an
            // index.
            if (fromObject(array->objectAtIndex(i), value, depth + 1)) out.values.push_back(std::move(value));
        }
        return true;
    }
    return false;
}

// Reads and parses the property list at the looked-up path; false (logged) when it cannot.
bool readPlist(const std::string& filename, ccPlistValue& out) {
    CCFileUtils* utils = CCFileUtils::sharedFileUtils();
    const std::string path = utils->fullPathForFilename(filename.c_str());
    unsigned long long size = 0;
    std::unique_ptr<unsigned char[]> data(utils->getFileData(path.c_str(), "rb", &size));
    if (!data) {
        CCLog("cannot read plist %s: no such file", path.c_str());
        return false;
    }
    return ccPlistParse(data.get(), static_cast<size_t>(size), out, path.c_str());
}

}  // namespace

// The root is computed once here, so a later change of TARRA_RESOURCE_ROOT does not move an
// existing instance.
CCFileUtilsLinux::CCFileUtilsLinux() : m_resourceRoot(getResourceRoot()) {}

void CCFileUtilsLinux::setApplicationName(const std::string& name) { gApplicationName = name; }

std::string CCFileUtilsLinux::getApplicationName() {
    if (!gApplicationName.empty()) return gApplicationName;
    const std::string exe = executablePath();
    // With no '/' in the path, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is kept. An unreadable executable path gives an empty name and the "tarra" default.
    const std::string name = exe.substr(exe.find_last_of('/') + 1);
    return name.empty() ? std::string("tarra") : name;
}

std::string CCFileUtilsLinux::getResourceRoot() {
    std::string root;
    const char* env = std::getenv("TARRA_RESOURCE_ROOT");
    if (env && *env) {
        root = env;
    } else {
        const std::string exe = executablePath();
        // Example: /opt/game/bin/game gives /opt/game/bin/Resources. With no executable path the
        // substring is empty and the root becomes the relative "Resources".
        root = exe.substr(0, exe.find_last_of('/') + 1) + "Resources";
    }
    // root is never empty at this point: the environment value is non-empty, and the other branch
    // always ends with "Resources".
    if (root.back() != '/') root += '/';
    return root;
}

std::string CCFileUtilsLinux::getWritablePath() {
    const std::string dir = ccXdgDirectory("XDG_CACHE_HOME", "/.cache") + "/" + getApplicationName();
    // A failure to create the directory is only logged, and the path is returned all the same.
    if (!ccMakeDirectories(dir)) CCLog("cannot create the caches directory %s", dir.c_str());
    return dir + "/";
}

bool CCFileUtilsLinux::isFileExist(const std::string& strFilePath) {
    if (strFilePath.empty()) return false;
    struct stat info;
    if (strFilePath[0] == '/') return ::stat(strFilePath.c_str(), &info) == 0;
    // Relative paths name resources; a bare name without any directory is not looked up.
    if (strFilePath.find('/') == std::string::npos) return false;
    // Example: "sprites/a.png" is tested as m_resourceRoot + "sprites/a.png".
    return ::stat((m_resourceRoot + strFilePath).c_str(), &info) == 0;
}

bool CCFileUtilsLinux::isAbsolutePath(const std::string& strPath) {
    return !strPath.empty() && strPath[0] == '/';
}

std::string CCFileUtilsLinux::getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                                 const std::string& strFilename) {
    struct stat info;
    // The pieces are joined with no separator added, so a non-empty directory is expected to end
    // with '/'. An empty directory puts the file straight under the root.
    std::string path =
        (strDirectory.empty() || strDirectory[0] != '/') ? m_resourceRoot + strDirectory : strDirectory;
    path += strFilename;
    // Gives an empty string when nothing exists at the joined path.
    return ::stat(path.c_str(), &info) == 0 ? path : std::string();
}

CCDictionary* CCFileUtilsLinux::createCCDictionaryWithContentsOfFile(const std::string& filename) {
    ccPlistValue root;
    // Returned containers come from new with a count of 1 owned by the caller. On any failure an
    // empty container is made instead, so callers never get null.
    if (readPlist(filename, root)) {
        if (root.kind == ccPlistValue::kDictionary) return toDictionary(root);
        CCLog("plist %s: top level is not a dictionary", filename.c_str());
    }
    return new CCDictionary();
}

CCArray* CCFileUtilsLinux::createCCArrayWithContentsOfFile(const std::string& filename) {
    ccPlistValue root;
    if (readPlist(filename, root)) {
        if (root.kind == ccPlistValue::kArray) return toArray(root);
        CCLog("plist %s: top level is not an array", filename.c_str());
    }
    return new CCArray();
}

bool CCFileUtilsLinux::writeToFile(CCDictionary* dict, const std::string& fullPath) {
    if (!dict) return false;
    ccPlistValue root;
    // Depth 0 is the top dictionary itself, so its contents start at depth 1.
    fromDictionary(dict, root, 0);
    const std::string text = ccPlistWriteXML(root);
    return ccWriteFileAtomically(fullPath, text.data(), text.size());
}

}  // namespace tarra
