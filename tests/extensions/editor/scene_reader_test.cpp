/*
 * Checks how the scene reader turns JSON scene files into node trees with attached components:
 * object properties, sprite, attribute, audio, particle, GUI and armature components, and the
 * failures that give null and a log line. Each test writes its scene and any JSON or plist files
 * it refers to into a directory of its own, then reads the scene through the shared reader with
 * the log captured. read always writes the scene to scene.json in that directory, replacing any
 * earlier one, so that name appears in every scene read's log lines. TearDown purges the shared
 * scene reader, armature data manager, action manager and GUI reader before deleting the
 * directory, since tests look up timelines and armature data in those shared managers by name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "WidgetTest.h"
#include "base/CCArray.h"
#include "base/CCSet.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "editor/ActionManager.h"
#include "editor/ActionNode.h"
#include "editor/ActionObject.h"
#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCArmatureAnimation.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/CCComAttribute.h"
#include "editor/CCComAudio.h"
#include "editor/GUIReader.h"
#include "editor/SceneReader.h"
#include "editor/UILayer.h"
#include "scene/CCComponent.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"

namespace {

using namespace tarra::extension;

// Scene files are written per test into a private directory; images come from the sprite fixtures.
class SceneReaderTest : public widget_test::WidgetTest {
protected:
    // The directory name joins the process id and the test name, so different tests, and the same
    // test in concurrent runs, never share files.
    void SetUp() override {
        widget_test::WidgetTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("tarra_scene_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }

    void TearDown() override {
        SceneReader::purge();
        CCArmatureDataManager::purge();
        ActionManager::purge();
        GUIReader::purge();
        std::filesystem::remove_all(dir);
        widget_test::WidgetTest::TearDown();
    }

    std::string write(const char* name, const std::string& text) {
        const std::string path = (dir / name).string();
        // Binary mode writes the text byte for byte; the stream is a temporary, so it is flushed
        // and closed at the end of this statement, before the reader opens the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string sprites(const char* name) { return widget_test::fixture("sprites/") + name; }

    // Returns whatever createNodeWithSceneFile returns, null included; the log captured during
    // that call alone is copied out only when log is given.
    tarra::CCNode* read(const std::string& json, std::string* log = nullptr) {
        const std::string path = write("scene.json", json);
        tarra::CCNode* node = nullptr;
        const std::string captured = control_test::capturedLog(
            [&] { node = SceneReader::shared()->createNodeWithSceneFile(path.c_str()); });
        if (log) *log = captured;
        return node;
    }

    std::filesystem::path dir;
};

TEST_F(SceneReaderTest, ObjectsBecomeNodesWithTruncatedPropertiesAndForeignSubtreesAreDropped) {
    tarra::CCNode* root = read(R"({"classname":"CCNode","gameobjects":[
      {"classname":"CCNode","x":10.7,"y":-3.9,"visible":0,"objecttag":7,"zorder":2,"scalex":0.5,"scaley":2,
       "rotation":45.9},
      {"classname":"CCSprite","gameobjects":[{"classname":"CCNode","objecttag":99}]},
      {"classname":"CCNode","objecttag":8,"gameobjects":[{"classname":"CCNode","objecttag":9}]}]})");
    ASSERT_NE(nullptr, root);
    // The root object carries no properties of its own, so it keeps a node's defaults: visible, at
    // the origin, tag −1, z order 0, scale 1, no rotation.
    EXPECT_TRUE(root->isVisible());
    EXPECT_FLOAT_EQ(0, root->getPosition().x);
    EXPECT_FLOAT_EQ(0, root->getPosition().y);
    EXPECT_EQ(-1, root->getTag());
    EXPECT_EQ(0, root->getZOrder());
    EXPECT_FLOAT_EQ(1, root->getScaleX());
    EXPECT_FLOAT_EQ(1, root->getScaleY());
    EXPECT_FLOAT_EQ(0, root->getRotation());

    ASSERT_EQ(2u, root->getChildrenCount());
    tarra::CCNode* first = root->getChildByTag(7);
    ASSERT_NE(nullptr, first);
    // Fractional values are truncated toward zero: 10.7 gives 10, −3.9 gives −3 rather than −4,
    // and 45.9 gives 45; visible 0 hides the node.
    EXPECT_FLOAT_EQ(10, first->getPosition().x);
    EXPECT_FLOAT_EQ(-3, first->getPosition().y);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(2, first->getZOrder());
    EXPECT_FLOAT_EQ(0.5f, first->getScaleX());
    EXPECT_FLOAT_EQ(2, first->getScaleY());
    EXPECT_FLOAT_EQ(45, first->getRotation());
    // An object whose class is CCSprite is dropped together with its tag-99 child, leaving root
    // two children, while a CCNode's nested objects are read recursively (8 holding 9).
    EXPECT_EQ(nullptr, root->getChildByTag(99));
    ASSERT_NE(nullptr, root->getChildByTag(8));
    EXPECT_NE(nullptr, root->getChildByTag(8)->getChildByTag(9));
    EXPECT_STREQ("1.0.0.0", SceneReader::getVersion());
}

TEST_F(SceneReaderTest, SpriteComponentsLoadFilesAndSheetFramesUnderUniqueNames) {
    const std::string sheet = sprites("sheet.png");
    const std::string plist = sprites("sheet.plist");
    // Of the seven components only the first unnamed sprite and the frame sprite attach; the
    // others test a refused duplicate name, a plist given as an image file, a missing
    // resourceType, a missing file and an unknown class.
    tarra::CCNode* root = read(R"({"classname":"CCNode","components":[
      {"classname":"CCSprite","fileData":{"path":")" +
                               sheet + R"(","resourceType":0}},
      {"classname":"CCSprite","fileData":{"path":")" +
                               sheet + R"(","resourceType":0}},
      {"classname":"CCSprite","name":"frame","fileData":{"path":"quad.png","resourceType":1,"plistFile":")" +
                               plist + R"("}},
      {"classname":"CCSprite","name":"noext","fileData":{"path":")" +
                               plist + R"(","resourceType":0}},
      {"classname":"CCSprite","name":"notype","fileData":{"path":")" +
                               sheet + R"("}},
      {"classname":"CCSprite","name":"missing","fileData":{"path":"nowhere.png","resourceType":0}},
      {"classname":"Unknown","name":"u"}]})");
    ASSERT_NE(nullptr, root);
    // The second unnamed sprite is refused by the node and its sprite never shown.
    EXPECT_EQ(2u, root->getChildrenCount());
    // An unnamed component is looked up under its class name, and its sprite node becomes a child
    // of root.
    tarra::CCComponent* file = root->getComponent("CCSprite");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(root, file->getNode()->getParent());
    tarra::CCComponent* frame = root->getComponent("frame");
    ASSERT_NE(nullptr, frame);
    auto* frameSprite = dynamic_cast<tarra::CCSprite*>(frame->getNode());
    ASSERT_NE(nullptr, frameSprite);
    // resourceType 1 takes the frame named by path from the plist, which is loaded into the shared
    // frame cache.
    EXPECT_TRUE(frameSprite->isFrameDisplayed(
        tarra::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("quad.png")));
    for (const char* absent : {"noext", "notype", "missing", "u"})
        EXPECT_EQ(nullptr, root->getComponent(absent));
}

TEST_F(SceneReaderTest, AttributeAndAudioComponents) {
    // A plain JSON file whose speed and name keys are read back below as a float and a string.
    const std::string attributes = write("attrs.json", R"({"speed":2.5,"name":"bat"})");
    std::string log;
    tarra::CCNode* root = read(R"({"classname":"CCNode","components":[
      {"classname":"CCComAttribute","fileData":{"path":")" +
                                   attributes + R"(","resourceType":0}},
      {"classname":"CCComAudio","fileData":{"path":"hit.wav","resourceType":0}},
      {"classname":"CCBackgroundAudio","loop":1,"fileData":{"path":"theme.ogg","resourceType":0}},
      {"classname":"CCComAttribute","fileData":{"path":")" +
                                   attributes + R"(","resourceType":1}},
      {"classname":"CCParticleSystemQuad","fileData":{"path":"fire.plist","resourceType":1}},
      {"classname":"CCParticleSystemQuad","fileData":{"path":"fire.txt","resourceType":1}}]})",
                               &log);
    ASSERT_NE(nullptr, root);
    // The attribute component is found under the name ComAttribute, not its class name.
    auto* attribute = dynamic_cast<CCComAttribute*>(root->getComponent("ComAttribute"));
    ASSERT_NE(nullptr, attribute);
    EXPECT_FLOAT_EQ(2.5f, attribute->getFloat("speed"));
    EXPECT_STREQ("bat", attribute->getCString("name"));
    // Both audio kinds are named "Audio": the background audio is refused.
    auto* audio = dynamic_cast<CCComAudio*>(root->getComponent("Audio"));
    ASSERT_NE(nullptr, audio);
    EXPECT_STREQ("", audio->getFile());
    // resourceType 1 is refused for an attribute file and logged.
    EXPECT_NE(std::string::npos, log.find("unknown resourcetype on CCComAttribute!"));
    const size_t particles = log.find("unknown resourcetype on CCParticleSystemQuad!");
    ASSERT_NE(std::string::npos, particles);
    // Of the two particle entries, both with resourceType 1, exactly one logs the message:
    // searching again from just past the first match finds none.
    EXPECT_EQ(std::string::npos, log.find("unknown resourcetype on CCParticleSystemQuad!", particles + 1));
}

TEST_F(SceneReaderTest, GuiComponentsShowTheWidgetFileAndRegisterItsTimelines) {
    // The panel has tag 4 and action tag 3; the blink timeline targets ActionTag 3 with two
    // opacity frames, so it binds to that panel.
    const std::string gui = write("hud.json", R"({"version":"0.3.0.0","designWidth":480,"designHeight":320,
      "widgetTree":{"classname":"Panel","options":{"width":40,"height":30,"tag":4,"actiontag":3}},
      "animation":{"actionlist":[{"name":"blink","unittime":0.1,"actionnodelist":[{"ActionTag":3,
        "actionframelist":[{"frameid":0,"opacity":0},{"frameid":5,"opacity":255}]}]}]}})");
    tarra::CCNode* root = read(R"({"classname":"CCNode","components":[
      {"classname":"GUIComponent","name":"hud","fileData":{"path":")" +
                               gui + R"("}},
      {"classname":"GUIComponent","name":"broken","fileData":{"path":")" +
                               (dir / "none.json").string() + R"("}}]})");
    ASSERT_NE(nullptr, root);
    tarra::CCComponent* hud = root->getComponent("hud");
    ASSERT_NE(nullptr, hud);
    auto* layer = dynamic_cast<UILayer*>(hud->getNode());
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(root, layer->getParent());
    EXPECT_NE(nullptr, layer->getWidgetByTag(4));
    // Timelines are registered under the GUI file's base name, not its full path, together with
    // the action name.
    ActionObject* blink = ActionManager::shared()->getActionByName("hud.json", "blink");
    ASSERT_NE(nullptr, blink);
    ASSERT_EQ(1u, blink->getActionNodeList()->count());
    EXPECT_EQ(layer->getWidgetByTag(4),
              static_cast<ActionNode*>(blink->getActionNodeList()->objectAtIndex(0))->getObject());
    // The unreadable GUI file attaches nothing, so root's only child is the hud layer.
    EXPECT_EQ(nullptr, root->getComponent("broken"));
    EXPECT_EQ(1u, root->getChildrenCount());
}

TEST_F(SceneReaderTest, ArmatureComponentsLoadTheFileAndItsSheetsAndPlayTheSelectedMovement) {
    // The sheet names its texture in its metadata; the image is deliberately not "hero.png".
    std::filesystem::copy_file(sprites("sheet.png"), dir / "art.png");
    write("hero.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict><key>quad.png</key><dict>
    <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
    <key>width</key><integer>16</integer><key>height</key><integer>16</integer>
    <key>offsetX</key><integer>0</integer><key>offsetY</key><integer>0</integer>
    <key>originalWidth</key><integer>16</integer><key>originalHeight</key><integer>16</integer>
  </dict></dict>
  <key>metadata</key><dict><key>format</key><integer>0</integer>
    <key>textureFileName</key><string>art.png</string></dict>
</dict></plist>)");
    // One armature, hero, with a single bone body showing quad.png, two movements, idle and walk,
    // and hero.plist listed under config_file_path.
    const std::string armatureFile = write("hero.json", R"({"armature_data":[{"name":"hero","bone_data":[
        {"name":"body","display_data":[{"displayType":0,"name":"quad.png"}]}]}],
      "animation_data":[{"name":"hero","mov_data":[
        {"name":"idle","dr":2,"mov_bone_data":[{"name":"body","frame_data":[{"dI":0,"dr":2}]}]},
        {"name":"walk","dr":4,"mov_bone_data":[{"name":"body","frame_data":[{"dI":0,"dr":4,"x":5}]}]}]}],
      "config_file_path":["hero.plist"]})");
    // This path is never written, so reading it fails.
    const std::string missing = (dir / "ghost.json").string();
    const std::string nameless = write("nameless.json", R"({"armature_data":[{"bone_data":[]}]})");
    std::string log;
    // Six armature components: hero playing walk, two unnamed whose second is refused, sheetless
    // with resourceType 1, ghost from the missing file and nameless from a file whose armature has
    // no name.
    tarra::CCNode* root = read(R"({"classname":"CCNode","components":[
      {"classname":"CCArmature","name":"hero","selectedactionname":"walk","fileData":{"path":")" +
                                   armatureFile + R"(","resourceType":0}},
      {"classname":"CCArmature","fileData":{"path":")" +
                                   armatureFile +
                                   R"(","resourceType":0}},
      {"classname":"CCArmature","fileData":{"path":")" +
                                   armatureFile +
                                   R"(","resourceType":0}},
      {"classname":"CCArmature","name":"sheetless","fileData":{"path":")" +
                                   armatureFile +
                                   R"(","resourceType":1}},
      {"classname":"CCArmature","name":"ghost","selectedactionname":"walk","fileData":{"path":")" +
                                   missing + R"(","resourceType":0}},
      {"classname":"CCArmature","name":"nameless","fileData":{"path":")" +
                                   nameless + R"(","resourceType":0}}]})",
                               &log);
    ASSERT_NE(nullptr, root);
    tarra::CCComponent* hero = root->getComponent("hero");
    ASSERT_NE(nullptr, hero);
    auto* armature = dynamic_cast<CCArmature*>(hero->getNode());
    ASSERT_NE(nullptr, armature);
    EXPECT_EQ(root, armature->getParent());
    EXPECT_EQ("hero", armature->getName());
    EXPECT_NE(nullptr, armature->getBone("body"));
    // selectedactionname starts walk, and loading the armature file also put its sheet's frame in
    // the shared cache and its animation under hero.
    EXPECT_EQ("walk", armature->getAnimation()->getCurrentMovementID());
    EXPECT_NE(nullptr, tarra::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("quad.png"));
    EXPECT_NE(nullptr, CCArmatureDataManager::shared()->getAnimationData("hero"));

    // Without a name the component takes the kind's; no selected movement leaves it stopped.
    auto* unnamed = dynamic_cast<CCArmature*>(root->getComponent("CCArmature")->getNode());
    ASSERT_NE(nullptr, unnamed);
    EXPECT_EQ("", unnamed->getAnimation()->getCurrentMovementID());
    // resourceType 1 attaches no armature.
    EXPECT_EQ(nullptr, root->getComponent("sheetless"));
    // A file that cannot be read attaches nothing rather than an empty armature.
    EXPECT_EQ(nullptr, root->getComponent("ghost"));
    EXPECT_EQ(nullptr, root->getComponent("nameless"));
    // Only hero and the first unnamed armature are children of root.
    EXPECT_EQ(2u, root->getChildrenCount());
    // The missing and nameless files each log a line naming their path.
    EXPECT_NE(std::string::npos, log.find("read json file[" + missing + "] error!")) << log;
    EXPECT_NE(std::string::npos, log.find("\"" + nameless + "\" names no armature")) << log;

    // Only the two shown armatures are scheduled: the second unnamed one, refused by the node, is
    // not left animating.
    tarra::CCScheduler* scheduler = tarra::CCDirector::sharedDirector()->getScheduler();
    // The set pauseAllTargets returns is resumed at once, so counting armatures among scheduled
    // targets leaves nothing paused.
    tarra::CCSet* targets = scheduler->pauseAllTargets();
    int scheduledArmatures = 0;
    for (tarra::CCObject* target : *targets)
        scheduledArmatures += dynamic_cast<CCArmature*>(target) != nullptr;
    scheduler->resumeTargets(targets);
    EXPECT_EQ(2, scheduledArmatures);
    // Armatures stay scheduled until they are cleaned up.
    root->cleanup();
}

TEST_F(SceneReaderTest, UnreadableOrMalformedFilesGiveNullAndALogLine) {
    // Each case pairs a scene text with part of its log line: an empty file cannot be read,
    // cut-off JSON or JSON followed by other text is not valid, and an array, a non-CCNode class
    // or a non-string class gives no CCNode root.
    struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"", "cannot read"},
        {"{\"classname\":\"CCNode\",", "not valid JSON"},
        {"{\"classname\":\"CCNode\"} trailing", "not valid JSON"},
        {"[1,2,3]", "no \"CCNode\" root"},
        {"{\"classname\":\"CCSprite\"}", "no \"CCNode\" root"},
        {"{\"classname\":7}", "no \"CCNode\" root"},
    };
    for (const auto& c : cases) {
        std::string log;
        // Every failure returns null, logs its own reason and names the file being read.
        EXPECT_EQ(nullptr, read(c.text, &log)) << c.text;
        EXPECT_NE(std::string::npos, log.find(c.logged)) << c.text << " logged " << log;
        EXPECT_NE(std::string::npos, log.find("scene.json")) << log;
    }
    // A path that does not exist also gives null and logs that path; a null path gives null too.
    std::string log = control_test::capturedLog([&] {
        EXPECT_EQ(nullptr, SceneReader::shared()->createNodeWithSceneFile((dir / "none.json").c_str()));
    });
    EXPECT_NE(std::string::npos, log.find("none.json"));
    EXPECT_EQ(nullptr, SceneReader::shared()->createNodeWithSceneFile(nullptr));
}

}  // namespace
