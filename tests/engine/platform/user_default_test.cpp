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
        CCUserDefault::purgeSharedUserDefault();
    }
}

TEST_F(CCUserDefaultTest, UnreadableSettingsFileStartsFromDefaults) {
    std::filesystem::create_directories(home() + "/config/Tarravel");
    for (const std::string bad :
         {"<plist><dict><key>x</key></dict>", "bplist00\x01\x02", "<plist><array/></plist>"}) {
        FILE* f = std::fopen(settingsPath().c_str(), "wb");
        std::fwrite(bad.data(), 1, bad.size(), f);
        std::fclose(f);
        std::string log = captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels", 2), 2); });
        EXPECT_NE(log.find("settings.plist"), std::string::npos) << bad;
    }
    // A FIFO in its place is not waited on.
    std::filesystem::remove(settingsPath());
    ASSERT_EQ(mkfifo(settingsPath().c_str(), 0600), 0);
    std::string log = captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels", 2), 2); });
    EXPECT_NE(log.find("settings.plist"), std::string::npos);
    ud->setIntegerForKey("unlockedLevels", 4);
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 4);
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
