/*
 * Resolves resource names to full paths and reads files for the engine's loaders. A name first
 * goes through the lookup dictionary (getNewFilename). It is then tried under each search path
 * and, within each path, under each resolution directory; the first existing file wins and is
 * cached under the requested name. The cache lasts until the search paths, the resolution order or
 * the lookup dictionary are replaced. The shared instance is a lazily built Linux subclass that
 * supplies the existence test, and ccReadWholeFile does the reading for getFileData and for
 * callers that already hold a full path.
 */
#include "platform/CCFileUtils.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <typeinfo>

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "platform/ZipFile.h"
#include "platform/linux/CCFileUtilsLinux.h"

namespace tarra {

namespace {
// Only stored by setPopupNotify and reported by isPopupNotify; nothing else here reads it.
bool gPopupNotify = true;
}  // namespace

CCFileUtils* CCFileUtils::s_sharedFileUtils = nullptr;

// Builds the subclass once and runs init, so the search path list holds the default root before
// first use; after purgeFileUtils the next call builds a fresh instance.
CCFileUtils* CCFileUtils::sharedFileUtils() {
    if (!s_sharedFileUtils) {
        s_sharedFileUtils = new CCFileUtilsLinux();
        s_sharedFileUtils->init();
    }
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils() { CC_SAFE_DELETE(s_sharedFileUtils); }

CCFileUtils::CCFileUtils() : m_pFilenameLookupDict(nullptr) {}

CCFileUtils::~CCFileUtils() { CC_SAFE_RELEASE(m_pFilenameLookupDict); }

long CCFileUtils::getClassTypeInfo() {
    // Hashed once on the first call; later calls return the same id.
    static const long id = ccHashTypeName(typeid(CCFileUtils).name());
    return id;
}

bool CCFileUtils::init() {
    // One search path (the default root) and one empty resolution directory, so a lookup tries
    // only the default root followed by the name's own directory.
    m_searchPathArray.assign(1, m_strDefaultResRootPath);
    m_searchResolutionsOrderArray.assign(1, "");
    return true;
}

void CCFileUtils::purgeCachedEntries() {
    // Both are cleared together because the map's keys are views into the list's strings; clearing
    // only the list would leave the map with dangling keys.
    m_fullPathCache.clear();
    m_fullPathCacheKeys.clear();
}

unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* pszMode,
                                        unsigned long long* pSize) {
    // The size is zeroed first so every failure path reports 0.
    if (pSize) *pSize = 0;
    // The mode only has to be non-null; the file is always read whole as bytes.
    if (!pszFileName || !pszMode) return nullptr;
    return ccReadWholeFile(fullPathForFilename(pszFileName).c_str(), pSize);
}

unsigned char* CCFileUtils::getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName,
                                               unsigned long long* pSize) {
    if (pSize) *pSize = 0;
    if (!pszZipFilePath || !pszFileName || !*pszZipFilePath) return nullptr;
    unzFile zip = unzOpen(pszZipFilePath);
    if (!zip) {
        CCLog("cannot open zip %s: not a readable archive", pszZipFilePath);
        return nullptr;
    }
    unsigned char* buffer = nullptr;
    unz_file_info info;
    char name[260];
    unsigned long long size = 0;
    // The argument 1 makes the entry name match case-sensitively; the name buffer is filled only
    // because the info call asks for one.
    if (unzLocateFile(zip, pszFileName, 1) == UNZ_OK &&
        unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK) {
        buffer = ZipFile::readCurrentEntry(zip, info.uncompressed_size, &size, pszZipFilePath, pszFileName);
    }
    unzClose(zip);
    // The size is reported only together with a buffer, so it stays 0 on failure.
    if (buffer && pSize) *pSize = size;
    return buffer;
}

std::string CCFileUtils::fullPathForFilename(const char* pszFileName) {
    if (!pszFileName) return std::string();
    // Absolute paths skip both the cache and the search.
    if (isAbsolutePath(pszFileName)) return pszFileName;

    // A view of the argument is enough for the lookup, so a cache hit allocates no key string.
    auto cached = m_fullPathCache.find(std::string_view(pszFileName));
    if (cached != m_fullPathCache.end()) return cached->second;

    // Example: search paths {"/res/"}, resolutions {"hd/", ""}, name "ui/btn.png" with no lookup
    // entry; this tries "/res/ui/hd/btn.png", then "/res/ui/btn.png".
    const std::string newName = getNewFilename(pszFileName);
    for (const std::string& searchPath : m_searchPathArray) {
        for (const std::string& resolution : m_searchResolutionsOrderArray) {
            std::string fullPath = getPathForFilename(newName, resolution, searchPath);
            if (!fullPath.empty()) {
                // The key string goes into the list first, whose nodes never move, and the map
                // keys on a view of it; the key is the requested name, not the replaced one.
                m_fullPathCacheKeys.emplace_front(pszFileName);
                m_fullPathCache.emplace(m_fullPathCacheKeys.front(), fullPath);
                return fullPath;
            }
        }
    }
    // A miss is not cached, so a file that appears later is found on the next call.
    return pszFileName;
}

std::string CCFileUtils::getNewFilename(const char* pszFileName) {
    if (m_pFilenameLookupDict) {
        // Only a non-empty string value replaces the name; a missing key or any other value keeps
        // the name as given.
        auto* replacement = dynamic_cast<CCString*>(m_pFilenameLookupDict->objectForKey(pszFileName));
        if (replacement && replacement->length() != 0) return replacement->getCString();
    }
    return pszFileName;
}

std::string CCFileUtils::getPathForFilename(const std::string& filename,
                                            const std::string& resolutionDirectory,
                                            const std::string& searchPath) {
    std::string directory;
    std::string file = filename;
    // The resolution directory goes between the name's own directory and its file part, so
    // "ui/btn.png" with "hd/" is looked for in "ui/hd/".
    size_t slash = filename.find_last_of('/');
    if (slash != std::string::npos) {
        directory = filename.substr(0, slash + 1);
        file = filename.substr(slash + 1);
    }
    return getFullPathForDirectoryAndFilename(searchPath + directory + resolutionDirectory, file);
}

std::string CCFileUtils::getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                            const std::string& strFilename) {
    std::string path = strDirectory + strFilename;
    // An empty result means not found, which the loop in fullPathForFilename treats as a miss.
    return isFileExist(path) ? path : std::string();
}

void CCFileUtils::loadFilenameLookupDictionaryFromFile(const char* filename) {
    const std::string fullPath = fullPathForFilename(filename);
    // This is empty only for a null or empty name, since a name found nowhere comes back
    // unchanged.
    if (fullPath.empty()) return;
    // The base class returns null here, so only a subclass that reads property lists gets past
    // this check.
    CCDictionary* dict = createCCDictionaryWithContentsOfFile(fullPath);
    if (!dict) return;
    auto* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    if (metadata) {
        auto* version = dynamic_cast<CCString*>(metadata->objectForKey("version"));
        // Only version 1 is accepted; a missing "filenames" entry, or one that is not a
        // dictionary, installs null and so clears the lookup.
        if (version && version->intValue() == 1) {
            setFilenameLookupDictionary(dynamic_cast<CCDictionary*>(dict->objectForKey("filenames")));
        } else {
            CCLog("filename lookup %s: missing or unsupported version, ignored", fullPath.c_str());
        }
    } else {
        CCLog("filename lookup %s: no metadata, ignored", fullPath.c_str());
    }
    // Releases the dictionary this method owns; the "filenames" dictionary survives through the
    // retain in setFilenameLookupDictionary.
    dict->release();
}

void CCFileUtils::setFilenameLookupDictionary(CCDictionary* pFilenameLookupDict) {
    // Cached paths were found with the old replacements, so they are dropped.
    purgeCachedEntries();
    // Retaining before releasing keeps the dictionary alive when the same one is set again.
    CC_SAFE_RETAIN(pFilenameLookupDict);
    CC_SAFE_RELEASE(m_pFilenameLookupDict);
    m_pFilenameLookupDict = pFilenameLookupDict;
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* pszFilename, const char* pszRelativeFile) {
    std::string relative = pszRelativeFile ? pszRelativeFile : "";
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the prefix is empty;
    // "a/b/c.plist" with "x.png" gives "a/b/x.png".
    std::string path = relative.substr(0, relative.find_last_of('/') + 1) + getNewFilename(pszFilename);
    return CCString::create(path)->getCString();
}

std::string CCFileUtils::withDefaultRootAndSlash(const char* path) const {
    std::string result = path ? path : "";
    // Example with root "/res/": "ui" becomes "/res/ui/" and "/abs" becomes "/abs/"; if both the
    // path and the root are empty, the result stays empty and gets no slash.
    if (!isAbsolutePathText(result)) result = m_strDefaultResRootPath + result;
    if (!result.empty() && result.back() != '/') result += '/';
    return result;
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder) {
    purgeCachedEntries();
    m_searchResolutionsOrderArray.clear();
    bool hasEmpty = false;
    // Each entry is copied so that a slash can be appended; "hd" becomes "hd/", and an empty entry
    // is kept as it is.
    for (std::string order : searchResolutionsOrder) {
        if (order.empty()) {
            hasEmpty = true;
        } else if (order.back() != '/') {
            order += '/';
        }
        m_searchResolutionsOrderArray.push_back(order);
    }
    // The empty directory is added last when absent, so a name with no resolution variant is still
    // found; {"hd"} becomes {"hd/", ""}.
    if (!hasEmpty) m_searchResolutionsOrderArray.push_back("");
}

void CCFileUtils::addSearchResolutionsOrder(const char* order) {
    m_searchResolutionsOrderArray.push_back(order);
}

const std::vector<std::string>& CCFileUtils::getSearchResolutionsOrder() {
    return m_searchResolutionsOrderArray;
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    purgeCachedEntries();
    m_searchPathArray.clear();
    bool hasDefaultRoot = false;
    for (const std::string& path : searchPaths) {
        std::string entry = withDefaultRootAndSlash(path.c_str());
        // An entry counts as the default root only when its normalized form equals the stored root
        // exactly.
        if (entry == m_strDefaultResRootPath) hasDefaultRoot = true;
        m_searchPathArray.push_back(entry);
    }
    // When no entry matched, the default root is appended, so it is searched after the given
    // paths.
    if (!hasDefaultRoot) m_searchPathArray.push_back(m_strDefaultResRootPath);
}

void CCFileUtils::addSearchPath(const char* path) {
    m_searchPathArray.push_back(withDefaultRootAndSlash(path));
}

void CCFileUtils::removeSearchPath(const char* path) {
    // The path is normalized the same way as when it was added, so "ui" removes a "/res/ui/"
    // entry; only the first match is erased.
    const std::string entry = withDefaultRootAndSlash(path);
    auto it = std::find(m_searchPathArray.begin(), m_searchPathArray.end(), entry);
    if (it != m_searchPathArray.end()) m_searchPathArray.erase(it);
}

const std::vector<std::string>& CCFileUtils::getSearchPaths() { return m_searchPathArray; }

bool CCFileUtils::isAbsolutePath(const std::string& strPath) { return isAbsolutePathText(strPath); }

// Only a leading '/' marks a path as absolute.
bool CCFileUtils::isAbsolutePathText(const std::string& path) { return !path.empty() && path[0] == '/'; }

void CCFileUtils::setPopupNotify(bool bNotify) { gPopupNotify = bNotify; }

bool CCFileUtils::isPopupNotify() { return gPopupNotify; }

CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string& /*filename*/) {
    return nullptr;
}

bool CCFileUtils::writeToFile(CCDictionary* /*dict*/, const std::string& /*fullPath*/) { return false; }

CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string& /*filename*/) { return nullptr; }

unsigned char* ccReadWholeFile(const char* path, unsigned long long* pSize) {
    if (pSize) *pSize = 0;
    if (!path) return nullptr;
    // Non-blocking so that a FIFO cannot hang the open; only regular files are read.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    // fstat on the open descriptor checks the same file that will be read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        CCLog("cannot read %s: not a regular file", path);
        ::close(fd);
        return nullptr;
    }
    // st_size is read once, and at most that many bytes are read even if the file grows.
    const unsigned long long size = static_cast<unsigned long long>(info.st_size);
    if (size > CCFileUtils::kMaxFileSize) {
        CCLog("cannot read %s: %llu bytes is more than the %llu-byte limit", path, size,
              CCFileUtils::kMaxFileSize);
        ::close(fd);
        errno = EFBIG;
        return nullptr;
    }
    // At least one byte is allocated so that an empty file still yields a non-null buffer to
    // delete[], with size 0.
    auto* buffer = new (std::nothrow) unsigned char[size ? size : 1];
    if (!buffer) {
        CCLog("cannot read %s: out of memory for %llu bytes", path, size);
        ::close(fd);
        errno = ENOMEM;
        return nullptr;
    }
    unsigned long long done = 0;
    while (done < size) {
        // Each read asks for the remainder, so a short read just continues the loop.
        ssize_t n = ::read(fd, buffer + done, static_cast<size_t>(size - done));
        // An interrupted read is retried rather than treated as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            CCLog("cannot read %s: %s", path, std::strerror(errno));
            delete[] buffer;
            ::close(fd);
            return nullptr;
        }
        if (n == 0) break;  // the file shrank meanwhile
        done += static_cast<unsigned long long>(n);
    }
    ::close(fd);
    // The bytes actually read, which is fewer than st_size when the file shrank.
    if (pSize) *pSize = done;
    return buffer;
}

bool ccFileExistsAtPath(const char* path) {
    struct stat info;
    // The S_IFMT test accepts any file type, so this holds for every path stat succeeds on.
    return path && ::stat(path, &info) == 0 && (info.st_mode & S_IFMT) != 0;
}

std::string ccFullPathWithRetinaFallback(const char* pszFileName) {
    std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(pszFileName);
    if (!ccFileExistsAtPath(path.c_str()) && path.find("@2x") == std::string::npos) {
        size_t dot = path.find_last_of('.');
        if (dot != std::string::npos) path.insert(dot, "@2x");
    }
    return path;
}

}  // namespace tarra
