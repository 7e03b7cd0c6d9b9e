// What the settings store does with the files it finds: links, files it cannot read now, their
// permissions and sizes, and the temporary files of saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "UserDefaultTest.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/ccPlist.h"

using namespace tarra;
using namespace user_default_test;
using tarra_test::captureLog;

namespace {

// A socket file at path, as a program listening there leaves it. Bound through its folder's
// descriptor, so that the address fits however long the temporary folder's path is.
bool makeSocket(const std::string& path) {
    const int folder = ::open(ccDirectoryOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const std::string reached =
        "/proc/self/fd/" + std::to_string(folder) + "/" + path.substr(path.find_last_of('/') + 1);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    bool made = reached.size() < sizeof(address.sun_path);
    if (made) std::strcpy(address.sun_path, reached.c_str());
    const int fd = made ? ::socket(AF_UNIX, SOCK_STREAM, 0) : -1;
    made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) ::close(fd);
    ::close(folder);
    return made;
}

// Gives the file (a link itself, not what it leads to) to a user other than the test's.
bool giveToAnotherUser(const std::string& path) { return ::lchown(path.c_str(), 4242, 4242) == 0; }

// Sets the file's modification time this far in the past.
void age(const std::string& path, std::chrono::seconds by) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - by);
}

// A folder of the player's outside the settings folders, and a file there.
std::string outside() { return home() + "/outside"; }
std::string target() { return outside() + "/target"; }

// What a link at the store's or the legacy file's path leads to, as a case makes it.
struct LinkTarget {
    const char* what;
    std::string link;
    // Makes what the link leads to, given a regular file's contents; false (errno set) when it
    // cannot here.
    std::function<bool(const std::string&)> make;
    const char* refused;     // the logged reason when the link is not used
    bool regular;            // it leads to a regular file
    bool storeOnly = false;  // nothing makes a legacy file: only the store's case tells
};

// Each case, for the store's file and for the legacy file: only a regular file the link leads to
// is written, and anything else there stays as it is. The cases that cannot be made go to notRun.
void expectOnlyARegularFileReplaced(const std::vector<LinkTarget>& cases, CasesNotRun& notRun) {
    using Test = CCUserDefaultTest;
    for (const bool legacy : {false, true}) {
        const std::string path = legacy ? Test::legacyPath() : Test::settingsPath();
        // Everything the store may not touch: for the legacy file, all but the store's folder.
        const auto untouchable = [&] {
            auto files = snapshot(home());
            if (legacy) {
                for (auto it = files.begin(); it != files.end();)
                    it = it->first.rfind(home() + "/config", 0) == 0 ? files.erase(it) : std::next(it);
            }
            return files;
        };
        for (const LinkTarget& c : cases) {
            if (legacy && c.storeOnly) continue;
            SCOPED_TRACE(std::string(c.what) + (legacy ? ", legacy file" : ", store's file"));
            Test::startClean();
            std::filesystem::create_directories(outside());
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            const std::string contents = legacy ? Test::legacyText("<coins>12</coins>")
                                                : plistWith("<key>coins</key><string>12</string>");
            if (!c.make(contents)) {
                if (!legacy) notRun.add(c.what, std::strerror(errno));
                continue;
            }
            if (legacy) Test::writeFile(Test::settingsPath(), plistWith(""));
            ASSERT_EQ(::symlink(c.link.c_str(), path.c_str()), 0);
            const auto before = untouchable();

            int levels = -1;
            bool saved = false;
            std::string coins;
            const std::string log = captureLog([&] {
                CCUserDefault* ud = startAgain();
                levels = ud->getIntegerForKey("unlockedLevels");
                coins = ud->getStringForKey("coins");
                ud->setIntegerForKey("unlockedLevels", levels + 1);
                saved = ud->flush();
                ud->flush();
                CCUserDefault::purgeSharedUserDefault();
            });
            std::error_code notALink;
            EXPECT_EQ(std::filesystem::read_symlink(path, notALink).string(), c.link) << "the link stays";
            EXPECT_EQ(levels, legacy || c.regular ? 7 : 0);
            EXPECT_EQ(coins, c.regular ? "12" : "");
            if (c.refused) {
                EXPECT_EQ(untouchable(), before);
                // The property-list reader names what it could not parse; the store says once why
                // it leaves the file.
                EXPECT_EQ(linesNaming(log, path) - linesNaming(log, "plist " + path), 1u)
                    << "once, with its reason: " << log;
                EXPECT_NE(log.find(c.refused), std::string::npos) << log;
                EXPECT_EQ(saved, legacy) << "the store saves only when its own file can be used";
                continue;
            }
            // Through the link, the regular file is read and replaced beside itself.
            EXPECT_TRUE(saved) << log;
            EXPECT_FALSE(std::filesystem::exists(target() + ".unreadable-1")) << "nothing is moved aside";
            if (legacy && c.regular) {
                const std::string rewritten = tarra_test::readFile(target());
                EXPECT_EQ(rewritten.find("coins"), std::string::npos) << "the moved key left it";
                EXPECT_NE(rewritten.find("userDefaultRoot"), std::string::npos) << rewritten;
            } else if (legacy) {
                EXPECT_FALSE(std::filesystem::exists(target())) << "nothing makes a legacy file";
            } else {
                EXPECT_NE(tarra_test::readFile(target()).find("<integer>" + std::to_string(levels + 1) +
                                                              "</integer>"),
                          std::string::npos);
            }
            EXPECT_EQ(startAgain()->getIntegerForKey("unlockedLevels"), levels + 1);
            for (const auto& entry : snapshot(home()))
                EXPECT_EQ(entry.first.find(".tarra-"), std::string::npos) << entry.first << " left behind";
        }
    }
}

}  // namespace

// A link at the store's path or the legacy file's path is followed to read; only a regular file
// it leads to (or one it names in a folder that is there) is ever written. Anything else, and the
// link itself, stay exactly as they are: logged once, and in the store's case nothing saved. Every
// target is made inside the test's own folder.
TEST_F(CCUserDefaultTest, OnlyARegularFileALinkLeadsToIsEverReplaced) {
    const auto nothing = [](const std::string&) { return true; };
    const auto regular = [](const std::string& contents) {
        writeFile(target(), contents);
        return true;
    };
    const auto holding = [](std::string contents) {
        return [contents](const std::string&) {
            writeFile(target(), contents);
            return true;
        };
    };
    const std::vector<LinkTarget> cases = {
        {"folder", target(),
         [](const std::string&) {
             writeFile(target() + "/notes", "mine");
             return true;
         },
         "it links to a folder", false},
        {"FIFO", target(), [](const std::string&) { return ::mkfifo(target().c_str(), 0600) == 0; },
         "it links to a FIFO", false},
        {"socket", target(), [](const std::string&) { return makeSocket(target()); }, "it links to a socket",
         false},
        {"link loop", target(), [](const std::string&) { return ::symlink("target", target().c_str()) == 0; },
         "Too many levels of symbolic links", false},
        {"file in a folder that is not there", outside() + "/missing/target", nothing,
         "a folder that does not exist", false},
        {"regular file that holds no settings", target(), holding("export PATH=$HOME/bin:$PATH\n"),
         "a file reached through a link is not moved", false, true},
        {"regular file too large for settings", target(),
         holding(std::string(CCUserDefault::kMaxSettingsFileSize + 1, 'x')),
         "a file reached through a link is not moved", false, true},
        {"empty regular file", target(), holding(""), nullptr, false, true},
        {"file not made yet", target(), nothing, nullptr, false},
        {"regular file", target(), regular, nullptr, true},
        {"regular file by a relative link", "../../outside/target", regular, nullptr, true},
    };
    CasesNotRun notRun;
    expectOnlyARegularFileReplaced(cases, notRun);
    if (!notRun.text.empty()) GTEST_SKIP() << notRun.text;
}

// The same for what only the superuser can make: a device node, and files and folders of another
// owner than the link's, which are read but never replaced or made.
TEST_F(CCUserDefaultTest, ALinkToAnotherOwnersFileOrADeviceReplacesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make a device node or give a file away";
    const std::vector<LinkTarget> cases = {
        {"device node", target(),
         [](const std::string&) { return ::mknod(target().c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         "it links to a device", false},
        {"another user's regular file", target(),
         [](const std::string& contents) {
             writeFile(target(), contents);
             return giveToAnotherUser(target());
         },
         "it links to a file of another owner", true},
        {"regular file through another user's link", outside() + "/hop",
         [](const std::string& contents) {
             writeFile(target(), contents);
             const std::string hop = outside() + "/hop";
             return ::symlink("target", hop.c_str()) == 0 && giveToAnotherUser(hop);
         },
         "it links to a file of another owner", true},
        {"file not made yet in another user's folder", target(),
         [](const std::string&) { return giveToAnotherUser(outside()); },
         "its link leads into a folder of another owner", false, true},
    };
    CasesNotRun notRun;
    expectOnlyARegularFileReplaced(cases, notRun);
    if (!notRun.text.empty()) GTEST_SKIP() << notRun.text;
}

// A legacy path that leads to the store's own file (a link to it, made before the start, during
// the run or before the store's first save made the file, or a second name of it) holds no legacy
// settings: it is never read as legacy, rewritten or deleted, and said once a start. The store's
// values stay whole through every start, and its file holds no key but its own. Also in the forms
// the store reads but never writes, which as legacy settings would give keys: a dictionary without
// its plist element (keys "key" and "integer"), and a binary property list whose text holds markup.
TEST_F(CCUserDefaultTest, ALegacyPathThatLeadsToTheStoresFileIsLeftAlone) {
    const std::string absolute = settingsPath();
    const std::string relative = "../../config/Tarravel/settings.plist";
    const std::string entries =
        "<dict><key>unlockedLevels</key><integer>12</integer><key>best</key><integer>500</integer></dict>";
    const std::string plist = kPlistHead + entries + "</plist>\n";
    tarra_test::BplistBuilder b;
    const int levels = b.ascii("unlockedLevels"), twelve = b.integer(12), best = b.ascii("best"),
              fiveHundred = b.integer(500), note = b.ascii("note"), markup = b.ascii("<r><k>v</k></r>");
    const std::vector<unsigned char> binary =
        b.build(b.dict({{levels, twelve}, {best, fiveHundred}, {note, markup}}));
    struct Case {
        const char* what;
        int (*link)(const char* to, const char* at);  // symlink or link
        const std::string& to;
        std::string stored;  // the store's file before the first start, holding 12 and 500; "" none
        size_t keys;         // how many the store's file holds
        bool duringRun;      // the link is made after the first start's first get
    };
    const Case cases[] = {
        {"symbolic link", ::symlink, absolute, plist, 2, false},
        {"relative symbolic link", ::symlink, relative, plist, 2, false},
        {"hard link", ::link, absolute, plist, 2, false},
        // The store's first save parts the two names: the legacy one keeps the file as it was.
        {"hard link to a dictionary without its plist element", ::link, absolute, entries, 2, false},
        {"symbolic link made during the run", ::symlink, absolute, plist, 2, true},
        {"symbolic link to the store's file not made yet", ::symlink, absolute, "", 1, false},
        {"symbolic link to a binary file", ::symlink, absolute, std::string(binary.begin(), binary.end()), 3,
         false},
        {"hard link to a binary file", ::link, absolute, std::string(binary.begin(), binary.end()), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startClean();
        if (!c.stored.empty()) writeFile(settingsPath(), c.stored);
        std::filesystem::create_directories(home() + "/cache/Tarravel");
        std::filesystem::create_directories(home() + "/config/Tarravel");
        const auto makeLink = [&] {
            ASSERT_EQ(c.link(c.to.c_str(), legacyPath().c_str()), 0) << std::strerror(errno);
        };
        if (!c.duringRun) makeLink();
        const bool stored = !c.stored.empty();
        int levels = stored ? 12 : 0;
        for (int start = 0; start < 3; ++start) {
            const std::string log = captureLog([&] {
                EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), levels) << "start " << start;
                if (c.duringRun && start == 0) makeLink();
                EXPECT_EQ(ud->getIntegerForKey("best"), stored ? 500 : 0) << "start " << start;
                ud->setIntegerForKey("unlockedLevels", ++levels);
                EXPECT_TRUE(ud->flush());
                // The legacy path is looked at again, the store's file made or replaced.
                ud->getIntegerForKey("unlockedLevels");
                EXPECT_TRUE(ud->flush());
            });
            EXPECT_EQ(linesNaming(log, legacyPath()), 1u) << "start " << start << ": " << log;
            const std::string saved = tarra_test::readFile(settingsPath());
            EXPECT_EQ(linesNaming(saved, "<key>"), c.keys) << "start " << start << ": " << saved;
            if (c.link == ::symlink) {
                EXPECT_EQ(std::filesystem::read_symlink(legacyPath()).string(), c.to);
            }
            EXPECT_TRUE(std::filesystem::exists(legacyPath())) << "start " << start;
            EXPECT_FALSE(std::filesystem::exists(settingsPath() + ".unreadable-1")) << "start " << start;
        }
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), levels);
        EXPECT_EQ(ud->getIntegerForKey("best"), stored ? 500 : 0);
    }
}

// The reverse: the store's path is a link to the legacy file. What is there holds none of the
// store's settings but the legacy file's: their values are read at every start. The store, which
// cannot use its path, saves nothing and says so once a start, and nothing is moved or written.
TEST_F(CCUserDefaultTest, AStorePathThatLeadsToTheLegacyFileLeavesItsValuesReadable) {
    writeLegacy("<unlockedLevels>12</unlockedLevels><best>500</best>");
    std::filesystem::create_directories(home() + "/config/Tarravel");
    ASSERT_EQ(::symlink(legacyPath().c_str(), settingsPath().c_str()), 0);
    const auto before = snapshot(home());
    for (int start = 0; start < 3; ++start) {
        bool saved = true;
        const std::string log = captureLog([&] {
            EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 12) << "start " << start;
            EXPECT_EQ(ud->getIntegerForKey("best"), 500) << "start " << start;
            ud->setIntegerForKey("unlockedLevels", 13);
            saved = ud->flush();
            CCUserDefault::purgeSharedUserDefault();
        });
        EXPECT_FALSE(saved) << "start " << start;
        // The property-list reader names what it could not parse; the store says once why it
        // leaves the file.
        EXPECT_EQ(linesNaming(log, settingsPath()) - linesNaming(log, "plist " + settingsPath()), 1u) << log;
        EXPECT_NE(log.find("will not be saved"), std::string::npos) << log;
        EXPECT_EQ(snapshot(home()), before) << "start " << start;
    }
}

namespace {

// The ways a settings file can fail to be read for a reason other than what it holds. Permission
// and descriptor faults are made for real where the machine allows; the rest as the read itself
// reports them. Each case's end puts the file back as it was.
struct ReadFault {
    const char* what;
    int error;
    std::function<void(const std::string&)> cause;
    std::function<void(const std::string&)> end;
};

std::vector<ReadFault> readFaults() {
    static std::vector<int> held;
    static rlimit limit;
    static struct stat made;
    const auto injected = [](int error) {
        return [error](const std::string& path) { ccSetFileReadErrorForTesting(path, error); };
    };
    const auto noHook = [](const std::string&) { ccSetFileReadErrorForTesting("", 0); };
    std::vector<ReadFault> faults = {
        {"no free descriptor", EMFILE,
         [](const std::string&) {
             ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
             rlimit lower = limit;
             lower.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 256);
             ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lower), 0);
             for (int fd; (fd = ::dup(0)) >= 0;) held.push_back(fd);
         },
         [](const std::string&) {
             for (int fd : held) ::close(fd);
             held.clear();
             setrlimit(RLIMIT_NOFILE, &limit);
         }},
        {"I/O error", EIO, injected(EIO), noHook},
        {"out of memory", ENOMEM, injected(ENOMEM), noHook},
    };
    // The superuser reads whatever the permissions say. The mode goes back to what it was, or the
    // file would look changed.
    if (geteuid() != 0) {
        faults.push_back({"permission denied", EACCES,
                          [](const std::string& path) {
                              ASSERT_EQ(::stat(path.c_str(), &made), 0);
                              ::chmod(path.c_str(), 0);
                          },
                          [](const std::string& path) { ::chmod(path.c_str(), made.st_mode & 07777); }});
    } else {
        faults.push_back({"permission denied", EACCES, injected(EACCES), noHook});
    }
    return faults;
}

}  // namespace

// A settings file that cannot be read for a reason other than what it holds, the store's or the
// legacy one, stays as it is: the run starts from defaults, says once why and that its progress
// will not be saved, saves nothing, and the next run, once the cause is gone, reads every value.
// Otherwise the legacy file's values would lose to the defaults the run saved in their place.
TEST_F(CCUserDefaultTest, AFileThatCannotBeReadNowStaysWhereItIs) {
    for (const bool legacy : {false, true}) {
        const std::string path = legacy ? legacyPath() : settingsPath();
        for (const ReadFault& fault : readFaults()) {
            SCOPED_TRACE(std::string(fault.what) + (legacy ? ", legacy file" : ", store's file"));
            startClean();
            if (legacy) {
                writeLegacy("<unlockedLevels>12</unlockedLevels><best>500</best>");
            } else {
                writeFile(settingsPath(), plistWith("<key>best</key><integer>500</integer>"));
            }
            const int stored = legacy ? 12 : 7;
            const auto before = snapshot(home());
            int levels = -1;
            bool saved = true;
            const std::string log = captureLog([&] {
                fault.cause(path);
                // The game's sequence: the level read, one finished, its progress saved.
                levels = restart()->getIntegerForKey("unlockedLevels");
                ud->getIntegerForKey("best");
                ud->setIntegerForKey("unlockedLevels", levels + 2);
                ud->setIntegerForKey("best", 120);
                saved = ud->flush();
                ud->flush();
                CCUserDefault::purgeSharedUserDefault();
                fault.end(path);
            });
            EXPECT_EQ(levels, 0);
            EXPECT_FALSE(saved);
            EXPECT_EQ(snapshot(home()), before) << "nothing moved, nothing written";
            EXPECT_EQ(linesNaming(log, path), 1u) << log;
            EXPECT_NE(log.find(std::strerror(fault.error)), std::string::npos) << log;
            EXPECT_NE(log.find("will not be saved"), std::string::npos) << log;
            for (int start = 0; start < 2; ++start) {
                EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), stored) << "start " << start;
                EXPECT_EQ(ud->getIntegerForKey("best"), 500) << "start " << start;
                EXPECT_TRUE(ud->flush());
            }
        }
    }
}

// A legacy file that could not be read is looked at again at the next get and at the next save;
// once it is read, the run saves as usual. A key the run set while it could not be read (from a
// default, or before any get) takes its legacy value: the game read 0 levels and saved 2 over the
// player's 12.
TEST_F(CCUserDefaultTest, ALegacyFileThatCouldNotBeReadIsReadAgainAtTheNextGetOrSave) {
    const std::string legacy = "<unlockedLevels>12</unlockedLevels><best>500</best><sound>YES</sound>";
    for (const ReadFault& fault : readFaults()) {
        SCOPED_TRACE(fault.what);
        startClean();
        writeLegacy(legacy);
        int before = -1;
        int after = -1;
        int best = -1;
        bool held = true;
        bool saved = false;
        std::string log = captureLog([&] {
            fault.cause(legacyPath());
            before = restart()->getIntegerForKey("unlockedLevels");
            ud->setIntegerForKey("unlockedLevels", before + 2);
            ud->setIntegerForKey("coins", 3);
            held = !ud->flush();
            fault.end(legacyPath());
            best = ud->getIntegerForKey("best");
            after = ud->getIntegerForKey("unlockedLevels");
            saved = ud->flush();
        });
        EXPECT_EQ(before, 0);
        EXPECT_TRUE(held) << "nothing is saved while the legacy file cannot be read";
        EXPECT_EQ(best, 500) << log;
        EXPECT_EQ(after, 12) << "the legacy value takes the place of one set from a default: " << log;
        EXPECT_TRUE(saved) << log;
        EXPECT_EQ(linesNaming(log, "will not be saved"), 1u) << log;
        EXPECT_NE(log.find("gives way"), std::string::npos) << log;
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 12);
        EXPECT_EQ(ud->getIntegerForKey("best"), 500);
        EXPECT_TRUE(ud->getBoolForKey("sound"));
        EXPECT_EQ(ud->getIntegerForKey("coins"), 3) << "a key the legacy file does not hold is kept";
        EXPECT_FALSE(CCUserDefault::isXMLFileExist()) << "every key moved";

        // A save with no get since the cause went looks again, and saves.
        startClean();
        writeLegacy(legacy);
        log = captureLog([&] {
            fault.cause(legacyPath());
            restart()->getIntegerForKey("unlockedLevels");
            ud->setIntegerForKey("coins", 3);
            fault.end(legacyPath());
            saved = ud->flush();
        });
        EXPECT_TRUE(saved) << log;
        EXPECT_EQ(restart()->getIntegerForKey("coins"), 3);
        EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 12);

        // A value set before any get, while the file cannot be read, is set without it seen.
        startClean();
        writeLegacy(legacy);
        log = captureLog([&] {
            fault.cause(legacyPath());
            CCUserDefault::sharedUserDefault()->setIntegerForKey("best", 120);
            held = !ud->flush();
            fault.end(legacyPath());
            CCUserDefault::purgeSharedUserDefault();
        });
        EXPECT_TRUE(held) << log;
        EXPECT_EQ(restart()->getIntegerForKey("best"), 500) << log;
    }
}

// A save keeps the whole mode of the file it replaces (the set-user-ID, set-group-ID and sticky
// bits with the permissions) and, for the superuser, its owner: the store's file made read-only or
// set-group-ID, a linked file in a dotfiles folder (the link and the file the player's when the
// superuser runs the game), the legacy file, a property list of writeToFile. A new file is 0600.
TEST_F(CCUserDefaultTest, AReplacedFileKeepsItsPermissions) {
    const std::string dotfiles = home() + "/dotfiles";
    const std::string plist = home() + "/lists/out.plist";
    const auto save = [&] {
        restart()->setIntegerForKey("unlockedLevels", ud->getIntegerForKey("unlockedLevels") + 1);
        return ud->flush();
    };
    struct Case {
        const char* what;
        std::string file;  // whose mode is looked at
        mode_t mode;       // 0: no file there before
        std::function<void()> arrange;
        std::function<bool()> write;
    };
    const std::vector<Case> cases = {
        {"store's file made read-only", settingsPath(), 0444,
         [] { writeFile(settingsPath(), plistWith("")); }, save},
        {"store's file with the set-group-ID bit", settingsPath(), 02640,
         [] { writeFile(settingsPath(), plistWith("")); }, save},
        {"linked file in a dotfiles folder", dotfiles + "/settings.plist", 04644,
         [&] {
             writeFile(dotfiles + "/settings.plist", plistWith(""));
             std::filesystem::create_directories(home() + "/config/Tarravel");
             ASSERT_EQ(::symlink((dotfiles + "/settings.plist").c_str(), settingsPath().c_str()), 0);
         },
         save},
        // Its rewrite: a value the store cannot take stays in it.
        {"legacy file", legacyPath(), 02640, [] { writeLegacy("<coins>3</coins><name>caf\xe9</name>"); },
         [&] {
             restart()->getIntegerForKey("coins");
             return CCUserDefault::isXMLFileExist() &&
                    tarra_test::readFile(legacyPath()).find("coins") == std::string::npos;
         }},
        {"property list of writeToFile", plist, 01604, [&] { writeFile(plist, "<plist><dict/></plist>"); },
         [&] {
             CCDictionary* dict = new CCDictionary();
             CCString* value = new CCString("5");
             dict->setObject(value, "unlockedLevels");
             value->release();
             const bool written = CCFileUtils::sharedFileUtils()->writeToFile(dict, plist);
             dict->release();
             return written;
         }},
        {"new file", settingsPath(), 0, [] {}, save},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startClean();
        c.arrange();
        // The superuser may give the file to another user; its save gives it back to that user.
        const bool giveAway = c.mode && geteuid() == 0;
        if (giveAway) {
            ASSERT_EQ(::chown(c.file.c_str(), 4242, 4242), 0);
            if (std::filesystem::is_symlink(settingsPath())) {
                ASSERT_EQ(::lchown(settingsPath().c_str(), 4242, 4242), 0);
            }
        }
        // After the owner, whose change clears the set-user-ID bit.
        if (c.mode) {
            ASSERT_EQ(::chmod(c.file.c_str(), c.mode), 0);
        }
        ASSERT_TRUE(c.write());
        struct stat after;
        ASSERT_EQ(::stat(c.file.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, c.mode ? c.mode : 0600u);
        if (giveAway) {
            EXPECT_EQ(after.st_uid, 4242u);
            EXPECT_EQ(after.st_gid, 4242u);
        }
    }
}

// Settings files have a size fit for settings. A larger one is not read: the store's own goes
// aside with its size in the log and the store starts from defaults; a legacy one is left alone.
// Nor does a setter make the store larger than its next start would read.
TEST_F(CCUserDefaultTest, ASettingsFileLargerThanTheLimitIsNotRead) {
    const size_t limit = CCUserDefault::kMaxSettingsFileSize;
    // A file as the store writes it: {"pad": padding 'x's, "unlockedLevels": 7}.
    const auto storeFile = [](size_t padding) {
        ccPlistValue root;
        root.kind = ccPlistValue::kDictionary;
        root.keys = {"pad", "unlockedLevels"};
        root.values.resize(2);
        root.values[0].text = std::string(padding, 'x');
        root.values[1].kind = ccPlistValue::kInteger;
        root.values[1].text = "7";
        return ccPlistWriteXML(root);
    };
    const std::string atLimit = storeFile(limit - storeFile(0).size());
    ASSERT_EQ(atLimit.size(), limit);
    writeFile(settingsPath(), atLimit);
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 7) << "a file as large as the limit is read";

    const std::string past = paddedTo(limit + 1, plistWith, "<key>pad</key><string>", "</string>");
    writeFile(settingsPath(), past);
    std::string log = captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 0); });
    EXPECT_NE(log.find(std::to_string(limit + 1) + " bytes"), std::string::npos) << log;
    EXPECT_EQ(tarra_test::readFile(settingsPath() + ".unreadable-1"), past);
    ud->setIntegerForKey("unlockedLevels", 2);
    ASSERT_TRUE(ud->flush());

    // A legacy file past the limit: ignored once per run, and left as it is.
    const std::string legacy = paddedTo(limit + 1, legacyText, "<coins>3</coins><pad>", "</pad>");
    CCUserDefault::purgeSharedUserDefault();
    writeFile(legacyPath(), legacy);
    log = captureLog([&] {
        EXPECT_EQ(restart()->getIntegerForKey("coins", -1), -1);
        EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 2);
        ud->setIntegerForKey("unlockedLevels", 3);
        EXPECT_TRUE(ud->flush());
    });
    EXPECT_EQ(linesNaming(log, legacyPath()), 1u) << log;
    EXPECT_NE(log.find(std::to_string(limit + 1) + " bytes"), std::string::npos) << log;
    EXPECT_EQ(tarra_test::readFile(legacyPath()), legacy);
    std::filesystem::remove(legacyPath());

    // A setter that would make the file larger than the limit is refused: the store keeps the
    // value it had, and every other setting is still saved. The largest value that fits makes a
    // file exactly as large as the limit.
    ud->setStringForKey("pad", "small");
    ASSERT_TRUE(ud->flush());
    const size_t room = limit - tarra_test::readFile(settingsPath()).size() + std::strlen("small");
    log = captureLog([&] { ud->setStringForKey("pad", std::string(room + 1, 'x')); });
    EXPECT_EQ(linesNaming(log, "refused"), 1u) << log;
    EXPECT_NE(log.find(std::to_string(limit + 1) + " bytes"), std::string::npos) << log;
    EXPECT_EQ(ud->getStringForKey("pad"), "small");
    ud->setIntegerForKey("unlockedLevels", 4);
    EXPECT_FALSE(ud->flush()) << "the value set for pad is not saved";
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 4);
    ud->setStringForKey("pad", std::string(room, 'x'));
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(tarra_test::readFile(settingsPath()).size(), limit);
    EXPECT_EQ(restart()->getStringForKey("pad").size(), room);
}

// A value the store refuses makes flush answer false until its key is set to a value the store
// takes; every other setting is saved all the same. A store filled almost to its limit by a legacy
// file refuses the game's progress; the legacy keys that it cannot take stay in their file, read
// from there, and are said in one line a start with their count.
TEST_F(CCUserDefaultTest, FlushAnswersFalseWhileARefusedValueIsNotSaved) {
    ud->setStringForKey("pad", "small");
    ASSERT_TRUE(ud->flush());
    const size_t room = CCUserDefault::kMaxSettingsFileSize - tarra_test::readFile(settingsPath()).size() +
                        std::strlen("small");
    // 20 bytes left: less than any entry of the game's, or of the legacy file's.
    ud->setStringForKey("pad", std::string(room - 20, 'x'));
    ASSERT_TRUE(ud->flush());
    CCUserDefault::purgeSharedUserDefault();
    std::string children;
    for (int i = 0; i < 10; ++i)
        children += "<k" + std::to_string(i) + ">" + std::string(100, 'v') + "</k" + std::to_string(i) + ">";
    writeLegacy(children);
    for (int start = 0; start < 2; ++start) {
        bool emptyFlush = false;
        bool refusedFlush = true;
        const std::string log = captureLog([&] {
            EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 0);
            EXPECT_EQ(ud->getStringForKey("k3"), std::string(100, 'v')) << "read from the legacy file";
            emptyFlush = ud->flush();
            ud->setIntegerForKey("unlockedLevels", 2);
            refusedFlush = ud->flush();
        });
        EXPECT_TRUE(emptyFlush) << "legacy keys left in their file lose nothing: " << log;
        EXPECT_FALSE(refusedFlush) << log;
        EXPECT_EQ(linesNaming(log, legacyPath()), 1u) << "one line a start: " << log;
        EXPECT_NE(log.find("10 keys"), std::string::npos) << log;
        EXPECT_NE(log.find("byte limit"), std::string::npos) << log;
    }
    // Room made: the other settings are saved, and flush answers true once the key is set again.
    ud->setStringForKey("pad", "small");
    ud->setStringForKey("note", "saved all the same");
    EXPECT_FALSE(ud->flush()) << "unlockedLevels is still not what was set";
    EXPECT_NE(tarra_test::readFile(settingsPath()).find("saved all the same"), std::string::npos);
    ud->setIntegerForKey("unlockedLevels", 2);
    EXPECT_TRUE(ud->flush());
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 2);
    EXPECT_EQ(ud->getStringForKey("note"), "saved all the same");
    std::filesystem::remove(legacyPath());
}

// A file within the limit whose settings, as the store writes them, would not be: a binary file,
// or text the writer escapes. Such a store could never be saved; the file goes aside as a larger
// one does.
TEST_F(CCUserDefaultTest, AFileWhoseSettingsWouldBeSavedLargerThanTheLimitGoesAside) {
    const size_t half = CCUserDefault::kMaxSettingsFileSize / 2;
    const std::string files[] = {
        plistWith("<key>pad</key><string><![CDATA[" + std::string(half, '<') + "]]></string>"),
        binaryWith("pad", [&](tarra_test::BplistBuilder& b) { return b.ascii(std::string(half, '&')); }),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file.substr(0, 8));
        CCUserDefault::purgeSharedUserDefault();
        std::filesystem::remove_all(home() + "/config");
        writeFile(settingsPath(), file);
        ASSERT_LE(file.size(), CCUserDefault::kMaxSettingsFileSize);
        const std::string log =
            captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 0); });
        EXPECT_NE(log.find("as they are saved"), std::string::npos) << log;
        EXPECT_EQ(tarra_test::readFile(settingsPath() + ".unreadable-1"), file);
        ud->setIntegerForKey("unlockedLevels", 2);
        ASSERT_TRUE(ud->flush());
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 2);
    }
}

// Temporary files that a killed save left beside any file written atomically (the store's, the
// legacy file's rewrite, a property list of writeToFile) are swept by one rule: names of the
// writer's own pattern that no running save holds locked. A file of the name a save has before
// its lock goes only when it is empty and old.
TEST_F(CCUserDefaultTest, TheSweepRemovesOnlyWhatAKilledSaveLeft) {
    const std::string plist = home() + "/lists/out.plist";
    struct Case {
        const char* what;
        std::string file;
        std::function<void()> arrange;
        std::function<void()> write;  // the first thing that sweeps
    };
    const std::vector<Case> cases = {
        {"store's file", settingsPath(),
         [&] {
             ud->setIntegerForKey("unlockedLevels", 3);
             ASSERT_TRUE(ud->flush());
             CCUserDefault::purgeSharedUserDefault();
         },
         [&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 3); }},
        {"legacy file", legacyPath(), [] { writeLegacy("<coins>3</coins>"); },
         [&] { restart()->getIntegerForKey("unlockedLevels"); }},
        {"property list of writeToFile", plist, [&] { writeFile(plist, "<plist><dict/></plist>"); },
         [&] {
             CCDictionary* dict = new CCDictionary();
             EXPECT_TRUE(CCFileUtils::sharedFileUtils()->writeToFile(dict, plist));
             dict->release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startClean();
        c.arrange();
        const std::string base = c.file;
        const std::string dir = ccDirectoryOf(base) + "/";
        const std::string other = dir + "other.plist";
        const std::vector<std::string> stale = {base + ".tarra-save-a1B2c3", base + ".tarra-save-zzzzzz",
                                                base + ".tarra-new-old123"};
        const std::vector<std::string> foreign = {base + ".tmp-backup",          base + ".tmp-a1B2c3",
                                                  base + ".tarra-save-long1234", base + ".tarra-save-a.b-c_",
                                                  other + ".tarra-save-a1B2c3",  base + ".unreadable-1",
                                                  base + ".tarra-new-full12"};
        for (const std::string& name : stale)
            writeFile(name, name.find(".tarra-new-") == std::string::npos ? "<plist><dict><key>half" : "");
        for (const std::string& name : foreign) writeFile(name, name);
        // A save between its temporary file's creation and its lock, and an old file that is not
        // empty, so not left by a save before its lock.
        const std::string young = base + ".tarra-new-young1";
        writeFile(young, "");
        for (const std::string& old : {base + ".tarra-new-old123", base + ".tarra-new-full12"})
            age(old, std::chrono::hours(1));
        // A save in progress elsewhere holds its file locked.
        const std::string held = base + ".tarra-save-Held00";
        writeFile(held, "<plist><dict><key>half");
        const int heldFd = ::open(held.c_str(), O_RDONLY);
        ASSERT_EQ(flock(heldFd, LOCK_EX), 0);

        const std::string log = captureLog(c.write);
        for (const std::string& name : stale) {
            EXPECT_FALSE(std::filesystem::exists(name)) << name;
            EXPECT_NE(log.find(name), std::string::npos) << "each removal is logged: " << log;
        }
        for (const std::string& name : foreign)
            EXPECT_EQ(tarra_test::readFile(name), name) << name << " is not ours to remove";
        EXPECT_TRUE(std::filesystem::exists(young)) << "a young file may be a save on its way";
        EXPECT_TRUE(std::filesystem::exists(held)) << "a save still running is left alone";
        ::close(heldFd);
        c.write();
        EXPECT_FALSE(std::filesystem::exists(held)) << "once its writer is gone it is stale";
    }
}

// Another copy of the game sweeps at the very moment a save has made its temporary file and not
// yet locked it: the save's file is not taken, and the save goes on with it.
TEST_F(CCUserDefaultTest, TheSweepNeverTakesARunningSavesFile) {
    static int made;
    static std::string swept;
    made = 0;
    swept.clear();
    ccSetAtomicWriteHookForTesting([](int stage) {
        if (stage != kCCAtomicWriteCreated || made++ > 0) return;
        testing::internal::CaptureStdout();
        ccRemoveStaleTemporaryFiles(settingsPath());
        swept = testing::internal::GetCapturedStdout();
    });
    ud->setIntegerForKey("unlockedLevels", 4);
    EXPECT_TRUE(ud->flush());
    ccSetAtomicWriteHookForTesting(nullptr);
    EXPECT_EQ(made, 1) << "one temporary file, kept through the sweep";
    EXPECT_EQ(swept, "") << "the sweep took a running save's file";
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 4);
}
