// The settings store's loader from untrusted bytes: the input is the store's file, and after a
// "%%legacy%%" line the legacy "UserDefault.xml" that reading a key migrates. Every key the seeds
// use is read through the typed getters; then what the loader kept must survive a save and a new
// load unchanged. Everything lives in a private directory (tmpfs when there is one), never in the
// user's configuration.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CCUserDefault.h"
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

std::vector<std::string> readAsStrings(CCUserDefault* ud) {
    std::vector<std::string> values;
    for (const char* key : kKeys) values.push_back(ud->getStringForKey(key, "(none)"));
    return values;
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
    (void)ud->getFloatForKey("volume");
    (void)ud->getDoubleForKey("best");
    // What the first load gives must come back unchanged after a save and a new load, and after
    // another save of a changed store.
    const std::vector<std::string> loaded = readAsStrings(ud);
    if (!ud->flush()) __builtin_trap();
    if (readAsStrings(reload()) != loaded) __builtin_trap();
    CCUserDefault::sharedUserDefault()->setIntegerForKey("fuzzCheck", 12345);
    if (!CCUserDefault::sharedUserDefault()->flush()) __builtin_trap();
    ud = reload();
    if (ud->getIntegerForKey("fuzzCheck") != 12345) __builtin_trap();
    if (readAsStrings(ud) != loaded) __builtin_trap();
    CCUserDefault::purgeSharedUserDefault();
    return 0;
}
