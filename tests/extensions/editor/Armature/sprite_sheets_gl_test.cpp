// Sprite sheets loaded with armature configuration files, and the point-in-sprite test: these need
// textures, so a GL context.
#include <cstdlib>
#include <fstream>
#include <string>

#include "../../../engine/sprites/SpriteTest.h"
#include "Polling.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/Armature/CCArmatureMath.h"
#include "editor/Armature/CCDataReaderHelper.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;
using namespace tarra::extension;

namespace tarra_test {
namespace {

class ArmatureSheetTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // mkdtemp fills in the XXXXXX in place, so the array must be writable and afterwards holds
        // the directory it created.
        char pattern[] = "/tmp/armature_sheet_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
        // Copies the fixture sheet into an art/ subfolder, so the config written by writeConfig
        // can name it as "art/sheet.png" relative to the temp directory. The single quotes keep
        // each path one shell word, and a non-zero exit stops the test before it runs.
        ASSERT_EQ(
            std::system(("mkdir -p '" + dir + "art' && cp '" TARRA_FIXTURES_DIR "/sprites/sheet.plist' '" +
                         TARRA_FIXTURES_DIR "/sprites/sheet.png' '" + dir + "art/'")
                            .c_str()),
            0);
        manager = CCArmatureDataManager::shared();
    }

    void TearDown() override {
        // Purges the shared manager before the directory is deleted, so SetUp's next call to
        // shared() starts each test with no armatures, relative data or noted sheets.
        CCArmatureDataManager::purge();
        EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
        SpriteTest::TearDown();
        CCDirector::sharedDirector()->release();
    }

    // Writes a one-armature config ("hero") whose config_file_path lists the sheet image relative
    // to the temp directory. The ofstream is a temporary, so it is flushed and closed at the end
    // of that statement, before the path is returned.
    std::string writeConfig(const std::string& name) {
        const std::string path = dir + name;
        std::ofstream(path) << R"({"armature_data":[{"name":"hero"}],"config_file_path":["art/sheet.png"]})";
        return path;
    }

    // Null means the sheet's frames are not registered in the global frame cache, or no longer
    // are; "quad.png" is a frame inside the fixture sheet.
    static CCSpriteFrame* frame() {
        return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("quad.png");
    }

    CCArmatureDataManager* manager = nullptr;
    std::string dir;
};

// The config lists art/sheet.png, but the entry noted under the config path is the sibling plist
// with the temp directory prefixed. Removing the config drops both the frames and the armature
// data.
TEST_F(ArmatureSheetTest, SynchronousLoadNotesTheSheetsUnderTheFileAndRemovalDropsThem) {
    const std::string config = writeConfig("hero.json");
    manager->loadConfigFile(config.c_str());
    EXPECT_NE(frame(), nullptr);
    EXPECT_EQ(manager->getRelativeData(config.c_str())->plistFiles,
              std::vector<std::string>{dir + "art/sheet.plist"});

    manager->removeConfigFile(config.c_str());
    EXPECT_EQ(frame(), nullptr);
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
}

TEST_F(ArmatureSheetTest, LoadWithImageSkipsTheFilesOwnSheets) {
    const std::string config = writeConfig("hero.json");
    const std::string plist = dir + "art/sheet.plist", image = dir + "art/sheet.png";
    manager->loadConfigFileWithImage(image.c_str(), plist.c_str(), config.c_str());
    // Loading with an explicit image turns auto-loading of sprite files off, which is why the
    // config's own list adds nothing more.
    EXPECT_FALSE(manager->isAutoLoadSpriteFile());
    EXPECT_NE(frame(), nullptr);
    // Only the named sheet is noted: the file's own list was not auto-loaded.
    EXPECT_EQ(manager->getRelativeData(config.c_str())->plistFiles, std::vector<std::string>{plist});
}

TEST_F(ArmatureSheetTest, AsynchronousSheetsAreNotedUnderTheEmptyPath) {
    // Local CCObject subclass whose method serves as the progress selector; it keeps only the
    // latest progress value.
    class Done : public CCObject {
    public:
        void onProgress(float progress) { last = progress; }
        float last = 0;
    };
    Done* done = new Done();
    const std::string config = writeConfig("hero.json");
    manager->loadConfigFileAsync(config.c_str(), done, schedule_selector(Done::onProgress));
    // Frames must be pumped, because the loader reports progress through the scheduler. Exact
    // equality with 1.0 is the end of loading, and the last value is streamed out if it never
    // arrives.
    EXPECT_TRUE(pumpFramesUntil([&] { return done->last == 1.0f; })) << done->last;
    EXPECT_NE(frame(), nullptr);
    EXPECT_NE(manager->getArmatureData("hero"), nullptr);
    // Sheets loaded asynchronously are noted under the empty path, not under the config's path,
    // which stays empty.
    EXPECT_EQ(manager->getRelativeData("")->plistFiles, std::vector<std::string>{dir + "art/sheet.plist"});
    EXPECT_TRUE(manager->getRelativeData(config.c_str())->plistFiles.empty());
    // done was created with new, so this release is its owner's matching call.
    done->release();
}

TEST_F(ArmatureSheetTest, SpriteContainsPointsOnItsEdges) {
    manager->addSpriteFrameFromFile((dir + "art/sheet.plist").c_str(), (dir + "art/sheet.png").c_str(), "");
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame());
    ASSERT_NE(sprite, nullptr);
    // With anchor (0,0) at (100,50), the sprite covers x 100..100+width and y 50..50+height. Both
    // corners count as inside, x 99 is outside, and the local point for the bottom-left corner is
    // (0,0).
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(CCPoint(100, 50));
    const CCSize size = sprite->getContentSize();
    CCPoint local;
    EXPECT_TRUE(CCArmatureMath::isSpriteContainPoint(sprite, CCPoint(100, 50), local));
    EXPECT_TRUE(local.equals(CCPoint(0, 0)));
    EXPECT_TRUE(CCArmatureMath::isSpriteContainPoint(sprite, CCPoint(100 + size.width, 50 + size.height)));
    EXPECT_FALSE(CCArmatureMath::isSpriteContainPoint(sprite, CCPoint(99, 50)));
}

}  // namespace
}  // namespace tarra_test
