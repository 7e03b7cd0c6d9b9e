// File lookup (search paths x resolution directories, a filename lookup dictionary and a cache of
// full paths) and whole-file reading for every loader of the engine.
#pragma once

#include <forward_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/TypeInfo.h"

namespace tarra {

class CCArray;
class CCDictionary;

class CCFileUtils : public TypeInfo {
public:
    // Whole files larger than this are refused rather than read into memory.
    static constexpr unsigned long long kMaxFileSize = 1024ull * 1024ull * 1024ull;

    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    ~CCFileUtils() override;
    CCFileUtils(const CCFileUtils&) = delete;
    CCFileUtils& operator=(const CCFileUtils&) = delete;

    long getClassTypeInfo() override;

    virtual void purgeCachedEntries();
    // The whole file found by fullPathForFilename, in a new[] buffer the caller delete[]s; null
    // (size 0) when it cannot be opened, is not a regular file, is too large or memory runs out.
    virtual unsigned char* getFileData(const char* pszFileName, const char* pszMode,
                                       unsigned long long* pSize);
    // One whole entry of a zip archive, or null (size 0).
    virtual unsigned char* getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName,
                                              unsigned long long* pSize);
    // Absolute names come back unchanged; found names are cached under the requested name; a
    // name found nowhere comes back unchanged and is not cached.
    virtual std::string fullPathForFilename(const char* pszFileName);
    virtual void loadFilenameLookupDictionaryFromFile(const char* filename);
    virtual void setFilenameLookupDictionary(CCDictionary* pFilenameLookupDict);
    // Directory of the related file followed by the looked-up name; no search.
    virtual const char* fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile);
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual void addSearchPath(const char* path);
    virtual void removeSearchPath(const char* path);
    virtual const std::vector<std::string>& getSearchPaths();
    virtual std::string getWritablePath() = 0;
    virtual bool isFileExist(const std::string& strFilePath) = 0;
    virtual bool isAbsolutePath(const std::string& strPath);
    virtual void setPopupNotify(bool bNotify);
    virtual bool isPopupNotify();

    virtual bool init();
    virtual std::string getNewFilename(const char* pszFileName);
    virtual std::string getPathForFilename(const std::string& filename,
                                           const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                           const std::string& strFilename);
    // A new dictionary (count 1, owned by the caller) read from a property list; the base class
    // cannot read property lists and returns null.
    virtual CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename);
    virtual bool writeToFile(CCDictionary* dict, const std::string& fullPath);
    virtual CCArray* createCCArrayWithContentsOfFile(const std::string& filename);

protected:
    CCFileUtils();
    // A search path as stored: the default root before a relative path, and a trailing "/".
    std::string withDefaultRootAndSlash(const char* path) const;
    static bool isAbsolutePathText(const std::string& path);

    CCDictionary* m_pFilenameLookupDict;
    std::vector<std::string> m_searchResolutionsOrderArray;
    std::vector<std::string> m_searchPathArray;
    std::string m_strDefaultResRootPath;
    // Keyed by views into m_fullPathCacheKeys, so a lookup builds no string.
    std::unordered_map<std::string_view, std::string> m_fullPathCache;
    std::forward_list<std::string> m_fullPathCacheKeys;

    static CCFileUtils* s_sharedFileUtils;
};

// The whole regular file at path, read without any lookup (safe off the main thread), in a new[]
// buffer the caller delete[]s; null (size 0) for a missing, non-regular or too large file, with
// errno telling why when the file could not be opened, was too large or failed to read.
unsigned char* ccReadWholeFile(const char* path, unsigned long long* pSize);

// Whether stat succeeds on the path (any kind of file, directories included).
bool ccFileExistsAtPath(const char* path);

// How an image file name is resolved before it is read: the full path from the lookup, or, when
// nothing exists there and the path holds no "@2x", the path with "@2x" inserted before its last
// "." (possibly inside a directory name). The retried path is not tested.
std::string ccFullPathWithRetinaFallback(const char* pszFileName);

}  // namespace tarra
