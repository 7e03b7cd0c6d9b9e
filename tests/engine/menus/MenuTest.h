// Fixture for menu tests: the director's GL view of 1136 x 640 points (so a menu's origin is the
// window centre at (568, 320)), a running scene, touches fed to the director's touch dispatcher,
// and items that log what the menu asks of them.
#pragma once

#include <string>
#include <vector>

#include "../scene/DirectorGLTest.h"
#include "base/CCSet.h"
#include "director/CCTouch.h"
#include "director/CCTouchDelegateProtocol.h"
#include "director/CCTouchDispatcher.h"
#include "menus/CCMenu.h"
#include "menus/CCMenuItem.h"
#include "scene/CCScene.h"

namespace menu_test {

using Log = std::vector<std::string>;

inline std::string describe(const tarra::CCPoint& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
inline std::string describe(const tarra::CCSize& s) {
    return std::to_string(s.width) + " x " + std::to_string(s.height);
}
inline std::string describe(const tarra::CCRect& r) { return describe(r.origin) + " " + describe(r.size); }

// Points, sizes and rectangles equal within FLT_EPSILON per component.
template <typename T>
testing::AssertionResult geometryEq(const char* actualText, const char* expectedText, const T& actual,
                                    const T& expected) {
    if (actual.equals(expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actualText << " is " << describe(actual) << ", expected "
                                       << expectedText << " = " << describe(expected);
}
#define EXPECT_GEOM_EQ(actual, expected) EXPECT_PRED_FORMAT2(::menu_test::geometryEq, actual, expected)

// A plain item of a given size that logs selected, unselected and activate as "name:call".
class ProbeItem : public tarra::CCMenuItem {
public:
    static ProbeItem* make(Log* log, const std::string& name, float width = 100, float height = 40) {
        auto* item = new ProbeItem();
        item->initWithTarget(nullptr, nullptr);
        item->autorelease();
        item->setContentSize(tarra::CCSize(width, height));
        item->m_log = log;
        item->m_name = name;
        return item;
    }
    void selected() override {
        record("selected");
        CCMenuItem::selected();
    }
    void unselected() override {
        record("unselected");
        CCMenuItem::unselected();
    }
    void activate() override {
        record("activate");
        CCMenuItem::activate();
    }

private:
    void record(const char* call) { m_log->push_back(m_name + ":" + call); }
    Log* m_log = nullptr;
    std::string m_name;
};

// A swallowing targeted handler behind the menus (priority 0) that logs the touches it is offered.
class Backstop : public tarra::CCObject, public tarra::CCTouchDelegate {
public:
    explicit Backstop(Log* log) : m_log(log) {}
    bool ccTouchBegan(tarra::CCTouch*, tarra::CCEvent*) override {
        m_log->push_back("backstop:began");
        return true;
    }

private:
    Log* m_log;
};

class MenuTest : public tarra_test::DirectorGLTest {
protected:
    static constexpr float kWinHeight = 640;

    void SetUp() override {
        DirectorGLTest::SetUp();
        dispatcher = tarra::CCDirector::sharedDirector()->getTouchDispatcher();
        dispatcher->setDispatchEvents(true);
        scene = tarra::CCScene::create();
        scene->retain();
        backstop = new Backstop(&log);
        touch = new tarra::CCTouch();
        touches = tarra::CCSet::create();
        touches->retain();
        touches->addObject(touch);
    }

    void TearDown() override {
        if (scene->isRunning()) scene->onExit();
        dispatcher->removeDelegate(backstop);
        scene->release();
        touches->release();
        touch->release();
        backstop->release();
        DirectorGLTest::TearDown();
    }

    // Puts the menu into the running scene, with the backstop behind it.
    void run(tarra::CCNode* node) {
        scene->addChild(node);
        scene->onEnter();
        dispatcher->addTargetedDelegate(backstop, 0, true);
    }

    // Touches at points in GL coordinates (origin bottom-left), as the view would report them.
    void began(float x, float y) { send(x, y, &tarra::CCTouchDispatcher::touchesBegan); }
    void moved(float x, float y) { send(x, y, &tarra::CCTouchDispatcher::touchesMoved); }
    void ended(float x, float y) { send(x, y, &tarra::CCTouchDispatcher::touchesEnded); }
    void cancelled(float x, float y) { send(x, y, &tarra::CCTouchDispatcher::touchesCancelled); }

    Log log;
    tarra::CCTouchDispatcher* dispatcher = nullptr;
    tarra::CCScene* scene = nullptr;
    Backstop* backstop = nullptr;

private:
    using Phase = void (tarra::CCTouchDispatcher::*)(tarra::CCSet*, tarra::CCEvent*);
    void send(float x, float y, Phase phase) {
        touch->setTouchInfo(0, x, kWinHeight - y);
        (dispatcher->*phase)(touches, nullptr);
    }

    tarra::CCTouch* touch = nullptr;
    tarra::CCSet* touches = nullptr;
};

}  // namespace menu_test
