// The running half of the game layer: the frame update, contact reactions, deaths and respawn,
// the camera, tap input and pause.
#include <algorithm>

#include "CContactListener.h"
#include "Enemies.h"
#include "Game.h"
#include "GameSound.h"
#include "ParallaxBackground.h"
#include "Player.h"
#include "base/CCPointExtension.h"
#include "base/CCSet.h"
#include "director/CCTouch.h"

using namespace tarra;

namespace tarravel {

namespace {

// The frame time as the accumulator sees it, and the most it may hold before stepping.
const double kStepThreshold = static_cast<double>(Game::kFrameTime);
const double kAccumulatorCap = static_cast<double>(1.0f / 12.0f);

enum Tag {
    kPlayerTag = 2,
    kCoinTag = 3,
    kFallZoneTag = 6,
    kCheckPointTag = 7,
    kStaticEnemyTag = 11,
    kEnemyTag = 16,
    kLevelDoneTag = 17
};

bool Touches(int tagA, int tagB, int other) {
    return (tagA == other && tagB == kPlayerTag) || (tagA == kPlayerTag && tagB == other);
}

CCPoint PointsOf(b2Body* body) {
    const b2Vec2& p = body->GetPosition();
    return CCPoint(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
}

}  // namespace

void Game::update(float) {
    float frameTime = kFrameTime * timeScale;
    accumulator += frameTime;

    if (died) {
        HandleDeath();
        return;
    }
    if (levelDone) return;

    ReactToContacts();
    RemoveCollectedCoins();
    player->Update(frameTime);
    sky->Update(frameTime);
    landCloud->Update(frameTime);
    // The static objects never move, so only the chaser gets its per-frame call.
    enemies->UpdatePosition(frameTime);
    UpdateCamera(frameTime);

    if (accumulator > kAccumulatorCap) accumulator = kStepThreshold;
    while (accumulator >= kStepThreshold) {
        accumulator -= kStepThreshold;
        world->Step(kFrameTime, 3, 2);
        world->ClearForces();
    }

    if (tapDown) {
        tapTime = ccClampFloat(tapTime + frameTime, 0, kMaxTapTime);
    } else {
        tapTime = 0;
    }
}

// Counts the death; before the last one, rebuilds the player, the chaser and the backgrounds at
// the respawn point. From the last death on the world stays frozen while the HUD ends the level.
void Game::HandleDeath() {
    dieCounter += 1;
    if (dieCounter >= kDeathsPerLevel) return;

    GameSound::PlayEffect("sfx/smash.caf");
    if (b2Body* body = enemies->GetBody()) world->DestroyBody(body);
    enemies->removeAllChildrenWithCleanup(true);
    if (b2Body* body = Player::GetBody()) world->DestroyBody(body);
    player->removeAllChildrenWithCleanup(true);
    sky->removeAllChildrenWithCleanup(true);
    sky->Init("textures/gameSky.png");
    landCloud->removeAllChildrenWithCleanup(true);
    landCloud->Init("textures/gameLandCloud.png");
    player->Init();
    CCPoint p = PointsOf(Player::GetBody());
    player->SetCheckPoint(p);
    enemies->Init(p);
    // The view moves to the respawn point at once; the new strips start where it is.
    player->setPosition(p);
    UpdateCamera(0);
    sky->MoveToView();
    landCloud->MoveToView();
    died = false;
}

void Game::ReactToContacts() {
    collected.clear();
    for (const ContactData& contact : contactListener->GetContacts()) {
        b2Body* bodyA = contact.fixtureA->GetBody();
        b2Body* bodyB = contact.fixtureB->GetBody();
        GameObject* nodeA = GameObject::FromBody(bodyA);
        GameObject* nodeB = GameObject::FromBody(bodyB);
        if (!nodeA || !nodeB) continue;
        int tagA = nodeA->getTag();
        int tagB = nodeB->getTag();

        if (tagA == kCoinTag && tagB == kPlayerTag) {
            // A body is destroyed once, even if the list named it twice.
            if (std::find(collected.begin(), collected.end(), bodyA) == collected.end()) {
                collected.push_back(bodyA);
                coinCounter += 1;
            }
        } else if (tagA == kPlayerTag && tagB == kCoinTag) {
            if (std::find(collected.begin(), collected.end(), bodyB) == collected.end()) {
                collected.push_back(bodyB);
                coinCounter += 1;
            }
        }
        if (tagA == kCheckPointTag && tagB == kPlayerTag) {
            player->SetCheckPoint(PointsOf(bodyA));
        } else if (tagA == kPlayerTag && tagB == kCheckPointTag) {
            player->SetCheckPoint(PointsOf(bodyB));
        }
        if (Touches(tagA, tagB, kFallZoneTag) || Touches(tagA, tagB, kStaticEnemyTag) ||
            Touches(tagA, tagB, kEnemyTag)) {
            died = true;
        }
        if (Touches(tagA, tagB, kLevelDoneTag)) levelDone = true;
    }
}

// Collected coins stay in the layer, hidden, without their bodies; destroying a body ends its
// contacts, so the listener forgets them.
void Game::RemoveCollectedCoins() {
    for (b2Body* body : collected) {
        if (GameObject* coin = GameObject::FromBody(body)) {
            coin->setVisible(false);
            GameSound::PlayEffect("sfx/coin.caf");
        }
        world->DestroyBody(body);
    }
    collected.clear();
}

// Follows the player horizontally, keeping it 200 points left of the window centre.
void Game::UpdateCamera(float) {
    setPosition(CCPoint(zoom * centre.x - zoom * player->getPositionX() - 200, 0));
    ShowSceneryNearView();
}

// A level holds over a hundred coins, each its own draw call, nearly all far from the view.
// Only the sprites' visibility changes: a collected coin's node stays hidden, bodies stay.
void Game::ShowSceneryNearView() {
    float scale = getScale();
    float left = -getPositionX() / scale;
    float right = left + windowSize.x / scale;
    for (CCNode* sprite : scenery) {
        CCRect box = sprite->boundingBox();
        sprite->setVisible(box.getMaxX() >= left && box.getMinX() <= right);
    }
}

void Game::ccTouchesBegan(CCSet* touches, CCEvent*) {
    if (touches && touches->anyObject()) tapDown = true;
}

void Game::ccTouchesMoved(CCSet*, CCEvent*) {}

void Game::ccTouchesEnded(CCSet*, CCEvent*) { tapDown = false; }

// Music pauses in both directions; the HUD resumes it after a toggle that leaves the game running.
void Game::TogglePause() {
    paused = !paused;
    timeScale = paused ? 0 : 1;
    GameSound::PauseBackgroundMusic();
}

}  // namespace tarravel
