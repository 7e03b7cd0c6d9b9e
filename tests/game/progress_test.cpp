// The level end: the HUD records the next level as unlocked in the user settings (it only ever
// grows) and fades to the next-level scene.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LevelTest.h"
#include "platform/linux/ccPlatformPaths.h"
#include "transitions/CCTransition.h"

using namespace tarra;
using tarravel::Game;
using tarravel::HUD;

namespace {

const CCPoint kLevelEnd(24736, 416);

struct ProgressCase {
    int stored;  // -1: never written
    int level;
    int expected;
};

class ProgressTest : public game_test::LevelTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, FinishingALevelRaisesUnlockedLevelsToTheNextOne) {
    const ProgressCase& c = GetParam();
    if (c.stored >= 0) CCUserDefault::sharedUserDefault()->setIntegerForKey("unlockedLevels", c.stored);
    start("tmx/map1.tmx", c.level);
    teleport(kLevelEnd);
    tick();
    teleport(kLevelEnd);
    tick();  // the game layer sets the flag; the HUD's update of the same frame acts on it
    EXPECT_TRUE(Game::IsLevelDone());
    EXPECT_EQ(HUD::GetActiveHud(), nullptr);
    EXPECT_EQ(count("stopAllEffects"), 1);

    // Read back from the file, as the next start of the program would.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("unlockedLevels"), c.expected);

    b2Vec2 frozen = playerBody()->GetPosition();
    ticks(3);
    EXPECT_EQ(playerBody()->GetPosition(), frozen);
    frame();
    EXPECT_NE(dynamic_cast<CCTransitionScene*>(director->getRunningScene()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stored, ProgressTest,
                         ::testing::Values(ProgressCase{-1, 1, 2}, ProgressCase{-1, 5, 6},
                                           ProgressCase{9, 5, 9}, ProgressCase{5, 5, 6}));

// The level end when the settings file is one the store must leave alone: a link to a folder of
// the player's, or a file that cannot be read now. The level still ends and the next one is
// unlocked for the run; the link, what it leads to and the file stay as they were, and a value
// the file held reads again once it can be read.
enum class HostileSettings { kLinkToFolder, kUnreadableNow };

class HostileSettingsTest : public game_test::LevelTest,
                            public ::testing::WithParamInterface<HostileSettings> {
protected:
    void TearDown() override {
        ccSetFileReadErrorForTesting("", 0);
        LevelTest::TearDown();
    }
};

TEST_P(HostileSettingsTest, TheLevelEndsAndTheSettingsFileStaysAsItWas) {
    const std::string path = CCUserDefault::getSettingsFilePath();
    const std::string folder = configDir + "/notes";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/plan.txt") << "the player's notes";
    if (GetParam() == HostileSettings::kLinkToFolder) {
        ASSERT_EQ(::symlink(folder.c_str(), path.c_str()), 0);
    } else {
        std::ofstream(path) << "<plist><dict><key>unlockedLevels</key><integer>9</integer></dict></plist>";
        ccSetFileReadErrorForTesting(path, EIO);
    }
    const auto contents = [](const std::string& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const bool linked = GetParam() == HostileSettings::kLinkToFolder;
    const std::string before = linked ? std::string() : contents(path);
    CCUserDefault::purgeSharedUserDefault();

    start("tmx/map1.tmx", 5);
    teleport(kLevelEnd);
    tick();
    teleport(kLevelEnd);
    tick();
    EXPECT_TRUE(Game::IsLevelDone());
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("unlockedLevels"), 6);
    frame();
    EXPECT_NE(dynamic_cast<CCTransitionScene*>(director->getRunningScene()), nullptr);

    CCUserDefault::purgeSharedUserDefault();
    ccSetFileReadErrorForTesting("", 0);
    if (linked) {
        EXPECT_EQ(std::filesystem::read_symlink(path).string(), folder);
    } else {
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("unlockedLevels"), 9);
    }
    EXPECT_EQ(contents(folder + "/plan.txt"), "the player's notes");
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        entries += entry.path().filename() != "settings.plist";
    EXPECT_EQ(entries, 0u) << "nothing was made beside the settings file";
}

INSTANTIATE_TEST_SUITE_P(Files, HostileSettingsTest,
                         ::testing::Values(HostileSettings::kLinkToFolder, HostileSettings::kUnreadableNow),
                         [](const ::testing::TestParamInfo<HostileSettings>& info) {
                             return info.param == HostileSettings::kLinkToFolder ? "LinkToAFolder"
                                                                                 : "UnreadableNow";
                         });

}  // namespace
