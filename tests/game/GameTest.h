// Fixture for the game's tests: the headless context behind a director with a GL view of
// 1136 x 640 points, the game's sprite sheets loaded, the user settings and caches in a private
// directory removed with the fixture, the sounds the game plays recorded, and frames of a
// thirtieth of a second each run through the director's main loop with touches fed to its touch
// dispatcher.
#pragma once

#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DataManager.h"
#include "GLTest.h"
#include "GameSound.h"
#include "LevelMaps.h"
#include "TempDir.h"
#include "base/CCPoolManager.h"
#include "base/CCSet.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "director/CCTouch.h"
#include "director/CCTouchDispatcher.h"
#include "platform/CCUserDefault.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "scene/CCScene.h"

namespace game_test {

class GameTest : public tarra_test::GLTest {
protected:
    void SetUp() override {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        GLTest::SetUp();
        ASSERT_TRUE(configFolder.made());
        configDir = configFolder.path();
        setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
        // The legacy settings are looked for in the caches directory, made on first use.
        setenv("XDG_CACHE_HOME", (configDir + "/cache").c_str(), 1);
        tarra::CCUserDefault::purgeSharedUserDefault();

        // The frames take the time the test gives them, however long the machine takes over them.
        s_frameClock = {1000, 0};
        tarra::CCDirector::setFrameClockForTesting(&frameClock);

        tarra::CCPoolManager::sharedPoolManager()->push();
        tarra::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        director = tarra::CCDirector::sharedDirector();
        tarra::CCEGLView* view = tarra::CCEGLView::sharedOpenGLView();
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(1136, 640, tarra::kResolutionNoBorder);
        director->setOpenGLView(view);
        dispatcher = director->getTouchDispatcher();
        dispatcher->setDispatchEvents(true);
        tarravel::DataManager::Get()->LoadSpriteSheets();
        tarravel::LevelMaps::Fill();
        tarravel::GameSound::SetListener([this](const char* call, const char* file) {
            sounds.push_back(std::string(call) + (file ? std::string(" ") + file : std::string()));
        });
    }

    void TearDown() override {
        tarravel::GameSound::SetListener(nullptr);
        releaseTouch();
        director->end();
        director->mainLoop();
        if (tarra::CCDirectorCaller* caller = tarra::CCDirectorCaller::sharedDirectorCaller()) caller->end();
        tarra::CCPoolManager::sharedPoolManager()->pop();
        tarra::CCDirector::setFrameClockForTesting(nullptr);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CACHE_HOME");
    }

    ~GameTest() override {
        // The settings store saves when it goes, into the folder it was opened in: it goes before
        // the folder does.
        tarra::CCUserDefault::purgeSharedUserDefault();
    }

    void run(tarra::CCScene* scene) { director->runWithScene(scene); }

    // One frame of the main loop, a thirtieth of a second after the last: scheduler (game layer,
    // then HUD), scene switch, drawing.
    void frame() {
        s_frameClock.tv_usec += kFrameMicroseconds;
        if (s_frameClock.tv_usec >= 1000000) {
            s_frameClock.tv_sec += 1;
            s_frameClock.tv_usec -= 1000000;
        }
        director->mainLoop();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A press and a release at a point in GL coordinates (origin bottom-left).
    void press(float x = 568, float y = 200) { send(x, y, &tarra::CCTouchDispatcher::touchesBegan); }
    void release(float x = 568, float y = 200) { send(x, y, &tarra::CCTouchDispatcher::touchesEnded); }

    // How many times the game asked for this sound call ("playEffect sfx/coin.caf").
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == call;
        return n;
    }

    tarra::CCDirector* director = nullptr;
    tarra::CCTouchDispatcher* dispatcher = nullptr;
    std::vector<std::string> sounds;
    const tarra_test::TempDir configFolder;  // settings and caches, as XDG_CONFIG_HOME
    std::string configDir;

private:
    static constexpr long kFrameMicroseconds = 33333;
    static inline struct timeval s_frameClock = {};
    static int frameClock(struct timeval* now) {
        *now = s_frameClock;
        return 0;
    }

    using Phase = void (tarra::CCTouchDispatcher::*)(tarra::CCSet*, tarra::CCEvent*);
    void send(float x, float y, Phase phase) {
        if (!touch) {
            touch = new tarra::CCTouch();
            touches = new tarra::CCSet();
            touches->addObject(touch);
        }
        touch->setTouchInfo(0, x, 640 - y);
        (dispatcher->*phase)(touches, nullptr);
    }
    void releaseTouch() {
        if (touches) touches->release();
        if (touch) touch->release();
        touches = nullptr;
        touch = nullptr;
    }

    tarra::CCTouch* touch = nullptr;
    tarra::CCSet* touches = nullptr;
};

}  // namespace game_test
