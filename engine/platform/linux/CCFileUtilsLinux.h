// File lookup on Linux: resources under a root directory (<executable dir>/Resources, or
// $TARRA_RESOURCE_ROOT), existence by stat, the XDG caches directory as the writable path, and
// property lists through our own reader and writer.
#pragma once

#include <string>

#include "platform/CCFileUtils.h"

namespace tarra {

class CCFileUtilsLinux : public CCFileUtils {
public:
    CCFileUtilsLinux();

    // Name of the per-user directories (caches, settings); defaults to the executable's name.
    static void setApplicationName(const std::string& name);
    static std::string getApplicationName();
    // The resource root with a trailing "/".
    static std::string getResourceRoot();

    // $XDG_CACHE_HOME (or ~/.cache) + "/" + application name + "/", created when missing.
    std::string getWritablePath() override;
    bool isFileExist(const std::string& strFilePath) override;
    bool isAbsolutePath(const std::string& strPath) override;
    std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                   const std::string& strFilename) override;
    // Missing, unreadable or wrongly shaped files give an empty container (logged), never null.
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename) override;
    // Writes an XML property list atomically; only dictionaries, strings and arrays are written.
    bool writeToFile(CCDictionary* dict, const std::string& fullPath) override;
    CCArray* createCCArrayWithContentsOfFile(const std::string& filename) override;

private:
    std::string m_resourceRoot;
};

}  // namespace tarra
