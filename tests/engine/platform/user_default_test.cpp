/*
 * Tests the persistent typed settings store reached through CCUserDefault, using a fixture whose
 * ud pointer is replaced by restart(), which reloads the store from the saved file. Some tests set
 * values, flush, restart and compare what every getter answers before and after. Others write
 * hand-made text or binary plist bytes to settingsPath() and then check what loads, what the log
 * names, and which side copies (.unreadable-N, .partly-read-N) exist. Child processes from inChild
 * and startChild cover a save at exit, a kill mid-write through the atomic write hook, and a
 * second running copy. Two pipes put the parent and that child in a fixed order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Polling.h"
#include "UserDefaultTest.h"

using namespace tarra;
using namespace user_default_test;
using tarra_test::captureLog;

TEST_F(CCUserDefaultTest, TypedValuesDefaultsAndConversions) {
    // An absent key answers 0 here and the caller's default on the next line, so these lookups
    // must not create the key.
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
    // The leading blank is skipped and the trailing letters are ignored, so this reads back as the
    // integer 12 further down.
    ud->setStringForKey("num", " 12abc");
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 5);
    EXPECT_TRUE(ud->getBoolForKey("sound"));
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.75f);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("best"), 12.125);
    EXPECT_EQ(ud->getStringForKey("name"), "hero");
    // A number answers its text; a string answers as a number by its leading digits.
    EXPECT_EQ(ud->getStringForKey("unlockedLevels"), "5");
    // A true bool answers "1" as text, not "true".
    EXPECT_EQ(ud->getStringForKey("sound"), "1");
    EXPECT_EQ(ud->getStringForKey("best"), "12.125");
    // A float answers with the shortest text of the float, not of its widened double.
    ud->setFloatForKey("ratio", 0.1f);
    EXPECT_EQ(ud->getStringForKey("ratio"), "0.1");
    // "YES" reads as true while "hero" reads as false, so bool conversion of text is not simply
    // "non-empty".
    EXPECT_TRUE(ud->getBoolForKey("yes"));
    EXPECT_FALSE(ud->getBoolForKey("name"));
    EXPECT_EQ(ud->getIntegerForKey("num"), 12);
    // The double 12.125 answers 12 as an integer: the fraction is dropped.
    EXPECT_EQ(ud->getIntegerForKey("best"), 12);
    // Nothing is written to disk until flush, so no setter here has created the settings file.
    EXPECT_FALSE(std::filesystem::exists(settingsPath())) << "setters do not write";
}

TEST_F(CCUserDefaultTest, ValuesSurviveARestart) {
    ud->setIntegerForKey("unlockedLevels", 7);
    // Markup characters and CR LF in a value must be escaped on save and restored exactly on load.
    ud->setStringForKey("name", "a <b> & \"c\"\r\n");
    ud->setBoolForKey("sound", false);
    ud->setDoubleForKey("best", 0.1);
    // A value that is only whitespace and a key that is one blank must survive the file untrimmed.
    ud->setStringForKey("blank", " \n");
    ud->setStringForKey(" ", "a key of one blank");
    ASSERT_TRUE(ud->flush());
    ASSERT_TRUE(std::filesystem::exists(settingsPath()));
    restart();
    // The default "none" shows that the key was found and not defaulted.
    EXPECT_EQ(ud->getStringForKey("blank", "none"), " \n");
    EXPECT_EQ(ud->getStringForKey(" "), "a key of one blank");
    EXPECT_EQ(ud->getIntegerForKey("unlockedLevels"), 7);
    EXPECT_EQ(ud->getStringForKey("name"), "a <b> & \"c\"\r\n");
    // A default of true makes a stored false distinguishable from a missing key.
    EXPECT_FALSE(ud->getBoolForKey("sound", true));
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("best"), 0.1);

    // A program that ends without flushing still saves its settings.
    CCUserDefault::purgeSharedUserDefault();
    // kAsFromMain ends the child as if it returned from main, so exit-time handling runs even
    // though the child never calls flush.
    const int status = inChild(
        [] {
            CCUserDefault::sharedUserDefault()->setIntegerForKey("unlockedLevels", 8);
            return 0;
        },
        ChildEnd::kAsFromMain);
    EXPECT_TRUE(exitedWith(status, 0)) << "a sanitizer report in the child exits non-zero";
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 8);
}

// A program that ends without a flush, by returning from main, saves at its exit what the legacy
// file holds by then: one made during the run, or one that could be read only at the end.
TEST_F(CCUserDefaultTest, TheSaveAtExitTakesTheLegacyFilesKeys) {
    // start runs before the store is first used, and end runs after one setting has changed but
    // before the child exits.
    struct Case {
        const char* what;
        std::function<void()> start;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"made during the run", [] {}, [] { writeLegacy("<unlockedLevels>12</unlockedLevels>"); }},
        {"read only at the end",
         [] {
             // The legacy file exists, but reading it fails with EIO until end clears the error,
             // so the first load finds nothing in it.
             writeLegacy("<unlockedLevels>12</unlockedLevels>");
             ccSetFileReadErrorForTesting(legacyPath(), EIO);
         },
         [] { ccSetFileReadErrorForTesting("", 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startClean();
        const int status = inChild(
            [&] {
                c.start();
                CCUserDefault* u = CCUserDefault::sharedUserDefault();
                const int levels = u->getIntegerForKey("unlockedLevels");
                u->setIntegerForKey("coins", 3);
                c.end();
                // The child returns 1 if the legacy 12 was already visible at its first read; both
                // cases expect it to be hidden then.
                return levels == 0 ? 0 : 1;
            },
            ChildEnd::kAsFromMain);
        EXPECT_TRUE(exitedWith(status, 0)) << "a sanitizer report in the child exits non-zero";
        // After the exit save, the legacy value and the value set during the run are both in the
        // new file.
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 12);
        EXPECT_EQ(ud->getIntegerForKey("coins"), 3);
        // isXMLFileExist must answer false once the exit save has taken the legacy keys.
        EXPECT_FALSE(CCUserDefault::isXMLFileExist());
    }
}

// Every getter answers the same for a number before and after a restart: a float whose shortest
// text reads back through a double as another float, and the double a float answers with.
TEST_F(CCUserDefaultTest, ANumberReadsTheSameByEveryGetterAfterARestart) {
    const float floats[] = {
        0.1f,          0.75f, 7.038531e-26f, FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
        2147483520.0f, -0.0f, INFINITY,      NAN};
    const double doubles[] = {0.1, DBL_MAX, std::numeric_limits<double>::denorm_min(), -0.0, -INFINITY, NAN};
    // Bit patterns, so that -0 and NaN compare as themselves.
    const auto bits = [](auto value) {
        std::uint64_t out = 0;
        std::memcpy(&out, &value, sizeof(value));
        return out;
    };
    std::vector<std::string> keys;
    for (float f : floats) {
        // Each key carries a running index, so the floats are keys 0 to 9 and the doubles are keys
        // 10 to 15.
        keys.push_back("float " + std::to_string(keys.size()));
        ud->setFloatForKey(keys.back().c_str(), f);
    }
    for (double d : doubles) {
        keys.push_back("double " + std::to_string(keys.size()));
        ud->setDoubleForKey(keys.back().c_str(), d);
    }
    // Each line joins every getter's answer for one key, so a single vector comparison covers all
    // getters for all keys.
    const auto answers = [&] {
        std::vector<std::string> out;
        for (const std::string& key : keys) {
            const char* k = key.c_str();
            out.push_back(key + ": float " + std::to_string(bits(ud->getFloatForKey(k))) + ", double " +
                          std::to_string(bits(ud->getDoubleForKey(k))) + ", int " +
                          std::to_string(ud->getIntegerForKey(k)) + ", bool " +
                          std::to_string(ud->getBoolForKey(k)) + ", string " + ud->getStringForKey(k));
        }
        return out;
    };
    const std::vector<std::string> before = answers();
    // Each float must read back bit for bit even before a save, including -0 and NaN.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(bits(ud->getFloatForKey(keys[i].c_str())), bits(floats[i])) << keys[i];
    ASSERT_TRUE(ud->flush());
    restart();
    EXPECT_EQ(answers(), before);
    // keys[0] holds 0.1f, whose text stays the shortest float text after a reload.
    EXPECT_EQ(ud->getStringForKey(keys[0].c_str()), "0.1");
}

// Text the store's file cannot hold is refused: the store keeps what it had, every other setting is
// saved, and flush answers false, as what was set is not saved.
TEST_F(CCUserDefaultTest, TextTheFileCannotHoldIsRefusedAndTheOtherSettingsSurvive) {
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
        SCOPED_TRACE(c.what);
        // Each case starts from a store freshly loaded from the last saved file.
        restart()->setIntegerForKey("unlockedLevels", 4);
        ud->setStringForKey("name", "hero");
        // captureLog returns what was logged during the call, which must include the word
        // "refused".
        const std::string log = captureLog([&] { ud->setStringForKey(c.key.c_str(), c.value); });
        EXPECT_NE(log.find("refused"), std::string::npos) << log;
        // For "name" the refused set leaves "hero" in place; for the bad key nothing is stored, so
        // the default "absent" comes back.
        EXPECT_EQ(ud->getStringForKey(c.key.c_str(), "absent"), c.key == "name" ? "hero" : "absent");
        ud->setIntegerForKey("unlockedLevels", 5);
        // flush answers false because the refused value was not saved, yet the next lines show the
        // other settings were written.
        EXPECT_FALSE(ud->flush());
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 5);
        EXPECT_EQ(ud->getStringForKey("name"), "hero");
    }
}

TEST_F(CCUserDefaultTest, AWriterKilledMidWriteLeavesThePreviousFileIntact) {
    ud->setIntegerForKey("unlockedLevels", 3);
    ASSERT_TRUE(ud->flush());
    const std::string before = tarra_test::readFile(settingsPath());
    CCUserDefault::purgeSharedUserDefault();

    // The hook reports write stages; the child is killed at stage 0, then in a second child at
    // stage 1.
    for (int stage : {0, 1}) {
        const int status = inChild([stage] {
            // The hook lambda captures nothing, so it reads the stage from a static that stage is
            // copied into.
            static int killAt;
            killAt = stage;
            ccSetAtomicWriteHookForTesting([](int s) {
                if (s == killAt) raise(SIGKILL);
            });
            CCUserDefault* u = CCUserDefault::sharedUserDefault();
            u->setIntegerForKey("unlockedLevels", 4);
            u->setStringForKey("padding", std::string(100000, 'x'));
            u->flush();
            return 0;
        });
        // The child must end by SIGKILL; a normal return would mean the hook never reached that
        // stage.
        ASSERT_TRUE(WIFSIGNALED(status)) << "stage " << stage;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        // The old file must be byte-identical to before, whatever stage the killed write reached.
        EXPECT_EQ(tarra_test::readFile(settingsPath()), before) << "stage " << stage;
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 3) << "stage " << stage;
        // A ".tarra-save-" file left by the killed writer must be removed by the load that
        // restart() just did.
        for (const auto& entry : std::filesystem::directory_iterator(home() + "/config/Tarravel")) {
            EXPECT_EQ(entry.path().filename().string().find(".tarra-save-"), std::string::npos)
                << entry.path() << " left by the killed save was not removed at the next load";
        }
        // Purge so the next child does not start from the instance that restart() loaded here.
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
        // Each broken entry is tried between two good ones in a closed file, and also last in a
        // file cut off before </dict></plist>.
        for (bool last : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (last ? ", cut off at the end of the file" : ""));
            // The broken entry sits between two good ones, or ends a file cut off after it.
            const std::string head =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                "\t<key>unlockedLevels</key>\n\t<integer>7</integer>\n";
            const std::string name = "\t<key>name</key>\n\t<string>hero</string>\n";
            const std::string bad = "\t" + c.entry + "\n";
            const std::string text = last ? head + name + bad : head + bad + name + "</dict>\n</plist>\n";
            // The file is written directly, bypassing the store.
            FILE* f = std::fopen(settingsPath().c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);

            int levels = 0;
            const std::string log =
                captureLog([&] { levels = restart()->getIntegerForKey("unlockedLevels"); });
            EXPECT_EQ(levels, 7) << log;
            EXPECT_EQ(ud->getStringForKey("name"), "hero") << log;
            // The broken key must be absent, and the nested "inner" must not be lifted to the top
            // level.
            EXPECT_EQ(ud->getStringForKey("bad", "none"), "none");
            EXPECT_EQ(ud->getIntegerForKey("inner", -1), -1) << "a nested key stays nested";
            // The log must name both the broken key and the settings file.
            EXPECT_NE(log.find("bad"), std::string::npos) << log;
            EXPECT_NE(log.find("settings.plist"), std::string::npos) << log;
            // A file with readable entries is loaded in part, not moved aside as unreadable.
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
    // Each file yields nothing usable: a key without a value, a binary plist header with nothing
    // valid after it, an array root, plain text, an unclosed file with an unreadable integer, and
    // an empty file.
    const std::string unreadable[] = {
        "<plist><dict><key>x</key></dict>",
        std::string("bplist00\x01\x02", 10),
        "<plist><array/></plist>",
        "unlockedLevels = 12\n",
        "<plist><dict><key>a</key><integer>1e3</integer>",
        "",
    };
    // n numbers the expected side copy, since each load moves the unreadable file to the next free
    // .unreadable-N.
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
        // The good saved file is removed so that the next bad file is the only settings file.
        std::filesystem::remove(settingsPath());
    }
    // A FIFO in its place is not waited on, and is moved aside as well.
    ASSERT_EQ(mkfifo(settingsPath().c_str(), 0600), 0);
    const std::string log =
        captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels", 2), 2); });
    // Exactly one log line names the FIFO, and it is moved aside as number n + 1, that is 7.
    EXPECT_EQ(linesNaming(log, "a FIFO, not a regular file"), 1u) << log;
    EXPECT_TRUE(std::filesystem::is_fifo(settingsPath() + ".unreadable-" + std::to_string(n + 1)));
    ud->setIntegerForKey("unlockedLevels", 4);
    ASSERT_TRUE(ud->flush());
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 4);
}

TEST_F(CCUserDefaultTest, ASecondCopyOfTheGameLeavesTheFirstOnesSaveAlone) {
    ud->setIntegerForKey("unlockedLevels", 3);
    ASSERT_TRUE(ud->flush());
    CCUserDefault::purgeSharedUserDefault();
    // These are static so the captureless hook lambda in the child can reach the pipe ends.
    static int ready[2];
    static int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = startChild([] {
        // The first copy stops halfway through writing its save until the second has started.
        ccSetAtomicWriteHookForTesting([](int stage) {
            char c = 0;
            // At stage 0 the child signals on ready and then blocks on go until the parent writes
            // a byte.
            if (stage == 0 && write(ready[1], &c, 1) == 1) (void)!read(go[0], &c, 1);
        });
        CCUserDefault* first = CCUserDefault::sharedUserDefault();
        first->setIntegerForKey("unlockedLevels", 9);
        return first->flush() ? 0 : 1;
    });
    ASSERT_GE(child, 0);
    std::string signal;
    // Wait until a byte arrives on ready, which means the child is halfway through its save.
    ASSERT_TRUE(tarra_test::readUntil(ready[0], &signal, [](const std::string& t) { return !t.empty(); }))
        << "the first copy never reached its save";
    // Loading while the first copy is mid-save must see the old 3 and leave its ".tarra-save-"
    // file in place.
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 3);
    bool seen = false;
    for (const auto& entry : std::filesystem::directory_iterator(home() + "/config/Tarravel"))
        seen = seen || entry.path().filename().string().find(".tarra-save-") != std::string::npos;
    EXPECT_TRUE(seen) << "the first copy's save in progress was removed";
    char c = 0;
    // Releasing the child lets its save finish, after which its 9 must be what loads.
    ASSERT_EQ(write(go[1], &c, 1), 1);
    const int status = waitForChild(child);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    EXPECT_TRUE(exitedWith(status, 0)) << "the first copy's save failed";
    EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 9);
}

TEST_F(CCUserDefaultTest, AFileNotReadWholeIsKeptBeforeTheFirstSaveReplacesIt) {
    struct Case {
        const char* what;
        std::string text;
        int levels;
        const char* leftOut;
    };
    // Each file loads only in part; levels is the expected unlockedLevels after the load, and
    // leftOut is the entry the log must name.
    const Case cases[] = {
        {"its only entry unreadable",
         kPlistHead + "<dict><key>unlockedLevels</key><integer>1e3</integer></dict></plist>", 0,
         "unlockedLevels"},
        {"an integer with trailing text", plistWith("<key>coins</key><integer>12x</integer>"), 7, "coins"},
        {"an array", plistWith("<key>list</key><array><integer>1</integer></array>"), 7, "list"},
        {"a dictionary", plistWith("<key>opts</key><dict><key>a</key><true/></dict>"), 7, "opts"},
        {"a date", plistWith("<key>when</key><date>2024-01-01T00:00:00Z</date>"), 7, "when"},
        {"data", plistWith("<key>blob</key><data>AAEC</data>"), 7, "blob"},
        {"an integer beyond 64 bits", plistWith("<key>big</key><integer>18446744073709551615</integer>"), 7,
         "big"},
        {"a key twice", plistWith("<key>unlockedLevels</key><integer>7</integer>"), 7, "unlockedLevels"},
        {"an unclosed dictionary swallowing the entries after it",
         kPlistHead +
             "<dict><key>unlockedLevels</key><integer>7</integer><key>opts</key><dict><key>a</key><true/>"
             "<key>name</key><string>hero</string></dict></plist>\n",
         7, "opts"},
        {"a binary date", binaryWith("when", [](tarra_test::BplistBuilder& b) { return b.date(); }), 7,
         "when"},
        // 2^70 and -2^64 in 16 bytes: not the low 64 bits, which read as 0.
        {"a binary integer beyond 64 bits",
         binaryWith("big", [](tarra_test::BplistBuilder& b) { return sixteenByteInteger(b, 0x40, 0); }), 7,
         "big"},
        {"a binary negative integer beyond 64 bits",
         binaryWith("big", [](tarra_test::BplistBuilder& b) { return sixteenByteInteger(b, ~0ull, 0); }), 7,
         "big"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping the config directory keeps side copies from earlier cases out of this one.
        std::filesystem::remove_all(home() + "/config");
        const std::string& text = c.text;
        writeFile(settingsPath(), text);
        // A name already taken is never replaced: the copy takes the first free number.
        writeFile(settingsPath() + ".partly-read-1", "the player's own");

        int levels = -1;
        const std::string loadLog =
            captureLog([&] { levels = restart()->getIntegerForKey("unlockedLevels"); });
        EXPECT_EQ(levels, c.levels) << loadLog;
        EXPECT_NE(loadLog.find(std::string("entry ") + c.leftOut), std::string::npos) << loadLog;
        ud->setIntegerForKey("unlockedLevels", levels + 1);
        bool saved = false;
        // The first flush after a partial load keeps the original bytes as a side copy and logs
        // its path.
        const std::string saveLog = captureLog([&] { saved = ud->flush(); });
        ASSERT_TRUE(saved) << saveLog;
        const std::string copy = settingsPath() + ".partly-read-2";
        EXPECT_EQ(tarra_test::readFile(copy), text);
        EXPECT_NE(saveLog.find(copy), std::string::npos) << saveLog;
        EXPECT_EQ(tarra_test::readFile(settingsPath() + ".partly-read-1"), "the player's own");

        // The new file is whole: later saves keep no more copies.
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), levels + 1);
        ud->setIntegerForKey("unlockedLevels", levels + 2);
        ASSERT_TRUE(ud->flush());
        EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), levels + 2);
        // A whole file needs no copy, so no .partly-read-3 appears.
        EXPECT_FALSE(std::filesystem::exists(settingsPath() + ".partly-read-3"));
    }
}

TEST_F(CCUserDefaultTest, ANulByteFromABinaryFileNeverReachesTheSavedFile) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case puts a NUL inside a binary plist string or key.
    const Case cases[] = {
        {"ASCII string",
         binaryWith("name", [](tarra_test::BplistBuilder& b) { return b.ascii(std::string("b\0c", 3)); })},
        {"UTF-16 string",
         binaryWith("name",
                    [](tarra_test::BplistBuilder& b) { return b.utf16(std::u16string(u"\u00e9\0c", 3)); })},
        {"key",
         binaryWith(std::string("na\0me", 5), [](tarra_test::BplistBuilder& b) { return b.ascii("hero"); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home() + "/config");
        writeFile(settingsPath(), c.bytes);
        const std::string log =
            captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 7); });
        // The entry is left out with a log line naming NUL, so "name" answers its default.
        EXPECT_NE(log.find("NUL"), std::string::npos) << log;
        EXPECT_EQ(ud->getStringForKey("name", "none"), "none");
        // Three save and reload rounds must each parse whole, so no NUL reaches the text file.
        for (int start = 1; start <= 3; ++start) {
            ud->setIntegerForKey("unlockedLevels", 7 + start);
            ASSERT_TRUE(ud->flush());
            const std::string reload =
                captureLog([&] { EXPECT_EQ(restart()->getIntegerForKey("unlockedLevels"), 7 + start); });
            EXPECT_EQ(reload.find("left out"), std::string::npos)
                << "the saved file parses whole: " << reload;
            EXPECT_EQ(reload.find("malformed"), std::string::npos) << reload;
        }
        // The partly read binary file is kept as .partly-read-1, the first free number in the
        // wiped directory.
        EXPECT_EQ(tarra_test::readFile(settingsPath() + ".partly-read-1"), c.bytes);
    }
}
