#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlatformTestUtil.h"
#include "platform/CCFileUtils.h"
#include "platform/CCUserDefault.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/ccPlatformPaths.h"

using namespace tarra;
using tarra_test::captureLog;

namespace {

// The legacy path is fixed once per process, so every test of this program shares one home.
const std::string& home() {
    static tarra_test::TempDir* dir = new tarra_test::TempDir();
    return dir->path();
}

class CCUserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (home() + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home() + "/cache").c_str(), 1);
        CCFileUtilsLinux::setApplicationName("Tarravel");
        CCUserDefault::purgeSharedUserDefault();
        std::filesystem::remove_all(home() + "/config");
        std::filesystem::remove(legacyPath());
        ud = CCUserDefault::sharedUserDefault();
    }
    void TearDown() override {
        ccSetAtomicWriteHookForTesting(nullptr);
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::purgeFileUtils();
    }

    static std::string settingsPath() { return home() + "/config/Tarravel/settings.plist"; }
    static std::string legacyPath() { return home() + "/cache/Tarravel/UserDefault.xml"; }

    // Simulates the end of the program and a new start.
    CCUserDefault* restart() {
        CCUserDefault::purgeSharedUserDefault();
        return ud = CCUserDefault::sharedUserDefault();
    }

    void writeLegacy(const std::string& children) {
        std::filesystem::create_directories(home() + "/cache/Tarravel");
        FILE* f = std::fopen(legacyPath().c_str(), "wb");
        std::string text = "<?xml version=\"1.0\"?><userDefaultRoot>" + children + "</userDefaultRoot>";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    CCUserDefault* ud = nullptr;
};

}  // namespace

TEST_F(CCUserDefaultTest, TypedValuesDefaultsAndConversions) {
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 0);
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels", 1), 1);
    EXPECT_EQ(ud->getStringForKey("name"), "");
    EXPECT_FALSE(ud->getBoolForKey("sound"));
    ud->setIntegerForKey("unlockedLevels", 5);
    ud->setBoolForKey("sound", true);
    ud->setFloatForKey("volume", 0.75f);
    ud->setDoubleForKey("best", 12.125);
    ud->setStringForKey("name", "hero");
    ud->setStringForKey("yes", "YES");
    ud->setStringForKey("num", " 12abc");
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 5);
    EXPECT_TRUE(ud->getBoolForKey("sound"));
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.75f);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("best"), 12.125);
    EXPECT_EQ(ud->getStringForKey("name"), "hero");
    // A number answers its text; a string answers as a number by its leading digits.
    EXPECT_EQ(ud->getStringForKey("unlockedLevels"), "5");
    EXPECT_EQ(ud->getStringForKey("sound"), "1");
    EXPECT_EQ(ud->getStringForKey("best"), "12.125");
    // A float answers with the shortest text of the float, not of its widened double.
    ud->setFloatForKey("ratio", 0.1f);
    EXPECT_EQ(ud->getStringForKey("ratio"), "0.1");
    EXPECT_TRUE(ud->getBoolForKey("yes"));
    EXPECT_FALSE(ud->getBoolForKey("name"));
    EXPECT_EQ(ud->getIntegerForKey("num"), 12);
    EXPECT_EQ(ud->getIntegerForKey("best"), 12);
    EXPECT_FALSE(std::filesystem::exists(settingsPath())) << "setters do not write";
}

TEST_F(CCUserDefaultTest, ValuesSurviveARestart) {
    ud->setIntegerForKey("unlockedLevels", 7);
    ud->setStringForKey("name", "a <b> & \"c\"\r\n");
    ud->setBoolForKey("sound", false);
    ud->setDoubleForKey("best", 0.1);
    ASSERT_TRUE(ud->flush());
    ASSERT_TRUE(std::filesystem::exists(settingsPath()));
    restart();
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 7);
    EXPECT_EQ(ud->getStringForKey("name"), "a <b> & \"c\"\r\n");
    EXPECT_FALSE(ud->getBoolForKey("sound", true));
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("best"), 0.1);

    // A program that ends without flushing still saves its settings.
    CCUserDefault::purgeSharedUserDefault();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey("unlockedLevels", 8);
        std::exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a sanitizer report in the child exits non-zero";
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 8);
}

TEST_F(CCUserDefaultTest, TextTheFileCannotHoldIsRefusedAndTheOtherSettingsSurvive) {
    ud->setIntegerForKey("unlockedLevels", 4);
    ud->setStringForKey("name", "hero");
    struct Case {
        const char* what;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {"invalid UTF-8 value", "name", "caf\xe9"},
        {"NUL inside value", "name", std::string("he\0ro", 5)},
        {"invalid UTF-8 key", "k\xff", "v"},
    };
    for (const Case& c : cases) {
        const std::string log = captureLog([&] { ud->setStringForKey(c.key.c_str(), c.value); });
        EXPECT_NE(log.find("refused"), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(ud->getStringForKey(c.key.c_str(), "absent"), c.key == "name" ? "hero" : "absent")
            << c.what;
    }
    ASSERT_TRUE(ud->flush());
    restart();
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 4);
    EXPECT_EQ(ud->getStringForKey("name"), "hero");
}

TEST_F(CCUserDefaultTest, AWriterKilledMidWriteLeavesThePreviousFileIntact) {
    ud->setIntegerForKey("unlockedLevels", 3);
    ASSERT_TRUE(ud->flush());
    const std::string before = tarra_test::readFile(settingsPath());
    CCUserDefault::purgeSharedUserDefault();

    for (int stage : {0, 1}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            static int killAt;
            killAt = stage;
            ccSetAtomicWriteHookForTesting([](int s) {
                if (s == killAt) raise(SIGKILL);
            });
            CCUserDefault* u = CCUserDefault::sharedUserDefault();
            u->setIntegerForKey("unlockedLevels", 4);
            u->setStringForKey("padding", std::string(100000, 'x'));
            u->flush();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "stage " << stage;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_EQ(tarra_test::readFile(settingsPath()), before) << "stage " << stage;
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 3) << "stage " << stage;
        for (const auto& entry : std::filesystem::directory_iterator(home() + "/config/Tarravel")) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << entry.path() << " left by the killed save was not removed at the next load";
        }
        CCUserDefault::purgeSharedUserDefault();
    }
}

TEST_F(CCUserDefaultTest, AnUnreadableEntryCostsOnlyItself) {
    struct Case {
        const char* what;
        std::string entry;
    };
    const Case cases[] = {
        {"exponent in an integer", "<key>bad</key><integer>1e3</integer>"},
        {"integer out of range", "<key>bad</key><integer>99999999999999999999</integer>"},
        {"negative integer out of range", "<key>bad</key><integer>-99999999999999999999</integer>"},
        {"text in a real", "<key>bad</key><real>fast</real>"},
        {"value without its closing tag", "<key>bad</key><string>open"},
        {"key without its closing tag", "<key>bad<integer>3</integer>"},
        {"key without a value", "<key>bad</key>"},
        {"unknown element", "<key>bad</key><colour>red</colour>"},
        {"invalid UTF-8", "<key>bad</key><string>caf\xe9</string>"},
        {"element inside a string", "<key>bad</key><string>a<b/>c</string>"},
        {"nested dictionary", "<key>bad</key><dict><key>inner</key><integer>1</integer></dict>"},
        {"stray closing tag", "<key>bad</key><integer>3</integer></real>"},
    };
    std::filesystem::create_directories(home() + "/config/Tarravel");
    for (const Case& c : cases) {
        for (bool last : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (last ? ", cut off at the end of the file" : ""));
            // The broken entry sits between two good ones, or ends a file cut off after it.
            const std::string head =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                "\t<key>unlockedLevels</key>\n\t<integer>7</integer>\n";
            const std::string name = "\t<key>name</key>\n\t<string>hero</string>\n";
            const std::string bad = "\t" + c.entry + "\n";
            const std::string text = last ? head + name + bad : head + bad + name + "</dict>\n</plist>\n";
            FILE* f = std::fopen(settingsPath().c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);

            int levels = 0;
            const std::string log =
                captureLog([&] { levels = restart()->getIntegerForKey("unlockedLevels"); });
            EXPECT_EQ(levels, 7) << log;
            EXPECT_EQ(ud->getStringForKey("name"), "hero") << log;
            EXPECT_EQ(ud->getStringForKey("bad", "none"), "none");
            EXPECT_EQ(ud->getIntegerForKey("inner", -1), -1) << "a nested key stays nested";
            EXPECT_NE(log.find("bad"), std::string::npos) << log;
            EXPECT_NE(log.find("settings.plist"), std::string::npos) << log;
            EXPECT_FALSE(std::filesystem::exists(settingsPath() + ".unreadable-1")) << log;

            // The next save keeps them.
            ud->setIntegerForKey("unlockedLevels", 8);
            ASSERT_TRUE(ud->flush());
            EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 8);
            EXPECT_EQ(ud->getStringForKey("name"), "hero");
        }
    }
}

TEST_F(CCUserDefaultTest, AnUnreadableFileIsMovedAsideAndNeverOverwritten) {
    std::filesystem::create_directories(home() + "/config/Tarravel");
    const std::string unreadable[] = {
        "<plist><dict><key>x</key></dict>",
        std::string("bplist00\x01\x02", 10),
        "<plist><array/></plist>",
        "unlockedLevels = 12\n",
        "<plist><dict><key>a</key><integer>1e3</integer>",
        "",
    };
    int n = 0;
    for (const std::string& bad : unreadable) {
        SCOPED_TRACE(bad);
        ++n;
        FILE* f = std::fopen(settingsPath().c_str(), "wb");
        std::fwrite(bad.data(), 1, bad.size(), f);
        std::fclose(f);
        const std::string aside = settingsPath() + ".unreadable-" + std::to_string(n);
        const std::string log =
            captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels", 2), 2); });
        EXPECT_NE(log.find(aside), std::string::npos) << log;
        ud->setIntegerForKey("unlockedLevels", 4);
        ASSERT_TRUE(ud->flush());
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 4);
        // Every earlier file is still there as it was.
        for (int k = 1; k <= n; ++k) {
            EXPECT_EQ(tarra_test::readFile(settingsPath() + ".unreadable-" + std::to_string(k)),
                      unreadable[k - 1]);
        }
        std::filesystem::remove(settingsPath());
    }
    // A FIFO in its place is not waited on, and is moved aside as well.
    ASSERT_EQ(mkfifo(settingsPath().c_str(), 0600), 0);
    const std::string log =
        captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels", 2), 2); });
    EXPECT_NE(log.find("settings.plist"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(settingsPath() + ".unreadable-" + std::to_string(n + 1)));
    ud->setIntegerForKey("unlockedLevels", 4);
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 4);
}

TEST_F(CCUserDefaultTest, TemporaryFilesOfAnUnfinishedSaveAreRemovedAtTheNextLoad) {
    ud->setIntegerForKey("unlockedLevels", 3);
    ASSERT_TRUE(ud->flush());
    CCUserDefault::purgeSharedUserDefault();
    const std::string dir = home() + "/config/Tarravel/";
    for (const char* name :
         {"settings.plist.tmp-a1B2c3", "settings.plist.tmp-zzzzzz", "settings.plist.tmp-long1234",
          "other.plist.tmp-a1B2c3", "settings.plist.unreadable-1"}) {
        FILE* f = std::fopen((dir + name).c_str(), "wb");
        std::fputs("<plist><dict><key>half", f);
        std::fclose(f);
    }
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 3);
    EXPECT_FALSE(std::filesystem::exists(dir + "settings.plist.tmp-a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(dir + "settings.plist.tmp-zzzzzz"));
    for (const char* kept :
         {"settings.plist.tmp-long1234", "other.plist.tmp-a1B2c3", "settings.plist.unreadable-1"}) {
        EXPECT_TRUE(std::filesystem::exists(dir + kept)) << kept << " is not ours to remove";
    }
}

TEST_F(CCUserDefaultTest, LegacyValuesWinMoveIntoTheStoreAndLeaveTheFile) {
    EXPECT_EQ(CCUserDefault::getXMLFilePath(), legacyPath());
    ud->setIntegerForKey("unlockedLevels", 2);
    ud->setStringForKey("empty", "store");
    writeLegacy(
        "<unlockedLevels>6</unlockedLevels><a>true</a><b>TRUE</b><c>1</c><d> true</d>"
        "<n>12abc</n><f>2.5</f><s>text</s><empty/>");
    ASSERT_TRUE(CCUserDefault::isXMLFileExist());

    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 6);
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 6) << "now from the store";
    EXPECT_EQ(tarra_test::readFile(legacyPath()).find("unlockedLevels"), std::string::npos);
    EXPECT_TRUE(ud->getBoolForKey("a"));
    for (const char* key : {"b", "c", "d"}) {
        EXPECT_FALSE(ud->getBoolForKey(key, true)) << key;
        EXPECT_FALSE(ud->getBoolForKey(key, true)) << key << " stored as false";
    }
    EXPECT_EQ(ud->getIntegerForKey("n"), 12);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("f"), 2.5f);
    EXPECT_EQ(ud->getStringForKey("empty"), "store") << "an element without text is dropped";
    EXPECT_EQ(tarra_test::readFile(legacyPath()).find("empty"), std::string::npos);
    // A setter removes the key from the legacy file before storing: that was the last key, and the
    // emptied file stays until the next lookup deletes it.
    ud->setStringForKey("s", "new");
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());
    EXPECT_EQ(ud->getStringForKey("s"), "new");
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());

    // Migrated values were flushed to the store's file at once.
    EXPECT_EQ(restart()->getIntegerForKey("n"), 12);
    EXPECT_TRUE(restart()->getBoolForKey("a"));
}

TEST_F(CCUserDefaultTest, BrokenLegacyFileIsReportedAndIgnored) {
    ud->setIntegerForKey("unlockedLevels", 9);
    writeLegacy("");
    std::filesystem::resize_file(legacyPath(), 0);
    std::string log = captureLog([&] { EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 9); });
    EXPECT_NE(log.find("read root node error"), std::string::npos);
}
