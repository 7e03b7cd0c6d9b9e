// The settings store under the game's own sequence over hostile files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UserDefaultTest.h"

using namespace tarra;
using namespace user_default_test;

namespace {

// A folder of the player's besides the settings folders.
std::string elsewhere() { return home() + "/dotfiles"; }

struct Machine {
    const char* what;
    std::string settings;  // the store's file, when not empty
    std::string legacy;    // the legacy file's elements, when not empty
    bool linked;           // the store's file is a link to one in another folder
    int levels;
    std::vector<std::pair<const char*, const char*>> readable;
    // More of the machine: a link to a folder, a read that fails... (in elsewhere).
    std::function<void()> hostile = nullptr;
    // Whether the game's progress is saved at all in these runs.
    bool saves = true;
    // When it is not: the level read once the cause is gone.
    int kept = 0;
};

// The game's sequence over three starts and one more, on the machine the case makes.
void expectNothingLost(const Machine& c) {
    using Test = CCUserDefaultTest;
    SCOPED_TRACE(c.what);
    Test::startClean();
    const std::string folder = c.linked ? elsewhere() : home() + "/config/Tarravel";
    std::filesystem::create_directories(home() + "/config/Tarravel");
    std::filesystem::create_directories(home() + "/cache/Tarravel");
    if (!c.settings.empty()) Test::writeFile(folder + "/settings.plist", c.settings);
    if (c.linked) {
        ASSERT_EQ(symlink((folder + "/settings.plist").c_str(), Test::settingsPath().c_str()), 0);
    }
    Test::writeFile(folder + "/settings.plist.tmp-backup", "the player's backup");
    Test::writeFile(elsewhere() + "/other", "the player's other file");
    if (!c.legacy.empty()) Test::writeLegacy(c.legacy);
    if (c.hostile) c.hostile();
    auto outside = snapshot(elsewhere());
    // A file read whole is superseded by what it held; any other stays as it was.
    std::vector<std::string> originals = {"the player's backup"};
    if (!c.settings.empty() && c.settings != plistWith("")) originals.push_back(c.settings);
    if (!c.saves && !c.settings.empty()) originals.push_back(c.settings);

    int levels = c.levels;
    for (int start = 0; start < 3; ++start) {
        CCUserDefault* ud = startAgain();
        EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), levels) << "start " << start;
        for (const auto& [key, value] : c.readable) EXPECT_EQ(ud->getStringForKey(key), value) << key;
        ud->setIntegerForKey("unlockedLevels", levels + 1);
        EXPECT_EQ(ud->flush(), c.saves);
        levels += c.saves;
    }
    CCUserDefault::purgeSharedUserDefault();
    ccSetFileReadErrorForTesting("", 0);
    EXPECT_EQ(startAgain()->getIntegerForKey("unlockedLevels"), c.saves ? levels : c.kept);
    if (c.linked) outside.erase(elsewhere() + "/settings.plist");
    auto now = snapshot(elsewhere());
    if (c.linked) now.erase(elsewhere() + "/settings.plist");
    EXPECT_EQ(now, outside) << "a folder of the player's changed";
    for (const std::string& original : originals) {
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            kept =
                kept || (entry.is_regular_file() && tarra_test::readFile(entry.path().string()) == original);
        EXPECT_TRUE(kept) << "no copy of " << original;
    }
}

}  // namespace

// The game's own sequence (read unlockedLevels, raise it, save, start again) over the files a
// player's machine may hold: no value that could be read is ever lost or changed, every file that
// was not read whole is still there, byte for byte, under its own name or beside it, and nothing
// in the player's other folders changes but a settings file linked from there.
TEST_F(CCUserDefaultTest, TheGamesSequenceOverHostileFilesLosesNothing) {
    const auto linkTo = [](const std::string& path, std::function<void(const std::string&)> make) {
        return [=] {
            make(elsewhere() + "/thing");
            ASSERT_EQ(::symlink((elsewhere() + "/thing").c_str(), path.c_str()), 0);
        };
    };
    const auto folder = [](const std::string& at) { writeFile(at + "/notes", "the player's notes"); };
    const auto fifo = [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); };
    const std::vector<Machine> cases = {
        {"only entry unreadable",
         kPlistHead + "<dict><key>unlockedLevels</key><integer>1e3</integer></dict></plist>",
         "",
         false,
         0,
         {}},
        {"integer with trailing text",
         plistWith("<key>coins</key><integer>12x</integer>"),
         "",
         false,
         7,
         {{"name", "hero"}}},
        {"kinds the store cannot hold",
         plistWith("<key>l</key><array/><key>d</key><dict/><key>t</key><date>2024-01-01T00:00:00Z</date>"
                   "<key>b</key><data>AAEC</data>"),
         "",
         false,
         7,
         {{"name", "hero"}}},
        {"unclosed nested dictionary",
         kPlistHead + "<dict><key>unlockedLevels</key><integer>7</integer><key>o</key><dict><key>a</key>"
                      "<true/><key>name</key><string>hero</string></dict></plist>",
         "",
         false,
         7,
         {}},
        {"NUL in a binary string",
         binaryWith("name", [](tarra_test::BplistBuilder& b) { return b.ascii(std::string("b\0c", 3)); }),
         "",
         false,
         7,
         {}},
        {"legacy file behind the store",
         plistWith(""),
         "<unlockedLevels>3</unlockedLevels><sound>true</sound>",
         false,
         7,
         {{"name", "hero"}, {"sound", "true"}}},
        {"malformed legacy file", plistWith(""), "<unlockedLevels>3</b>", false, 7, {{"name", "hero"}}},
        {"linked settings file", plistWith(""), "", true, 7, {{"name", "hero"}}},
        {"unreadable file", "unlockedLevels = 12\n", "", false, 0, {}},
        {"link to a folder", "", "", false, 0, {}, linkTo(settingsPath(), folder), false},
        {"link to a FIFO", "", "", false, 0, {}, linkTo(settingsPath(), fifo), false},
        {"file that cannot be read now",
         plistWith(""),
         "",
         false,
         0,
         {},
         [] { ccSetFileReadErrorForTesting(settingsPath(), EIO); },
         false,
         7},
        {"legacy file that cannot be read now",
         "",
         "<unlockedLevels>12</unlockedLevels><name>hero</name>",
         false,
         0,
         {},
         [] { ccSetFileReadErrorForTesting(legacyPath(), EIO); },
         false,
         12},
        {"file larger than the limit",
         paddedTo(CCUserDefault::kMaxSettingsFileSize + 1, plistWith, "<key>pad</key><string>", "</string>"),
         "",
         false,
         0,
         {}},
        {"binary integer beyond 64 bits",
         binaryWith("big", [](tarra_test::BplistBuilder& b) { return sixteenByteInteger(b, 0x40, 0); }),
         "",
         false,
         7,
         {}},
        {"damaged legacy file",
         "",
         "<unlockedLevels>4</unlockedLevels><name>hero</name><x>1</y><late>2</late>",
         false,
         4,
         {{"name", "hero"}}},
        {"legacy file linked to a FIFO",
         plistWith(""),
         "",
         false,
         7,
         {{"name", "hero"}},
         linkTo(legacyPath(), fifo)},
    };
    for (const Machine& c : cases) expectNothingLost(c);
}

// The same with another user's file, which only the superuser can make: read, never replaced.
TEST_F(CCUserDefaultTest, TheGamesSequenceOverAnotherUsersSettingsFileLosesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
    expectNothingLost({"link to another user's settings file",
                       plistWith(""),
                       "",
                       true,
                       7,
                       {{"name", "hero"}},
                       [] { ASSERT_EQ(::chown((elsewhere() + "/settings.plist").c_str(), 4242, 4242), 0); },
                       false,
                       7});
}
