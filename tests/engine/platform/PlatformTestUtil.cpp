/*
 * Implements the platform tests' file helpers and in-memory compression. readFile returns a file's
 * whole contents, empty when it cannot be opened, and fileExists asks stat. Both compressors share
 * one deflate call that differs only in its window bits: 15 gives a zlib stream and 15 + 16 a gzip
 * wrapper.
 */
#include "PlatformTestUtil.h"

#include <sys/stat.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

namespace tarra_test {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

namespace {
std::vector<unsigned char> deflateWith(const std::string& data, int windowBits) {
    z_stream s{};
    deflateInit2(&s, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized from deflateBound, so a single Z_FINISH call is expected to finish the
    // stream.
    std::vector<unsigned char> out(deflateBound(&s, data.size()) + 32);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}
}  // namespace

std::vector<unsigned char> zlibCompress(const std::string& data) { return deflateWith(data, 15); }
std::vector<unsigned char> gzipCompress(const std::string& data) { return deflateWith(data, 15 + 16); }

}  // namespace tarra_test
