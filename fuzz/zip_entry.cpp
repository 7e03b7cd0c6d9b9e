// Zip archives: the input is written to a file (minizip reads files) and a few entries are read
// through both readers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/CCFileUtils.h"
#include "platform/ZipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        std::string p = "/tmp/tarra-fuzz-zip-" + std::to_string(getpid()) + ".zip";
        std::atexit([] { unlink(("/tmp/tarra-fuzz-zip-" + std::to_string(getpid()) + ".zip").c_str()); });
        return p;
    }();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    tarra::ZipFile zip(path, "");
    for (const char* name : {"a", "a.txt", "Maps/level1.tmx", "x"}) {
        unsigned long n = 0;
        std::unique_ptr<unsigned char[]> entry(zip.getFileData(name, &n));
        unsigned long long m = 0;
        std::unique_ptr<unsigned char[]> again(
            tarra::CCFileUtils::sharedFileUtils()->getFileDataFromZip(path.c_str(), name, &m));
    }
    return 0;
}
