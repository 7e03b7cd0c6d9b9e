// The legacy "UserDefault.xml" behind the store: how its values move, what is left in it, and what
// is done with whatever takes its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "UserDefaultTest.h"

using namespace tarra;
using namespace user_default_test;
using tarra_test::captureLog;

// At the first read of the legacy file every key it holds moves into the store, in one save, and
// leaves it at once: the emptied file goes. A key the store holds keeps the store's value, which is
// never older.
TEST_F(CCUserDefaultTest, LegacyValuesMoveIntoTheStoreButNeverTakeItsValuesBack) {
    EXPECT_EQ(CCUserDefault::getXMLFilePath(), legacyPath());
    ud->setIntegerForKey("unlockedLevels", 7);
    ud->setStringForKey("empty", "store");
    ASSERT_TRUE(ud->flush());
    writeLegacy(
        "<unlockedLevels>3</unlockedLevels><n>12abc</n><f>2.5</f><s>text</s><empty/><dup/><dup>9</dup>"
        "<dup>4</dup>");
    ASSERT_TRUE(CCUserDefault::isXMLFileExist());

    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 7) << "the store's value is the newer one";
    EXPECT_FALSE(CCUserDefault::isXMLFileExist()) << "every key left at once, and the emptied file went";
    EXPECT_EQ(ud->getStringForKey("empty"), "store") << "an element without text holds nothing";
    EXPECT_EQ(ud->getIntegerForKey("n"), 12);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("f"), 2.5f);
    EXPECT_EQ(ud->getStringForKey("s"), "text");
    EXPECT_EQ(ud->getIntegerForKey("dup"), 9) << "a key's value is its first element with a text";

    EXPECT_EQ(restart()->getIntegerForKey("n"), 12);
    EXPECT_EQ(ud->getIntegerForKey("dup"), 9);
    EXPECT_EQ(ud->getStringForKey("n"), "12abc");
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 7);

    // A key set before the legacy file is first read keeps the value set; its legacy copy goes.
    writeLegacy("<s>old</s><t>kept</t>");
    restart()->setStringForKey("s", "new");
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(ud->getStringForKey("s"), "new");
    EXPECT_EQ(ud->getStringForKey("t"), "kept");
    EXPECT_EQ(restart()->getStringForKey("s"), "new");
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
}

// The legacy root may have any name, "plist" too; only a property list's dictionary, the store's
// own format (a copy of its file left under the legacy name), holds no legacy settings.
TEST_F(CCUserDefaultTest, ALegacyRootOfAnyNameIsReadButAPropertyListIsNot) {
    const struct {
        const char* what;
        std::string text;
        int levels;  // what unlockedLevels reads
        bool kept;   // the file stays, ignored
    } cases[] = {
        {"root named plist", "<plist><unlockedLevels>12</unlockedLevels></plist>", 12, false},
        {"root named dict", "<dict><unlockedLevels>12</unlockedLevels></dict>", 12, false},
        {"a key named dict with a text", "<plist><dict>3</dict><unlockedLevels>12</unlockedLevels></plist>",
         12, false},
        {"a property list",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
         "version=\"1.0\">\n<dict>\n\t<key>unlockedLevels</key>\n"
         "\t<integer>12</integer>\n</dict>\n</plist>\n",
         0, true},
        {"an empty property list", "<plist version=\"1.0\"><dict/></plist>", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startClean();
        writeFile(legacyPath(), c.text);
        const std::string log = captureLog([&] {
            EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), c.levels);
            EXPECT_EQ(ud->getStringForKey("dict", "none"),
                      c.text.find("<dict>3") != std::string::npos ? "3" : "none");
        });
        EXPECT_EQ(CCUserDefault::isXMLFileExist(), c.kept);
        EXPECT_EQ(log.find("a property list") != std::string::npos, c.kept) << log;
    }
    startClean();
}

// A legacy value reads as the store reads its text, at its first read, its second and after a
// restart: one conversion, in which the "true" and "false" the legacy writer wrote read as before.
TEST_F(CCUserDefaultTest, ALegacyBooleanReadsTheSameEveryTime) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true},  {"false", false}, {"1", true},     {"YES", true}, {"t", true},
        {"5", true},     {"TRUE", true},   {" true", true}, {"0", false},  {"no", false},
        {"hero", false}, {"-0", false},    {"+7", true},    {"007", true}, {"nil", false},
    };
    std::string children;
    for (size_t i = 0; i < std::size(cases); ++i)
        children += "<k" + std::to_string(i) + ">" + cases[i].first + "</k" + std::to_string(i) + ">";
    writeLegacy(children);
    restart();
    for (int read = 0; read < 3; ++read) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const std::string key = "k" + std::to_string(i);
            EXPECT_EQ(ud->getBoolForKey(key.c_str(), !cases[i].second), cases[i].second)
                << '"' << cases[i].first << "\", read " << read;
        }
        if (read == 1) restart();
    }
}

// A legacy value moves into the store as the text it held, whatever getter reads it first: every
// later getter, in this run and the next, reads the legacy text.
TEST_F(CCUserDefaultTest, ALegacyValueMovesAsTheTextItHeld) {
    struct Case {
        const char* key;
        const char* text;
        std::function<std::string(CCUserDefault*, const char*)> firstRead;
        const char* firstValue;
    };
    const Case cases[] = {
        {"ratio", "2.5",
         [](CCUserDefault* u, const char* k) { return std::to_string(u->getIntegerForKey(k)); }, "2"},
        {"name", "hero", [](CCUserDefault* u, const char* k) { return std::to_string(u->getBoolForKey(k)); },
         "0"},
        {"coins", "12abc",
         [](CCUserDefault* u, const char* k) { return std::to_string(u->getDoubleForKey(k)); }, "12.000000"},
        {"huge", "99999999999",
         [](CCUserDefault* u, const char* k) { return std::to_string(u->getIntegerForKey(k)); },
         "2147483647"},
        {"volume", "0.1",
         [](CCUserDefault* u, const char* k) { return std::to_string(u->getFloatForKey(k)); }, "0.100000"},
    };
    std::string children;
    for (const Case& c : cases) children += std::string("<") + c.key + ">" + c.text + "</" + c.key + ">";
    writeLegacy(children);
    restart();
    for (const Case& c : cases) EXPECT_EQ(c.firstRead(ud, c.key), c.firstValue) << c.key;
    for (int start = 0; start < 2; ++start) {
        for (const Case& c : cases)
            EXPECT_EQ(ud->getStringForKey(c.key), c.text) << c.key << ", start " << start;
        EXPECT_DOUBLE_EQ(ud->getDoubleForKey("ratio"), 2.5);
        restart();
    }
    EXPECT_FALSE(CCUserDefault::isXMLFileExist()) << "every key moved";
}

TEST_F(CCUserDefaultTest, ALegacyValueLeavesItsFileOnlyOnceTheStoreHasSavedIt) {
    writeLegacy("<unlockedLevels>3</unlockedLevels><name>hero</name>");
    // The store's folder cannot be made: a file is where its parent should be.
    CCUserDefault::purgeSharedUserDefault();
    writeFile(home() + "/config", "not a folder");
    ud = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 3);
    ud->setStringForKey("name", "heroine");
    EXPECT_FALSE(ud->flush());
    for (int start = 0; start < 2; ++start) {
        const std::string legacy = tarra_test::readFile(legacyPath());
        EXPECT_NE(legacy.find("<unlockedLevels>3</unlockedLevels>"), std::string::npos) << legacy;
        EXPECT_NE(legacy.find("<name>hero</name>"), std::string::npos) << legacy;
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 3);
    }

    std::filesystem::remove(home() + "/config");
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 3);
    EXPECT_EQ(ud->getStringForKey("name"), "hero");
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(tarra_test::readFile(legacyPath()).find("unlockedLevels"), std::string::npos);
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 3);
    EXPECT_EQ(ud->getStringForKey("name"), "hero");
}

// A rewrite that would lose keys still in the legacy file is not made: the file is left as it is,
// and a value only it holds (text the store cannot take) reads the same at every start. The XML
// reader accepts text after the root element that its writer then puts back as a file the reader
// refuses; a key "dict" holding an element, once the keys before it leave, reads as the store's
// own format; a value of '>' characters, which the writer escapes, would make the file larger
// than its reader reads.
TEST_F(CCUserDefaultTest, ALegacyFileThatWouldNotReadBackIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::string legacy;
        const char* key;  // what stays in the file
        std::string value;
        const char* why;  // the logged reason
    };
    const std::string arrows(1500000, '>');
    const Case cases[] = {
        {"text after the root element",
         "<?xml version=\"1.0\"?><userDefaultRoot><unlockedLevels>4</unlockedLevels>"
         "<name>caf\xe9</name></userDefaultRoot>key>inner</key>",
         "name", "caf\xe9", "would not read back"},
        {"a rewrite that reads as the store's own format",
         "<plist><unlockedLevels>4</unlockedLevels><dict><caf\xe9/></dict></plist>", "dict", "caf\xe9",
         "would not read back"},
        {"a rewrite larger than the size limit",
         legacyText("<unlockedLevels>4</unlockedLevels><arrows>" + arrows + "</arrows>"), "arrows", arrows,
         "rewritten, they would be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startClean();
        writeFile(legacyPath(), c.legacy);
        for (int start = 0; start < 3; ++start) {
            const std::string log = captureLog([&] {
                EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 4) << "start " << start;
                EXPECT_TRUE(ud->getStringForKey(c.key) == c.value) << "start " << start;
                EXPECT_TRUE(ud->flush());
            });
            EXPECT_TRUE(tarra_test::readFile(legacyPath()) == c.legacy) << "start " << start;
            EXPECT_EQ(log.find("ignored"), std::string::npos) << log.substr(0, 2000);
            EXPECT_EQ(linesNaming(log, c.why), 1u) << "once a start: " << log.substr(0, 2000);
        }
    }
}

TEST_F(CCUserDefaultTest, BrokenLegacyFileIsReportedAndIgnored) {
    ud->setIntegerForKey("unlockedLevels", 9);
    writeLegacy("");
    std::filesystem::resize_file(legacyPath(), 0);
    std::string log = captureLog([&] { EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 9); });
    EXPECT_NE(log.find("read root node error"), std::string::npos);
}

TEST_F(CCUserDefaultTest, NothingInTheLegacyFilesPlaceHangsOrFloodsTheLog) {
    ud->setIntegerForKey("unlockedLevels", 4);
    ASSERT_TRUE(ud->flush());
    CCUserDefault::purgeSharedUserDefault();
    std::filesystem::create_directories(home() + "/cache/Tarravel");
    ASSERT_EQ(mkfifo(legacyPath().c_str(), 0600), 0);
    const int status = inChild([] {
        CCUserDefault* u = CCUserDefault::sharedUserDefault();
        const int levels = u->getIntegerForKey("unlockedLevels");
        u->setIntegerForKey("unlockedLevels", levels + 1);
        return u->flush() && u->getIntegerForKey("unlockedLevels") == 5 ? 0 : 1;
    });
    ASSERT_FALSE(WIFSIGNALED(status)) << "reading a setting waited on the FIFO";
    EXPECT_TRUE(exitedWith(status, 0));
    std::filesystem::remove(legacyPath());

    CCUserDefault::purgeSharedUserDefault();
    writeLegacy("<unlockedLevels>3</wrong>");
    for (int run = 0; run < 2; ++run) {
        const std::string log = captureLog([&] {
            CCUserDefault* u = restart();
            for (int i = 0; i < 4; ++i) {
                u->setIntegerForKey("unlockedLevels", u->getIntegerForKey("unlockedLevels") + 1);
                u->getBoolForKey("sound");
                u->flush();
            }
        });
        EXPECT_EQ(linesNaming(log, legacyPath()), 1u) << "once per run: " << log;
        EXPECT_NE(log.find("MISMATCHED"), std::string::npos) << "with its reason: " << log;
    }
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 13);

    // A folder in its place is said once, however often what is in it changes; it holds no saves back.
    CCUserDefault::purgeSharedUserDefault();
    std::filesystem::remove(legacyPath());
    std::filesystem::create_directories(legacyPath());
    const std::string log = captureLog([&] {
        CCUserDefault* u = restart();
        for (int i = 0; i < 5; ++i) {
            u->setIntegerForKey("unlockedLevels", u->getIntegerForKey("unlockedLevels") + 1);
            writeFile(legacyPath() + "/note" + std::to_string(i), "the player's");
            const timespec modified = {1000000000 + i, 0};
            const timespec times[2] = {modified, modified};
            ASSERT_EQ(utimensat(AT_FDCWD, legacyPath().c_str(), times, 0), 0);
            EXPECT_TRUE(u->flush());
        }
    });
    EXPECT_EQ(linesNaming(log, legacyPath()), 1u) << log;
    EXPECT_NE(log.find("a folder"), std::string::npos) << log;
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 18);
}

// Keys read in a row on the first run after an upgrade move in one save of the store, not one per
// key, and leave the legacy file in one rewrite once the store's file holds them. A legacy file
// they leave empty goes with one unlink, without a rewrite first.
TEST_F(CCUserDefaultTest, LegacyKeysMoveInOneSaveAndOneRewrite) {
    struct Case {
        const char* what;
        std::string staying;  // what the store cannot take
        int writes;
    };
    const Case cases[] = {
        {"a key stays", "<name>caf\xe9</name>", 2},
        {"every key leaves", "", 1},
    };
    static int writes;
    static bool storeHeldThemFirst;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startClean();
        ud = CCUserDefault::sharedUserDefault();
        for (const char* key : {"a", "b", "c"}) ud->setIntegerForKey(key, 1);
        ASSERT_TRUE(ud->flush());
        CCUserDefault::purgeSharedUserDefault();
        std::string children = "<a>7</a><b>7</b><c>7</c>";
        for (int i = 0; i < 20; ++i)
            children += "<k" + std::to_string(i) + ">" + std::to_string(i) + "</k" + std::to_string(i) + ">";
        writeLegacy(children + c.staying);
        writes = 0;
        storeHeldThemFirst = false;
        ccSetAtomicWriteHookForTesting([](int stage) {
            if (stage != kCCAtomicWriteFlushed) return;
            // The second write is the legacy file's: the store's file holds every key by then.
            if (++writes == 2)
                storeHeldThemFirst =
                    tarra_test::readFile(settingsPath()).find("<key>k19</key>") != std::string::npos;
        });
        restart();
        for (int i = 0; i < 20; ++i) EXPECT_EQ(ud->getIntegerForKey(("k" + std::to_string(i)).c_str()), i);
        for (const char* key : {"a", "b", "c"}) EXPECT_EQ(ud->getIntegerForKey(key), 1) << key;
        ASSERT_TRUE(ud->flush());
        EXPECT_EQ(writes, c.writes) << "one save of the store, and one rewrite of a legacy file that stays";
        EXPECT_EQ(storeHeldThemFirst, c.writes == 2);
        ccSetAtomicWriteHookForTesting(nullptr);
        EXPECT_EQ(CCUserDefault::isXMLFileExist(), !c.staying.empty());
        EXPECT_EQ(restart()->getIntegerForKey("k19"), 19);
        EXPECT_EQ(ud->getIntegerForKey("a"), 1);
    }
}

// The legacy file is parsed once per run, and again only when it changes on disk. A value the
// store cannot take stays there, reads as the store would read it, and is logged once a run.
TEST_F(CCUserDefaultTest, ALegacyValueTheStoreRefusesIsReadFromItsFileAndLoggedOnce) {
    // Room in the store for little more than the frame of its file.
    ud->setStringForKey("pad", std::string(CCUserDefault::kMaxSettingsFileSize - 400, 'x'));
    CCUserDefault::purgeSharedUserDefault();
    writeLegacy("<cafeName>caf\xe9</cafeName><bigValue>" + std::string(1000, '7') +
                "</bigValue><coins>3</coins>");
    std::string log = captureLog([&] {
        restart();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ud->getStringForKey("cafeName"), "caf\xe9");
            EXPECT_EQ(ud->getStringForKey("bigValue").size(), 1000u);
            EXPECT_EQ(ud->getIntegerForKey("bigValue"), INT_MAX);
            EXPECT_TRUE(ud->getBoolForKey("bigValue"));
            EXPECT_EQ(ud->getIntegerForKey("coins"), 3);
        }
        EXPECT_TRUE(ud->flush());
    });
    EXPECT_EQ(linesNaming(log, "cafeName"), 1u) << log;
    EXPECT_EQ(linesNaming(log, "bigValue"), 1u) << log;
    EXPECT_NE(log.find("not UTF-8"), std::string::npos) << log;
    EXPECT_NE(log.find("byte limit"), std::string::npos) << log;
    const std::string legacy = tarra_test::readFile(legacyPath());
    EXPECT_NE(legacy.find("<cafeName>caf\xe9</cafeName>"), std::string::npos) << legacy;
    EXPECT_NE(legacy.find("<bigValue>" + std::string(1000, '7') + "</bigValue>"), std::string::npos)
        << legacy;
    EXPECT_EQ(legacy.find("coins"), std::string::npos) << "what the store took left: " << legacy;

    // Each change below keeps the file's size; written in place, it keeps its inode too.
    const auto change = [&](const std::string& from, const std::string& to, const timespec& modified) {
        std::string text = tarra_test::readFile(legacyPath());
        ASSERT_NE(text.find(from), std::string::npos) << text;
        text.replace(text.find(from), from.size(), to);
        FILE* f = std::fopen(legacyPath().c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        const timespec times[2] = {modified, modified};
        ASSERT_EQ(utimensat(AT_FDCWD, legacyPath().c_str(), times, 0), 0);
    };
    struct stat before;
    ASSERT_EQ(::stat(legacyPath().c_str(), &before), 0);
    log = captureLog([&] {
        change("caf\xe9", "caf\xe8", before.st_mtim);
        EXPECT_EQ(ud->getStringForKey("cafeName"), "caf\xe9") << "what was parsed serves the whole run";
        timespec later = before.st_mtim;
        later.tv_sec += 10;
        change("caf\xe8", "cafe", later);
        EXPECT_EQ(ud->getStringForKey("cafeName"), "cafe") << "a file that changed is read again";
        EXPECT_EQ(ud->getStringForKey("bigValue").size(), 1000u);
    });
    EXPECT_EQ(linesNaming(log, "bigValue"), 0u) << "logged once a run: " << log;
}

namespace {

// Gives up the capabilities by which the superuser passes over the permissions of files and
// folders: the process is then bound by them as any user is.
bool dropPermissionOverrides() {
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const uint32_t bit = 1u << (cap % 32);
        data[cap / 32].effective &= ~bit;
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// The opens of a file while work runs, as the kernel reports them.
size_t opensDuring(const std::string& file, const std::function<void()>& work) {
    // Opens and closes alternate, so the kernel does not fold repeated opens into one event.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(inotify_add_watch(watch, file.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0) << file;
    work();
    size_t opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof(events))) > 0;) {
        for (char* at = events; at < events + n;
             at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
            opens += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
    }
    ::close(watch);
    return opens;
}

// A legacy file with no key left that is not deleted, as a case makes it.
struct KeptLegacyFile {
    const char* what;
    std::string file;  // the file read
    int levels;        // what it holds
    std::function<void()> make;
};

// One run of 100 gets reads the file once. Why not, when the case cannot run here.
std::string expectReadOnce(const KeptLegacyFile& c) {
    SCOPED_TRACE(c.what);
    CCUserDefaultTest::startClean();
    c.make();
    if (testing::Test::HasFatalFailure()) return std::string();
    CCUserDefault::purgeSharedUserDefault();
    const auto run = [&c] {
        CCUserDefault* u = CCUserDefault::sharedUserDefault();
        bool right = true;
        for (int i = 0; i < 100; ++i) right = !u->getBoolForKey("absent") && right;
        return u->getIntegerForKey("unlockedLevels") == c.levels && right;
    };
    // The superuser removes files from any folder: its run gives up the overrides, in a child.
    const bool bound = c.file == CCUserDefaultTest::legacyPath() && geteuid() == 0;
    enum { kRight, kWrong, kNoDrop, kUnreachable };
    int status = 0;
    const size_t opens = opensDuring(c.file, [&] {
        if (!bound) {
            status = run() ? kRight : kWrong;
            return;
        }
        status = inChild([&] {
            struct stat info;
            if (!dropPermissionOverrides()) return kNoDrop;
            if (::stat(c.file.c_str(), &info) != 0) return kUnreachable;
            return run() ? kRight : kWrong;
        });
        status = WIFEXITED(status) ? WEXITSTATUS(status) : kWrong;
    });
    if (status == kNoDrop) return "the superuser cannot give up its overrides here";
    if (status == kUnreachable)
        return "the temporary folder cannot be reached without the superuser's overrides";
    EXPECT_EQ(status, kRight) << "a get answered wrong";
    EXPECT_EQ(opens, 1u);
    EXPECT_TRUE(std::filesystem::exists(c.file));
    return std::string();
}

}  // namespace

// A legacy file with no key left that is not deleted (a link, a file in a folder it cannot leave)
// is read once in a run, however many gets follow. Reads are counted as the file's opens, which
// the kernel reports.
TEST_F(CCUserDefaultTest, ALegacyFileWithNoKeyLeftIsReadAtMostOncePerRun) {
    const std::string target = home() + "/dotfiles/UserDefault.xml";
    const KeptLegacyFile cases[] = {
        {"link to the player's own file", target, 0,
         [&] {
             writeFile(target, legacyText(""));
             std::filesystem::create_directories(home() + "/cache/Tarravel");
             ASSERT_EQ(::symlink(target.c_str(), legacyPath().c_str()), 0);
         }},
        {"file in a folder it cannot leave", legacyPath(), 0,
         [&] {
             writeLegacy("");
             ASSERT_EQ(::chmod((home() + "/cache/Tarravel").c_str(), 0555), 0);
         }},
    };
    CasesNotRun notRun;
    for (const KeptLegacyFile& c : cases) {
        const std::string why = expectReadOnce(c);
        if (!why.empty()) notRun.add(c.what, why);
    }
    if (!notRun.text.empty()) GTEST_SKIP() << notRun.text;
}

// Another user's file, reached through a link, is read but never replaced nor deleted: read once.
TEST_F(CCUserDefaultTest, AnotherUsersLegacyFileIsReadAtMostOncePerRun) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
    const std::string target = home() + "/dotfiles/UserDefault.xml";
    EXPECT_EQ(expectReadOnce({"link to another user's file", target, 4,
                              [&] {
                                  writeFile(target, legacyText("<unlockedLevels>4</unlockedLevels>"));
                                  std::filesystem::create_directories(home() + "/cache/Tarravel");
                                  ASSERT_EQ(::chown(target.c_str(), 4242, 4242), 0);
                                  ASSERT_EQ(::symlink(target.c_str(), legacyPath().c_str()), 0);
                              }}),
              "");
}

// A legacy file that is not well-formed gives the entries before the damage, as the store's own
// reader does, and is never rewritten: what follows the damage stays there.
TEST_F(CCUserDefaultTest, ADamagedLegacyFileGivesTheEntriesBeforeTheDamage) {
    const std::string head = "<?xml version=\"1.0\"?><userDefaultRoot>";
    const std::string good = "<unlockedLevels>5</unlockedLevels><!-- a > b --><name a=\"x>y\">hero</name>";
    struct Case {
        const char* what;
        std::string text;
        bool readable;  // the entries before the damage can be read
    };
    const Case cases[] = {
        {"mismatched end tag", legacyText(good + "<bad>1</oops><late>2</late>"), true},
        {"nested element before the damage",
         legacyText("<o><p>2</p></o>" + good + "<bad>1</b><late>2</late>"), true},
        {"cut off", head + good + "<late>2</la", true},
        {"root never closed", head + good, true},
        {"damage in the first entry", legacyText("<unlockedLevels>5</b>" + good), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCUserDefault::purgeSharedUserDefault();
        std::filesystem::remove_all(home() + "/config");
        writeFile(legacyPath(), c.text);
        const std::string log = captureLog([&] {
            restart();
            EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), c.readable ? 5 : 0);
            EXPECT_EQ(ud->getStringForKey("name"), c.readable ? "hero" : "");
            for (const char* after : {"bad", "late"})
                EXPECT_EQ(ud->getStringForKey(after, "none"), "none") << after;
            EXPECT_TRUE(ud->flush());
        });
        EXPECT_EQ(linesNaming(log, legacyPath()), 1u) << log;
        EXPECT_NE(log.find("read root node error"), std::string::npos) << log;
        EXPECT_EQ(tarra_test::readFile(legacyPath()), c.text);
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), c.readable ? 5 : 0);
        EXPECT_EQ(ud->getStringForKey("name"), c.readable ? "hero" : "");
    }
}
