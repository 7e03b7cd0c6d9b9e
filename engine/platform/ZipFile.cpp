/*
 * Opens a zip archive through minizip and lists, once, the entries whose names begin with the
 * filter, keeping each one's position and uncompressed size. It then reads an entry on request by
 * jumping to that saved position. The constructor opens the archive and builds the list through
 * setFilter. getFileData looks the name up, seeks, and hands the located entry to
 * readCurrentEntry, which allocates the buffer and checks the bytes. ZipFilePrivate holds the
 * minizip handle and the list, and the destructor closes the handle.
 */
#include "platform/ZipFile.h"

#include <minizip/unzip.h>

#include <map>
#include <new>

#include "platform/CCCommon.h"

namespace tarra {

// What the listing keeps of an entry: minizip's position for a direct seek, and the uncompressed
// size that sizes the read buffer.
struct ZipEntryInfo {
    unz_file_pos pos;
    uLong uncompressed_size;
};

class ZipFilePrivate {
public:
    unzFile zipFile = nullptr;
    std::string path;
    std::map<std::string, ZipEntryInfo> fileList;
};

ZipFile::ZipFile(const std::string& zipFile, const std::string& filter) : m_data(new ZipFilePrivate) {
    m_data->path = zipFile;
    m_data->zipFile = unzOpen(zipFile.c_str());
    // An archive that does not open leaves the list empty, so every later lookup fails.
    if (m_data->zipFile) {
        setFilter(filter);
    } else {
        CCLog("cannot open zip %s: not a readable archive", zipFile.c_str());
    }
}

ZipFile::~ZipFile() {
    if (m_data->zipFile) unzClose(m_data->zipFile);
    delete m_data;
}

bool ZipFile::setFilter(const std::string& filter) {
    if (!m_data->zipFile) return false;
    m_data->fileList.clear();
    char name[257];
    unz_file_info info;
    // Walks the archive's entries in order; an entry whose info or position cannot be read is
    // skipped instead of ending the walk.
    for (int err = unzGoToFirstFile(m_data->zipFile); err == UNZ_OK; err = unzGoToNextFile(m_data->zipFile)) {
        if (unzGetCurrentFileInfo(m_data->zipFile, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
            continue;
        }
        // The terminator is written here so that a name filling all 256 bytes still ends inside
        // the buffer.
        name[sizeof(name) - 1] = '\0';
        unz_file_pos pos;
        if (unzGetFilePos(m_data->zipFile, &pos) != UNZ_OK) continue;
        std::string entry(name);
        // A prefix match: filter "img/" keeps "img/a.png" but not "sound/img/b.wav". When two
        // entries share a name, the map keeps the later one.
        if (filter.empty() || entry.compare(0, filter.size(), filter) == 0) {
            m_data->fileList[entry] = ZipEntryInfo{pos, info.uncompressed_size};
        }
    }
    return true;
}

bool ZipFile::fileExists(const std::string& fileName) const {
    return m_data->fileList.find(fileName) != m_data->fileList.end();
}

unsigned char* ZipFile::readCurrentEntry(void* archive, unsigned long long size, unsigned long long* outSize,
                                         const char* archiveName, const char* entryName) {
    *outSize = 0;
    unzFile zip = static_cast<unzFile>(archive);
    if (size > kMaxEntrySize) {
        CCLog("cannot read %s in zip %s: entry of %llu bytes is too large", entryName, archiveName, size);
        return nullptr;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        CCLog("cannot read %s in zip %s: cannot open the entry", entryName, archiveName);
        return nullptr;
    }
    // An empty entry still gets a 1-byte buffer, so success returns non-null with size 0.
    auto* buffer = new (std::nothrow) unsigned char[size ? size : 1];
    int read = buffer ? unzReadCurrentFile(zip, buffer, static_cast<unsigned>(size)) : -1;
    // A short read or a CRC mismatch at the end is a failure, never partial data.
    int closed = unzCloseCurrentFile(zip);
    if (read < 0 || static_cast<unsigned long long>(read) != size || closed != UNZ_OK) {
        CCLog("cannot read %s in zip %s: corrupt or truncated entry", entryName, archiveName);
        delete[] buffer;
        return nullptr;
    }
    *outSize = size;
    return buffer;
}

unsigned char* ZipFile::getFileData(const std::string& fileName, unsigned long* pSize) {
    if (pSize) *pSize = 0;
    if (!m_data->zipFile || fileName.empty()) return nullptr;
    auto it = m_data->fileList.find(fileName);
    if (it == m_data->fileList.end()) return nullptr;
    ZipEntryInfo& info = it->second;
    // Seeks straight to the position saved by setFilter instead of searching for the name.
    if (unzGoToFilePos(m_data->zipFile, &info.pos) != UNZ_OK) {
        CCLog("cannot read %s in zip %s: bad entry position", fileName.c_str(), m_data->path.c_str());
        return nullptr;
    }
    unsigned long long size = 0;
    unsigned char* data = readCurrentEntry(m_data->zipFile, info.uncompressed_size, &size,
                                           m_data->path.c_str(), fileName.c_str());
    // The narrowing loses nothing because the size is at most kMaxEntrySize, 256 MiB.
    if (data && pSize) *pSize = static_cast<unsigned long>(size);
    return data;
}

}  // namespace tarra
