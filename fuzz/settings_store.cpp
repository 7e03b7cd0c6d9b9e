// The settings store's loader from untrusted bytes: the input is the store's file, and after a
// "%%legacy%%" line the legacy "UserDefault.xml" that reading a key migrates. Every key the seeds
// use is read through the typed getters, and a float and a double read are stored back; then
// every getter must answer the same after a save and a new load, the saved file must hold the
// same entries (all of them, not only the keys read) after another load and save, and a third
// save must write the same bytes. Everything lives in a private directory (tmpfs when there is
// one), never in the user's configuration.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/CCUserDefault.h"
#include "platform/ccPlist.h"
#include "platform/linux/CCFileUtilsLinux.h"

using tarra::CCUserDefault;

namespace {

const char* const kKeys[] = {"unlockedLevels", "name", "sound", "volume", "best", "a", "k"};

struct Home {
    std::string root;
    std::string config;
    std::string cache;

    Home() {
        std::string pattern =
            std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/tarra_fuzz_settings_XXXXXX";
        if (!mkdtemp(&pattern[0])) std::abort();
        root = pattern;
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        tarra::CCFileUtilsLinux::setApplicationName("FuzzSettings");
        config = root + "/config/FuzzSettings";
        cache = root + "/cache/FuzzSettings";
    }
    ~Home() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Empties both directories (moved-aside files included) and writes the given files.
    void reset(const std::string& settings, const std::string* legacy) const {
        std::error_code ignored;
        std::filesystem::remove_all(config, ignored);
        std::filesystem::remove_all(cache, ignored);
        std::filesystem::create_directories(config, ignored);
        std::filesystem::create_directories(cache, ignored);
        write(config + "/settings.plist", settings);
        if (legacy) write(cache + "/UserDefault.xml", *legacy);
    }

    static void write(const std::string& path, const std::string& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

CCUserDefault* reload() {
    CCUserDefault::purgeSharedUserDefault();
    return CCUserDefault::sharedUserDefault();
}

// A number as its bits, NaN as itself whatever its payload.
template <typename T>
std::string bitsOf(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(value));
    return std::to_string(bits);
}

// What every getter answers for every key.
std::vector<std::string> answers(CCUserDefault* ud) {
    std::vector<std::string> values;
    for (const char* key : kKeys) {
        values.push_back(ud->getStringForKey(key, "(none)") + " " + std::to_string(ud->getBoolForKey(key)) +
                         " " + std::to_string(ud->getIntegerForKey(key)) + " " +
                         bitsOf(ud->getFloatForKey(key)) + " " + bitsOf(ud->getDoubleForKey(key)));
    }
    return values;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The entries of the store's saved file, which it reads whole, but the one the target sets itself.
std::vector<std::string> savedEntries(const std::string& path) {
    const std::string bytes = readBytes(path);
    tarra::ccPlistValue root;
    size_t leftOut = 0;
    if (!tarra::ccPlistReadDictionaryEntries(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             bytes.size(), root, path.c_str(), &leftOut) ||
        leftOut != 0)
        __builtin_trap();
    std::vector<std::string> entries;
    for (size_t i = 0; i < root.keys.size(); ++i) {
        if (root.keys[i] == "fuzzCheck") continue;
        entries.push_back(root.keys[i] + '\0' + std::to_string(root.values[i].kind) + '\0' +
                          root.values[i].text);
    }
    return entries;
}

// Flushes the store. A setter the store refuses makes flush answer false, and the values set here
// are numbers, refused only at the size limit: false when the file is that large (the input checks
// nothing more), a trap otherwise.
bool flushed(CCUserDefault* ud, const std::string& file) {
    if (ud->flush()) return true;
    if (readBytes(file).size() + 256 <= CCUserDefault::kMaxSettingsFileSize) __builtin_trap();
    CCUserDefault::purgeSharedUserDefault();
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Home home;
    const std::string input(reinterpret_cast<const char*>(data), size);
    static const std::string kSeparator = "%%legacy%%\n";
    const size_t split = input.find(kSeparator);
    const std::string legacy = split == std::string::npos ? "" : input.substr(split + kSeparator.size());
    home.reset(input.substr(0, split), split == std::string::npos ? nullptr : &legacy);

    CCUserDefault* ud = reload();
    (void)ud->getIntegerForKey("unlockedLevels");
    (void)ud->getBoolForKey("sound");
    ud->setFloatForKey("volume", ud->getFloatForKey("volume"));
    ud->setDoubleForKey("best", ud->getDoubleForKey("best"));
    // A legacy value reads as the store reads its text from its first read on: the getters are
    // compared from here on.
    // What the first load gives must come back unchanged after a save and a new load, and after
    // another save of a changed store; each save is forced by a change of its own key.
    const std::vector<std::string> loaded = answers(ud);
    ud->setIntegerForKey("fuzzCheck", 1);
    const std::string file = home.config + "/settings.plist";
    if (!flushed(ud, file)) return 0;
    const std::vector<std::string> saved = savedEntries(file);
    if (answers(ud = reload()) != loaded) __builtin_trap();
    ud->setIntegerForKey("fuzzCheck", 12345);
    if (!flushed(ud, file)) return 0;
    if (savedEntries(file) != saved) __builtin_trap();
    const std::string bytes = readBytes(file);
    ud = reload();
    if (ud->getIntegerForKey("fuzzCheck") != 12345) __builtin_trap();
    if (answers(ud) != loaded) __builtin_trap();
    ud->setIntegerForKey("fuzzCheck", 12345);
    if (!flushed(ud, file)) return 0;
    if (readBytes(file) != bytes) __builtin_trap();
    CCUserDefault::purgeSharedUserDefault();
    return 0;
}
