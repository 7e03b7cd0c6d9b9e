// The game's screens: the level selection's locks and taps, the menu's tables and sheets, and the
// HUD's counters and pause button.
#include <string>

#include "DataManager.h"
#include "LevelScene.h"
#include "LevelTest.h"
#include "MenuScene.h"
#include "TouchSprite.h"
#include "labels/CCLabelBMFont.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"
#include "transitions/CCTransition.h"

using namespace tarra;
using tarravel::Game;
using tarravel::HUD;
using tarravel::LevelScene;

namespace {

class ScenesTest : public game_test::LevelTest {
protected:
    // Stores the unlocked count unless it is negative, runs the level selection scene for one
    // frame and returns its first child, the level layer.
    LevelScene* showLevelSelection(int unlocked) {
        if (unlocked >= 0) CCUserDefault::sharedUserDefault()->setIntegerForKey("unlockedLevels", unlocked);
        CCScene* scene = LevelScene::CreateScene();
        run(scene);
        frame();
        return static_cast<LevelScene*>(scene->getChildren()->objectAtIndex(0));
    }

    // The level numbers of the stations that can be tapped, in child order.
    static std::vector<int> unlockedStations(LevelScene* layer) {
        std::vector<int> tags;
        CCObject* child = nullptr;
        // Stations that can be tapped carry their level number as a positive tag; locked ones and
        // other children have tags of zero or below and are skipped.
        CCARRAY_FOREACH(layer->getChildren(), child) {
            int tag = static_cast<CCNode*>(child)->getTag();
            if (tag > 0) tags.push_back(tag);
        }
        return tags;
    }

    static std::string text(HUD* hud, int tag) {
        auto* label = dynamic_cast<CCLabelBMFont*>(hud->getChildByTag(tag));
        return label ? label->getString() : "";
    }
};

TEST_F(ScenesTest, OnlyLevelOneAndTheLevelsUpToTheSavedOneAreOpen) {
    struct Case {
        int stored;
        std::vector<int> open;
    };
    // A count never written and a stored 0 both leave only level 1 open.
    const Case cases[] = {{-1, {1}}, {0, {1}}, {5, {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {  // -1: never written
        if (c.stored >= 0) CCUserDefault::sharedUserDefault()->setIntegerForKey("unlockedLevels", c.stored);
        EXPECT_EQ(unlockedStations(LevelScene::create()), c.open) << c.stored;
    }
    // A count above the number of levels opens every station, which stops at level 19.
    CCUserDefault::sharedUserDefault()->setIntegerForKey("unlockedLevels", 25);
    std::vector<int> all = unlockedStations(LevelScene::create());
    EXPECT_EQ(all.size(), 19u);  // no station offers level 20
}

TEST_F(ScenesTest, TappingAnOpenStationStartsItsLevelOnceAndALockedOneDoesNothing) {
    LevelScene* layer = showLevelSelection(2);
    CCNode* second = layer->getChildByTag(2);
    ASSERT_NE(second, nullptr);
    CCNode* locked = nullptr;
    CCObject* child = nullptr;
    // A locked station is the z-order 3 child with a negative tag that holds exactly one child.
    CCARRAY_FOREACH(layer->getChildren(), child) {
        auto* node = static_cast<CCNode*>(child);
        if (node->getZOrder() == 3 && node->getTag() < 0 && node->getChildrenCount() == 1) locked = node;
    }
    ASSERT_NE(locked, nullptr);

    press(locked->getPositionX(), locked->getPositionY());
    release(locked->getPositionX(), locked->getPositionY());
    // A tap on a locked station plays no click and starts nothing.
    EXPECT_EQ(count("playEffect sfx/click.caf"), 0);

    press(second->getPositionX(), second->getPositionY());
    release(second->getPositionX(), second->getPositionY());
    EXPECT_EQ(count("playEffect sfx/click.caf"), 1);
    EXPECT_EQ(Game::GetMapFile(), "tmx/map2.tmx");
    EXPECT_EQ(Game::GetLevel(), 2);
    // The layer turns its touches off after the first open tap, so a second tap cannot start the
    // level again.
    EXPECT_FALSE(layer->isTouchEnabled());
    frame();
    // The next scene is entered through a transition, which is running one frame later.
    EXPECT_NE(dynamic_cast<CCTransitionScene*>(director->getRunningScene()), nullptr);
}

TEST_F(ScenesTest, TheMenuFillsTheMapTableAndLoadsTheSheetsOnce) {
    run(tarravel::MenuScene::CreateScene());
    frame();
    // The map table holds exactly 20 names, indices 0 to 19, and gives null past the end.
    EXPECT_STREQ(tarravel::LevelMaps::Get(0), "tmx/map1.tmx");
    EXPECT_STREQ(tarravel::LevelMaps::Get(19), "tmx/map20.tmx");
    EXPECT_EQ(tarravel::LevelMaps::Get(20), nullptr);
    unsigned int batches = tarravel::DataManager::Get()->getChildrenCount();
    // The shared data manager holds four sheet batches, and a second menu does not add to them.
    EXPECT_EQ(batches, 4u);
    ASSERT_NE(tarravel::MenuScene::create(), nullptr);
    EXPECT_EQ(tarravel::DataManager::Get()->getChildrenCount(), batches);
    EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("run0036.png"), nullptr);
    // The camp music is started once by CreateScene and once more by the extra create.
    EXPECT_EQ(count("playBackgroundMusic sounds/camp.mp3"), 2);
}

TEST_F(ScenesTest, TheHudCountsAndThePauseButtonTogglesTheGame) {
    start();
    HUD* hud = HUD::GetActiveHud();
    ASSERT_NE(hud, nullptr);
    // 10.4 × 32 is 332.8 points, just over 3 × 100, so a single step still shows 3.
    teleport(CCPoint(10.4f * 32, 400));
    tick();
    // The body stepped to about 10.8 m: 346 points, over 100 is 3.
    EXPECT_EQ(text(hud, HUD::kDistanceLabelTag), "3 M");
    EXPECT_EQ(text(hud, HUD::kCoinLabelTag), "0 C");
    EXPECT_EQ(text(hud, HUD::kTimeLabelTag), "0 T");

    // A press on the pause icon is also a tap for the game layer.
    CCPoint icon = hud->GetPauseButton()->getPosition();
    press(icon.x, icon.y);
    tick();
    EXPECT_TRUE(game->IsPaused());
    EXPECT_GT(Game::GetTapTime(), 0.0f);
    // The second press and release unpause the game; pausing was counted twice against one resume.
    release(icon.x, icon.y);
    press(icon.x, icon.y);
    release(icon.x, icon.y);
    tick();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(count("pauseBackgroundMusic"), 2);
    EXPECT_EQ(count("resumeBackgroundMusic"), 1);
}

}  // namespace
