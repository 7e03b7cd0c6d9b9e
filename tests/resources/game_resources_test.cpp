// The game's own files, read by the engine's readers: every image decodes, every sprite sheet gives
// the frames the game asks for at the sizes the art was drawn for, and the PVR sheet loads.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GLTest.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "renderer/CCTexturePVR.h"
#include "renderer/ccGLStateCache.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;

namespace tarra_test {
namespace {

std::string resourceRoot() {
    // Falls back to an empty string when the variable is unset, which SetUp then rejects.
    const char* root = std::getenv("TARRA_RESOURCE_ROOT");
    return root ? root : "";
}

class GameResourcesTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_FALSE(resourceRoot().empty()) << "TARRA_RESOURCE_ROOT is not set";
        // A fresh autorelease pool catches objects made during the test, and TearDown pops it.
        CCPoolManager::sharedPoolManager()->push();
        // GPU capabilities are gathered before any texture is loaded, so the loaders know what
        // formats the context supports.
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // The cached GL state is cleared so that binds made under an earlier context are not taken
        // as current.
        ccGLInvalidateStateCache();
    }
    void TearDown() override {
        CCPoolManager::sharedPoolManager()->pop();
        // Purging the frame cache keeps one test's loaded sheets from satisfying another test's
        // lookups.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    }
};

TEST_F(GameResourcesTest, EveryImageDecodes) {
    int decoded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resourceRoot())) {
        // Only .png files are decoded; other files under the root are passed over.
        if (entry.path().extension() != ".png") continue;
        CCImage image;
        EXPECT_TRUE(image.initWithImageFile(entry.path().c_str())) << entry.path();
        EXPECT_GT(image.getWidth(), 0) << entry.path();
        EXPECT_GT(image.getHeight(), 0) << entry.path();
        ++decoded;
    }
    // More than 20 decodes shows the walk really found the art and not an empty folder.
    EXPECT_GT(decoded, 20);
}

struct FrameSet {
    const char* sheet;
    // For a plain name with first and last both 0, snprintf copies the name unchanged and the loop
    // runs once.
    const char* format;  // printf pattern of the frame names, or a plain name
    int first, last;
    // Compared with getOriginalSize, which is the frame's size before the sheet trimmed its
    // transparent border.
    float width, height;  // untrimmed size the art was drawn at
};

TEST_F(GameResourcesTest, SheetsGiveEveryFrameTheGameNames) {
    const FrameSet sets[] = {
        {"spriteSheets/clips-hd.plist", "run%04d.png", 1, 36, 128, 176},
        {"spriteSheets/clips-hd.plist", "jump0001.png", 0, 0, 128, 176},
        {"spriteSheets/coin_sheet.plist", "scn_01_coin", 0, 0, 64, 64},
        {"spriteSheets/coin_sheet.plist", "scn_01_coin_%d", 1, 7, 64, 64},
        {"spriteSheets/enemies.plist", "31-%d", 1, 6, 48, 64},
        {"spriteSheets/enemies.plist", "16-%d", 1, 6, 64, 48},
        {"spriteSheets/enemies.plist", "32-%d", 1, 6, 64, 48},
        {"spriteSheets/enemies.plist", "33-%d", 1, 6, 140, 164},
        {"spriteSheets/sprites.plist", "sand.png", 0, 0, 1136, 640},
        {"spriteSheets/sprites.plist", "map.png", 0, 0, 150, 110},
        {"spriteSheets/sprites.plist", "map_locked.png", 0, 0, 150, 110},
        {"spriteSheets/sprites.plist", "lock.png", 0, 0, 48, 56},
        {"spriteSheets/sprites.plist", "pedos.png", 0, 0, 30, 50},
    };
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : {"spriteSheets/clips-hd.plist", "spriteSheets/coin_sheet.plist",
                              "spriteSheets/enemies.plist", "spriteSheets/sprites.plist"}) {
        // All sheets go into the one shared cache first, and frames are then looked up by name
        // alone.
        cache->addSpriteFramesWithFile(sheet);
    }
    for (const FrameSet& set : sets) {
        for (int i = set.first; i <= set.last; ++i) {
            char name[64];
            std::snprintf(name, sizeof(name), set.format, i);
            CCSpriteFrame* frame = cache->spriteFrameByName(name);
            // A missing frame stops the test at once rather than dereferencing a null frame.
            ASSERT_NE(frame, nullptr) << name << " from " << set.sheet;
            EXPECT_EQ(frame->getOriginalSize().width, set.width) << name;
            EXPECT_EQ(frame->getOriginalSize().height, set.height) << name;
            EXPECT_NE(frame->getTexture(), nullptr) << name;
        }
    }
}

TEST_F(GameResourcesTest, CompressedPvrSheetLoads) {
    const std::string path =
        CCFileUtils::sharedFileUtils()->fullPathForFilename("spriteSheets/clips-hd.pvr.ccz");
    CCTexturePVR* pvr = CCTexturePVR::create(path.c_str());
    ASSERT_NE(pvr, nullptr) << path;
    // The compressed sheet is expected to decode to a 1024 × 1024 texture.
    EXPECT_EQ(pvr->getWidth(), 1024u);
    EXPECT_EQ(pvr->getHeight(), 1024u);
}

}  // namespace
}  // namespace tarra_test
