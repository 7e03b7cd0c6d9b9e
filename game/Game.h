// The layer that plays one level: it turns a tile map into a Box2D world with the level's
// objects, the player and the chasing enemy, steps the world once per frame, reacts to contacts,
// counts coins and deaths, respawns the player, moves the camera and turns a held mouse button
// into the tap state the player jumps by. A few class-wide values (the tap state, the counters,
// the died and level-done flags, the level number, the world) are shared with the player, the
// objects and the HUD.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/CCLayer.h"

namespace tarra {
class CCArray;
class CCScene;
}  // namespace tarra

namespace tarravel {

class CContactListener;
class CheckPoint;
class Coin;
class Enemies;
class FallZone;
class GameObject;
class Ground;
class LevelDone;
class ParallaxBackground;
class Player;
class StaticEnemies;

class Game : public tarra::CCLayer {
public:
    // The frame time: one physics step of 1/60 s per frame, whatever the real time between frames.
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr float kMaxTapTime = 0.5f;
    static constexpr int kDeathsPerLevel = 3;

    // A scene with the game layer and the HUD over it. A level that cannot be built (its map
    // is missing or malformed) gives the level-select scene instead.
    static tarra::CCScene* CreateScene(const char* mapFile, int level);
    static Game* create();
    ~Game() override;

    bool init() override;
    void update(float dt) override;
    void UpdateCamera(float dt);
    void ccTouchesBegan(tarra::CCSet* touches, tarra::CCEvent* event) override;
    void ccTouchesMoved(tarra::CCSet* touches, tarra::CCEvent* event) override;
    void ccTouchesEnded(tarra::CCSet* touches, tarra::CCEvent* event) override;
    void TogglePause();

    static Game* Get() { return current; }
    static b2World* GetPhysicsWorld() { return physicsWorld; }
    static bool IsTapDown() { return tapDown; }
    static float GetTapTime() { return tapTime; }
    static int GetCoinCounter() { return coinCounter; }
    static int GetDieCounter() { return dieCounter; }
    static bool HasDied() { return died; }
    static bool IsLevelDone() { return levelDone; }
    static int GetLevel() { return level; }
    static const std::string& GetMapFile() { return mapFile; }

    tarra::CCPoint GetWindowSize() const { return windowSize; }
    bool IsPaused() const { return paused; }
    Player* GetPlayer() const { return player; }
    Enemies* GetEnemies() const { return enemies; }
    const CContactListener* GetContactListener() const { return contactListener.get(); }
    double GetAccumulator() const { return accumulator; }
    // The factor from map pixels to layer points: the map scale when above 1, else twice it.
    static float ObjectFactor(float mapScale);

    // Builds the objects of one object group of the map (dictionaries of strings "x", "y",
    // "width", "height" and "name"), each value scaled by factor. Objects without a positive
    // width and height are skipped with a log line.
    void BuildGroup(const char* group, tarra::CCArray* objects, float factor);

private:
    bool BuildMap();
    void HandleDeath();
    // Draws only the static objects' sprites that reach into the view.
    void ShowSceneryNearView();
    void ReactToContacts();
    void RemoveCollectedCoins();
    // Puts the sprites of a coin, checkpoint or static enemy on the list of scenery to cull.
    void AddScenery(GameObject* object);

    tarra::CCPoint windowSize;
    tarra::CCPoint centre;
    ParallaxBackground* sky = nullptr;
    ParallaxBackground* landCloud = nullptr;
    bool paused = false;
    Player* player = nullptr;
    Coin* lastCoin = nullptr;
    Ground* lastGround = nullptr;
    FallZone* lastFallZone = nullptr;
    CheckPoint* lastCheckPoint = nullptr;
    StaticEnemies* lastStaticEnemy = nullptr;
    Enemies* enemies = nullptr;
    LevelDone* lastLevelDone = nullptr;
    float timeScale = 0;
    double accumulator = 0;
    float zoom = 0;
    // The layer owns its world and listener; the class-wide pointers refer to the newest level's.
    std::unique_ptr<b2World> world;
    std::unique_ptr<CContactListener> contactListener;
    std::vector<b2Body*> collected;
    // The sprites of coins, checkpoints and static enemies, which stand still in layer points;
    // valid for the level's lifetime, as nothing is removed from the layer while it runs.
    std::vector<tarra::CCNode*> scenery;

    static Game* current;
    static b2World* physicsWorld;
    static bool tapDown;
    static float tapTime;
    static int coinCounter;
    static int dieCounter;
    static bool died;
    static bool levelDone;
    static std::string mapFile;
    static int level;
};

}  // namespace tarravel
