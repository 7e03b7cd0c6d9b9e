// The game's clickable sprites: the pause icon notes touches near it and never claims them; the
// image button claims a touch that begins on it, without swallowing it, and fires when it ends.
#include <string>
#include <vector>

#include "GameTest.h"
#include "SpriteButton.h"
#include "TouchSprite.h"
#include "director/CCScheduler.h"
#include "renderer/CCTextureCache.h"
#include "scene/CCLayer.h"

using namespace tarra;
using tarravel::SpriteButton;
using tarravel::TouchSprite;

namespace {

// A standard handler behind the buttons, like the game layer.
class Backstop : public CCLayer {
public:
    void ccTouchesBegan(CCSet*, CCEvent*) override { ++began; }
    void ccTouchesEnded(CCSet*, CCEvent*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

class Receiver : public CCObject {
public:
    void clicked(CCObject* sender) { senders.push_back(sender); }
    std::vector<CCObject*> senders;
};

class TouchSpriteTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene = CCScene::create();
        backstop = new Backstop();
        backstop->init();
        backstop->autorelease();
        backstop->setTouchEnabled(true);
        scene->addChild(backstop);
        run(scene);
        frame();
    }
    void TearDown() override {
        receiver->release();
        GameTest::TearDown();
    }

    // A button of a 64 x 64 image centred at (300, 300).
    SpriteButton* addButton(float scale = 1.0f) {
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("wooden_home.png");
        SpriteButton* button =
            SpriteButton::create(texture, receiver, menu_selector(Receiver::clicked), scale);
        button->setPosition(CCPoint(300, 300));
        scene->addChild(button);
        return button;
    }

    // Runs the button's 0.05 s scale action to its end (its first step only starts it).
    void settle() {
        director->getScheduler()->update(0.1f);
        director->getScheduler()->update(0.1f);
    }

    CCScene* scene = nullptr;
    Backstop* backstop = nullptr;
    Receiver* receiver = new Receiver();
};

TEST_F(TouchSpriteTest, PauseIconNotesTouchesInItsShiftedAreaAndNeverClaimsThem) {
    auto* sprite = new TouchSprite();
    sprite->autorelease();
    ASSERT_TRUE(sprite->initWithFile("wooden_pause.png"));
    sprite->setTextureRect(CCRect(0, 0, 100, 50));
    sprite->setPosition(CCPoint(500, 300));  // bottom-left corner at (450, 275)
    scene->addChild(sprite);
    dispatcher->addTargetedDelegate(sprite, 0, true);
    frame();

    struct Case {
        float x, y;  // node coordinates
        bool inside;
    };
    // A quarter unit off each edge: the inverse transform of a touch is not exact to the last bit.
    const Case cases[] = {{25.25f, 25.25f, true}, {24.75f, 60, false}, {199.75f, 149.75f, true},
                          {200.25f, 60, false},   {60, 24.75f, false}, {60, 150.25f, false}};
    for (const Case& c : cases) {
        sprite->ResetStatus();
        int before = backstop->began;
        press(450 + c.x, 275 + c.y);
        release(450 + c.x, 275 + c.y);
        EXPECT_EQ(sprite->WasTouched(), c.inside) << c.x << ", " << c.y;
        // Swallowing is on, but an unclaimed touch goes on to the game layer all the same.
        EXPECT_EQ(backstop->began, before + 1) << c.x << ", " << c.y;
    }
    dispatcher->removeDelegate(sprite);
}

TEST_F(TouchSpriteTest, ButtonClaimsWithoutSwallowingAndFiresWhereverTheTouchEnds) {
    SpriteButton* button = addButton();
    frame();
    press(300, 300);
    EXPECT_EQ(button->getState(), SpriteButton::kPressed);
    EXPECT_EQ(backstop->began, 1);
    release(700, 100);  // dragged off and released elsewhere
    ASSERT_EQ(receiver->senders.size(), 1u);
    EXPECT_EQ(receiver->senders[0], button);
    EXPECT_EQ(button->getState(), SpriteButton::kReady);

    press(100, 100);  // outside: not claimed, nothing fires
    release(100, 100);
    EXPECT_EQ(receiver->senders.size(), 1u);
    EXPECT_EQ(backstop->ended, 2);

    button->setEnabled(false);
    press(300, 300);
    release(300, 300);
    EXPECT_EQ(receiver->senders.size(), 1u);
}

TEST_F(TouchSpriteTest, ButtonAnimatesToItsBaseScaleAndKeepsIt) {
    SpriteButton* unscaled = addButton(1.0f);
    EXPECT_FLOAT_EQ(unscaled->getScale(), 1.0f);
    unscaled->removeFromParentAndCleanup(true);

    SpriteButton* button = addButton(1.2f);
    button->setScale(1.0f);  // as the menu does after creating its play button
    frame();
    press(300, 300);
    settle();
    EXPECT_FLOAT_EQ(button->getScale(), 1.2f);
    release(300, 300);
    settle();
    EXPECT_FLOAT_EQ(button->getScale(), 1.2f);
}

TEST_F(TouchSpriteTest, ButtonLeavesTheDispatcherWhenItLeavesTheScene) {
    SpriteButton* button = addButton();
    frame();
    button->retain();
    button->removeFromParentAndCleanup(true);
    press(300, 300);
    release(300, 300);
    EXPECT_TRUE(receiver->senders.empty());
    button->release();
}

}  // namespace
