// Fixture for the settings store's tests: a private home whose config and caches folders hold the
// store's file and the legacy one, a restart as the next start of the program would make it, and
// small files in the store's formats.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BplistBuilder.h"
#include "PlatformTestUtil.h"
#include "Polling.h"
#include "platform/CCFileUtils.h"
#include "platform/CCUserDefault.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/ccPlatformPaths.h"

namespace user_default_test {

// The legacy path is fixed once per process, so every test of this program shares one home. It
// goes when the program ends, after the store's own last save; a child a test forks leaves it.
inline const std::string& home() {
    static const pid_t maker = getpid();
    static tarra_test::TempDir* dir = new tarra_test::TempDir();
    static const bool removedAtExit = std::atexit([] {
                                          if (getpid() == maker) delete dir;
                                      }) == 0;
    (void)removedAtExit;
    return dir->path();
}

// Empties the shared home, whatever a test left there: folders it made unreadable are opened
// again so that they can go.
inline void clearHome() {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(home(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
    }
    for (const auto& entry : std::filesystem::directory_iterator(home(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// Simulates the end of the program and a new start.
inline tarra::CCUserDefault* startAgain() {
    tarra::CCUserDefault::purgeSharedUserDefault();
    return tarra::CCUserDefault::sharedUserDefault();
}

// Every test starts from an empty home, and leaves it empty.
class CCUserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (home() + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home() + "/cache").c_str(), 1);
        tarra::CCFileUtilsLinux::setApplicationName("Tarravel");
        startClean();
        ud = tarra::CCUserDefault::sharedUserDefault();
    }
    void TearDown() override {
        tarra::ccSetAtomicWriteHookForTesting(nullptr);
        tarra::ccSetFileReadErrorForTesting("", 0);
        startClean();
        tarra::CCFileUtils::purgeFileUtils();
        EXPECT_TRUE(std::filesystem::is_empty(home())) << "the test left files in the shared home";
    }

    tarra::CCUserDefault* restart() { return ud = startAgain(); }

    tarra::CCUserDefault* ud = nullptr;

public:
    // Open to the helpers that run a test's table, as to its body.

    // The store forgotten and the home emptied: as a machine that never ran the game.
    static void startClean() {
        tarra::CCUserDefault::purgeSharedUserDefault();
        clearHome();
    }

    static std::string settingsPath() { return home() + "/config/Tarravel/settings.plist"; }
    static std::string legacyPath() { return home() + "/cache/Tarravel/UserDefault.xml"; }

    static std::string legacyText(const std::string& children) {
        return "<?xml version=\"1.0\"?><userDefaultRoot>" + children + "</userDefaultRoot>";
    }
    static void writeLegacy(const std::string& children) { writeFile(legacyPath(), legacyText(children)); }

    static void writeFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        ASSERT_TRUE(std::fclose(f) == 0 && written) << path;
    }
};

const std::string kPlistHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";

// The store's file holding unlockedLevels = 7, name = "hero" and one more entry.
inline std::string plistWith(const std::string& entry) {
    return kPlistHead + "<dict><key>unlockedLevels</key><integer>7</integer>" + entry +
           "<key>name</key><string>hero</string></dict></plist>\n";
}

// {"name": name, "unlockedLevels": 7} in binary form, the name's value object made by `string`.
template <typename MakeString>
std::string binaryWith(const std::string& key, MakeString string) {
    tarra_test::BplistBuilder b;
    const int k = b.ascii(key), v = string(b);
    const int levels = b.ascii("unlockedLevels"), seven = b.integer(7);
    const std::vector<unsigned char> bytes = b.build(b.dict({{k, v}, {levels, seven}}));
    return std::string(bytes.begin(), bytes.end());
}

// A binary property list integer of 16 bytes, its high and low halves given.
inline int sixteenByteInteger(tarra_test::BplistBuilder& b, uint64_t high, uint64_t low) {
    std::vector<unsigned char> bytes = {0x14};
    tarra_test::BplistBuilder::append(bytes, high, 8);
    tarra_test::BplistBuilder::append(bytes, low, 8);
    return b.raw(bytes);
}

// wrap(before + padding + after), the padding of 'x' making it exactly size bytes long.
inline std::string paddedTo(size_t size, std::string (*wrap)(const std::string&), const std::string& before,
                            const std::string& after) {
    const size_t frame = wrap(before + after).size();
    return wrap(before + std::string(size - frame, 'x') + after);
}

// Everything below a folder (links not followed): each name with its kind, mode, inode and,
// for regular files, contents; to tell that nothing there changed.
inline std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> seen;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string path = it->path().string();
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0) continue;
        std::string state = std::to_string(info.st_mode) + " " + std::to_string(info.st_ino);
        if (S_ISREG(info.st_mode)) state += " " + tarra_test::readFile(path);
        if (S_ISLNK(info.st_mode)) state += " -> " + std::filesystem::read_symlink(path).string();
        seen[path] = state;
    }
    return seen;
}

// How a child process ends once its work is done: at once, or as a program that returns from main
// (its thread-local and static objects destroyed, the store's save at exit among its handlers).
enum class ChildEnd { kAtOnce, kAsFromMain };

// Starts work in a child process whose exit status is what work returns; -1 (and the test fails)
// when none can be started.
inline pid_t startChild(const std::function<int()>& work, ChildEnd end = ChildEnd::kAtOnce) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) ADD_FAILURE() << "cannot start a child process";
    if (child != 0) return child;
    const int status = work();
    if (end == ChildEnd::kAsFromMain) std::exit(status);
    _exit(status);
}

// Waits for the child's end and gives its wait status; a child that has not ended by the deadline
// is killed and fails the test.
inline int waitForChild(pid_t child) {
    int status = -1;
    if (child < 0) return status;
    if (!tarra_test::pollUntil([&] { return waitpid(child, &status, WNOHANG) == child; })) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the child process did not end";
    }
    return status;
}

inline int inChild(const std::function<int()>& work, ChildEnd end = ChildEnd::kAtOnce) {
    return waitForChild(startChild(work, end));
}

// Whether a child's wait status tells an exit with code.
inline bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// The cases of a table that cannot run here, each with why: the test reports them as skipped once
// every other case has run.
struct CasesNotRun {
    std::string text;
    void add(const std::string& what, const std::string& why) {
        text += (text.empty() ? "not run here: " : "; ") + what + " (" + why + ")";
    }
};

// How many lines of the log hold the text.
inline size_t linesNaming(const std::string& log, const std::string& text) {
    size_t lines = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) lines += line.find(text) != std::string::npos;
    return lines;
}

}  // namespace user_default_test
