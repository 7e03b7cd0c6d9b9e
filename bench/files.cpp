// File and data-format throughput: sprite-sheet property lists, inflate, base64, cached lookups and
// the settings store.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/CCDictionary.h"
#include "platform/CCFileUtils.h"
#include "platform/CCUserDefault.h"
#include "platform/ZipUtils.h"
#include "platform/base64.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace tarra;

namespace {

// A scratch resource root shared by the benchmarks of this program, removed when it ends. The path
// is never destroyed, so that it outlives the handler that removes it.
const std::string& scratch() {
    // Built on the first call from any benchmark, once, by static initialisation. mkdtemp replaces
    // the six X's in the writable buffer and creates the folder, so each run gets a folder of its
    // own.
    static const std::string* const dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarra-bench-XXXXXX").string();
        const auto* made = new std::string(mkdtemp(&pattern[0]));
        // Points the resource root at the folder before any benchmark writes into it; the 1
        // overwrites any value already set in the environment.
        setenv("TARRA_RESOURCE_ROOT", made->c_str(), 1);
        // The handler calls scratch() again; the static is already set by then, so that call only
        // returns the path.
        std::atexit([] { std::filesystem::remove_all(scratch()); });
        return made;
    }();
    return *dir;
}

void writeFile(const std::string& path, const std::string& data) {
    // Parent folders are made first, so callers can pass nested paths such as Images/hd/...; "wb"
    // truncates any earlier content.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

std::string spriteSheet(int frames) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
        "version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (int i = 0; i < frames; ++i) {
        // Frames sit on a grid of 32 columns of 64-point cells: frame 33 gets x 64 and y 64.
        const int x = (i % 32) * 64, y = (i / 32) * 64;
        s += "\t\t<key>frame_" + std::to_string(i) + ".png</key>\n\t\t<dict>\n";
        s += "\t\t\t<key>frame</key>\n\t\t\t<string>{{" + std::to_string(x) + "," + std::to_string(y) +
             "},{62,60}}</string>\n";
        s += "\t\t\t<key>offset</key>\n\t\t\t<string>{1,-2}</string>\n";
        // Every third frame, starting with frame 0, is marked rotated.
        s += "\t\t\t<key>rotated</key>\n\t\t\t<" + std::string(i % 3 ? "false" : "true") + "/>\n";
        s += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{2,0},{62,60}}</string>\n";
        s += "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{64,64}</string>\n\t\t</dict>\n";
    }
    // The top dictionary ends up with two keys, frames and metadata, which is what
    // BM_PlistSpriteSheet500 checks with count() == 2.
    s += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
         "\t\t<key>textureFileName</key>\n\t\t<string>sheet.png</string>\n\t</dict>\n</dict>\n</plist>\n";
    return s;
}

// A tile layer: 4-byte little-endian tile ids with runs, like a level's ground.
std::string tileLayer(size_t bytes) {
    std::string s(bytes, '\0');
    unsigned state = 12345;
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        state = state * 1103515245u + 12345u;
        // Of every 97 tiles, the first 60 are empty (id 0) and the rest take 1 plus the state's
        // top four bits, giving 1 to 16. Tile 100 is at 3 in its run, so it is 0; tile 160 is at
        // 63, so it is nonzero.
        const unsigned gid = (i / 4) % 97 < 60 ? 0 : 1 + (state >> 28);
        // Only the low byte is written; ids stay below 256, so the other three bytes of each
        // little-endian id remain zero.
        s[i] = char(gid);
    }
    return s;
}

void BM_PlistSpriteSheet500(benchmark::State& state) {
    const std::string path = scratch() + "/sheet.plist";
    writeFile(path, spriteSheet(500));
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    for (auto _ : state) {
        CCDictionary* dict = fu->createCCDictionaryWithContentsOfFile(path);
        benchmark::DoNotOptimize(dict);
        if (dict->count() != 2) state.SkipWithError("sheet did not parse");
        dict->release();
    }
    state.SetLabel("target < 5 ms");
}
BENCHMARK(BM_PlistSpriteSheet500)->Unit(benchmark::kMillisecond);

void BM_InflateTileLayer(benchmark::State& state) {
    const std::string raw = tileLayer(size_t(state.range(0)));
    // compressBound is the worst-case size; compress2 at level 9 writes the real size back into
    // bound, and resize trims the buffer to it.
    uLongf bound = compressBound(raw.size());
    std::vector<unsigned char> z(bound);
    compress2(z.data(), &bound, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    z.resize(bound);
    for (auto _ : state) {
        unsigned char* out = nullptr;
        // The exact output size is passed as the hint, and a result of any other length counts as
        // a failure. out is allocated by the call and freed here with delete[].
        int n = ZipUtils::ccInflateMemoryWithHint(z.data(), unsigned(z.size()), &out, unsigned(raw.size()));
        benchmark::DoNotOptimize(out);
        if (n != int(raw.size())) state.SkipWithError("inflate failed");
        delete[] out;
    }
    // Throughput counts inflated output bytes: 4 MiB per iteration for the 4 << 20 argument.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(raw.size()));
    state.SetLabel("output; target >= 200 MB/s");
}
BENCHMARK(BM_InflateTileLayer)->Arg(4 << 20);

void BM_Base64Decode(benchmark::State& state) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(size_t(state.range(0)), 'A');
    unsigned seed = 7;
    for (char& c : text) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 21 of the state pick one of the 64 symbols. The length, 4 << 20, is a
        // multiple of 4, so the text needs no padding.
        c = alphabet[(seed >> 16) & 63];
    }
    for (auto _ : state) {
        unsigned char* out = nullptr;
        int n =
            ccBase64Decode(reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size()), &out);
        benchmark::DoNotOptimize(out);
        if (n <= 0) state.SkipWithError("decode failed");
        delete[] out;
    }
    // Here throughput counts input characters, unlike the inflate benchmark.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.SetLabel("input; target >= 400 MB/s");
}
BENCHMARK(BM_Base64Decode)->Arg(4 << 20);

void BM_CachedFullPathLookup(benchmark::State& state) {
    writeFile(scratch() + "/Images/hd/hero-sprite-sheet.png", "x");
    CCFileUtils* fu = CCFileUtils::sharedFileUtils();
    // With two search paths and one resolution folder, a name could be looked for in several
    // places, and the timed hit must come from Images/hd.
    fu->setSearchPaths({"Fonts", "Images"});
    fu->setSearchResolutionsOrder({"hd"});
    // A realistic cache: a few hundred resolved names.
    for (int i = 0; i < 300; ++i) {
        const std::string file = "frame" + std::to_string(i) + ".png";
        writeFile(scratch() + "/Images/" + file, "x");
        // Resolves 300 names that exist on disk, so the timed lookup runs with that many names
        // already resolved.
        fu->fullPathForFilename(file.c_str());
    }
    const char* name = "hero-sprite-sheet.png";
    // Checked once before timing; a name resolved anywhere else marks the run as failed.
    if (fu->fullPathForFilename(name).find("Images/hd/") == std::string::npos)
        state.SkipWithError("not found");
    for (auto _ : state) {
        std::string path = fu->fullPathForFilename(name);
        benchmark::DoNotOptimize(path.data());
    }
    state.SetLabel("target < 100 ns");
}
BENCHMARK(BM_CachedFullPathLookup);

// The settings store in the scratch folder, holding nothing to start with.
CCUserDefault* freshSettings() {
    // The store's config and cache folders go under the scratch folder instead of the user's home.
    setenv("XDG_CONFIG_HOME", (scratch() + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (scratch() + "/cache").c_str(), 1);
    CCFileUtilsLinux::setApplicationName("BenchSettings");
    // The old store is dropped before its folder is removed, and a new one is made afterwards, so
    // it starts with no keys.
    CCUserDefault::purgeSharedUserDefault();
    std::filesystem::remove_all(scratch() + "/config");
    return CCUserDefault::sharedUserDefault();
}

// Setters of 10,000 keys, each counted against the size limit of the store's file.
void BM_SettingsSet10000(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int i = 0; i < 10000; ++i) keys.push_back("key" + std::to_string(i));
    for (auto _ : state) {
        // Timing is paused around making and dropping the store, so only the 10,000 setters are
        // measured; the keys are built once, outside the loop.
        state.PauseTiming();
        CCUserDefault* settings = freshSettings();
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) settings->setIntegerForKey(keys[i].c_str(), i);
        state.PauseTiming();
        CCUserDefault::purgeSharedUserDefault();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsSet10000)->Unit(benchmark::kMillisecond);

// A start with a store of 10,000 keys: the file read and checked, and one key read.
void BM_SettingsLoad10000(benchmark::State& state) {
    CCUserDefault* settings = freshSettings();
    for (int i = 0; i < 10000; ++i) settings->setStringForKey(("key" + std::to_string(i)).c_str(), "value");
    // Written to disk once, so every iteration reads the same file.
    settings->flush();
    for (auto _ : state) {
        // Dropping the shared store makes sharedUserDefault read the file again, so each iteration
        // is one load plus one key read.
        CCUserDefault::purgeSharedUserDefault();
        benchmark::DoNotOptimize(CCUserDefault::sharedUserDefault()->getIntegerForKey("key5000"));
    }
    CCUserDefault::purgeSharedUserDefault();
}
BENCHMARK(BM_SettingsLoad10000)->Unit(benchmark::kMillisecond);

}  // namespace
