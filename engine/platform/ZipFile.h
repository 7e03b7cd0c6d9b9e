// Reader of the entries of a zip archive whose names start with a prefix filter.
#pragma once

#include <string>

namespace tarra {

class ZipFilePrivate;

class ZipFile {
public:
    // Largest entry read; larger entries fail rather than allocate what a header claims.
    static constexpr unsigned long long kMaxEntrySize = 256ull * 1024ull * 1024ull;

    ZipFile(const std::string& zipFile, const std::string& filter = std::string());
    virtual ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // Rebuilds the list of entries whose names begin with filter; false when no archive is open.
    bool setFilter(const std::string& filter);
    bool fileExists(const std::string& fileName) const;
    // A new[] buffer with the whole entry, or null (out size 0) when it is not listed or cannot be
    // read completely.
    unsigned char* getFileData(const std::string& fileName, unsigned long* pSize);

    // Reads the archive's current entry (already located) of the given uncompressed size, checking
    // the size cap and that exactly that many bytes arrive. `archive` is minizip's unzFile.
    static unsigned char* readCurrentEntry(void* archive, unsigned long long size,
                                           unsigned long long* outSize, const char* archiveName,
                                           const char* entryName);

private:
    ZipFilePrivate* m_data;
};

}  // namespace tarra
