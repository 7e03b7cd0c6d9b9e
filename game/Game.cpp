/*
 * Builds the layer that plays one level. CreateScene stores the map file and level number in
 * class-wide values and creates the layer. init resets the per-level counters, makes the Box2D
 * world and its contact listener, and adds the two scrolling backgrounds. It then turns the tile
 * map's object groups into tagged objects through BuildMap and BuildGroup, and finally adds the
 * player and the chaser. current is set only after all of that succeeds. The destructor clears the
 * class-wide pointers only while they still name this layer.
 */
#include "Game.h"

#include <algorithm>

#include "CContactListener.h"
#include "CheckPoint.h"
#include "Coin.h"
#include "Enemies.h"
#include "FallZone.h"
#include "GameSound.h"
#include "Ground.h"
#include "HUD.h"
#include "LevelDone.h"
#include "LevelScene.h"
#include "ParallaxBackground.h"
#include "Player.h"
#include "StaticEnemies.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "platform/CCCommon.h"
#include "renderer/CCTexture2D.h"
#include "scene/CCScene.h"
#include "scene/ccCreate.h"

#include "tilemap/CCTMXObjectGroup.h"
#include "tilemap/CCTMXTiledMap.h"

using namespace tarra;

namespace tarravel {

// Class-wide state that the player, the objects and the HUD read through the static getters; it
// outlives each layer.
Game* Game::current = nullptr;
b2World* Game::physicsWorld = nullptr;
bool Game::tapDown = false;
float Game::tapTime = 0;
int Game::coinCounter = 0;
int Game::dieCounter = 0;
bool Game::died = false;
bool Game::levelDone = false;
std::string Game::mapFile;
int Game::level = 0;

namespace {

// The groups are built in this order. Each name must match both the map's group name and one of
// the comparisons in BuildGroup.
const char* const kGroups[] = {"0-Terrains",     "3-Items",          "1-Fall Zones",
                               "2-Check Points", "4-Static Enemies", "6-Level Done"};

// The value is read as an integer and then scaled. For example, "x" = "100" with factor 2 gives
// 200.
float NumberOf(CCDictionary* object, const char* key, float factor) {
    return static_cast<float>(object->valueForKey(key)->intValue()) * factor;
}

}  // namespace

CCScene* Game::CreateScene(const char* file, int levelNumber) {
    // A null file is stored as an empty name.
    mapFile = file ? file : "";
    level = levelNumber;
    Game* game = Game::create();
    if (!game) {
        CCLog("level %d (%s) cannot be played; back to the level selection", levelNumber, mapFile.c_str());
        // A level that fails to build sends the player back to level selection instead of showing
        // an empty scene.
        return LevelScene::CreateScene();
    }
    // The HUD is added after the game at the same z order, so it draws over the layer.
    CCScene* scene = CCScene::create();
    scene->addChild(game);
    scene->addChild(HUD::create());
    return scene;
}

Game* Game::create() { return ccCreateInitialised<Game>(); }

Game::~Game() {
    // A newer level may already have replaced current, so it is cleared only when it still points
    // here.
    if (current == this) current = nullptr;
    if (world) {
        Player::ForgetBodyOf(world.get());
        if (physicsWorld == world.get()) physicsWorld = nullptr;
        // The children keep pointers to their bodies, which go with the world; they never use
        // them again once the layer is gone.
        world->SetContactListener(nullptr);
        // The world is reset here, in the body, so it goes before contactListener; member order
        // alone would destroy the listener first.
        world.reset();
    }
}

bool Game::init() {
    if (!CCLayer::init()) return false;
    setTouchEnabled(true);
    // These class-wide values survive from the previous level, so each new level starts them from
    // zero.
    coinCounter = 0;
    dieCounter = 0;
    died = false;
    levelDone = false;
    GameSound::PlayBackgroundMusic("sounds/adventures.mp3", true);

    world.reset(new b2World(b2Vec2(0, -300)));
    // This is published before any object is built, because GameObject::CreateBody finds the world
    // only through GetPhysicsWorld and returns no body without it.
    physicsWorld = world.get();
    // Installed before any body exists, so that no contact goes unrecorded.
    contactListener.reset(new CContactListener());
    world->SetContactListener(contactListener.get());

    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    windowSize = CCPoint(winSize.width, winSize.height);
    // BuildMap's scale and the camera both depend on windowSize and centre, so they are set before
    // the map is built.
    centre = windowSize * 0.5f;

    sky = new ParallaxBackground();
    sky->Init("textures/gameSky.png");
    // After autorelease, the layer's child list is what keeps the background alive.
    sky->autorelease();
    addChild(sky, 0, 8);
    sky->setPositionY(500);
    landCloud = new ParallaxBackground();
    landCloud->Init("textures/gameLandCloud.png");
    landCloud->autorelease();
    landCloud->setPositionY(250);
    addChild(landCloud, 0, 9);

    // On failure init returns false, so create yields null; the world made above is then released
    // by the destructor.
    if (!BuildMap()) return false;
    // The level's first frame is drawn before its first update moves the camera.
    ShowSceneryNearView();

    player = new Player();
    player->Init();
    player->autorelease();
    addChild(player, 1, 2);

    enemies = new Enemies();
    // The chaser starts from the player's position, so the player must exist first.
    enemies->Init(player->getPosition());
    enemies->autorelease();
    addChild(enemies, 1, 16);

    timeScale = 1;
    accumulator = 0;
    zoom = 1;
    tapDown = false;
    tapTime = 0;
    scheduleUpdate();
    // Set last, so Get never returns a layer whose build failed.
    current = this;
    return true;
}

// For example, a map scale of 1.5 gives 1.5, and a scale of 0.8 gives 1.6.
float Game::ObjectFactor(float mapScale) { return mapScale > 1 ? mapScale : 2 * mapScale; }

bool Game::BuildMap() {
    CCTMXTiledMap* map = CCTMXTiledMap::create(mapFile.c_str());
    if (!map) {
        CCLog("cannot build a level from %s: the tile map did not load", mapFile.c_str());
        return false;
    }
    CCSize mapSize = map->getContentSize();
    if (mapSize.width <= 0 || mapSize.height <= 0) {
        CCLog("cannot build a level from %s: the map is empty", mapFile.c_str());
        return false;
    }
    // The larger ratio makes the map cover the window both ways. For a 960×640 window and a
    // 3200×640 map, max(0.3, 1) gives 1.
    float scale = std::max(windowSize.x / mapSize.width, windowSize.y / mapSize.height);
    map->setScale(scale);
    addChild(map, 2, 1);
    CCObject* child = nullptr;
    // Sets smoothing on every child that carries a texture, such as the map's tile layers.
    CCARRAY_FOREACH(map->getChildren(), child) {
        if (auto* textured = dynamic_cast<CCTextureProtocol*>(child)) {
            if (CCTexture2D* texture = textured->getTexture()) texture->setAntiAliasTexParameters();
        }
    }
    float factor = ObjectFactor(scale);
    for (const char* group : kGroups) {
        CCTMXObjectGroup* objects = map->objectGroupNamed(group);
        if (!objects) {
            CCLog("%s has no object group \"%s\"", mapFile.c_str(), group);
            // A missing group is logged and skipped, and the level still builds from the others.
            continue;
        }
        BuildGroup(group, objects->getObjects(), factor);
    }
    return true;
}

void Game::BuildGroup(const char* group, CCArray* objects, float factor) {
    if (!objects) return;
    std::string name(group);
    CCObject* item = nullptr;
    CCARRAY_FOREACH(objects, item) {
        auto* object = dynamic_cast<CCDictionary*>(item);
        if (!object) continue;
        // The name is used only by static enemies and the level end.
        CCString objectName(object->valueForKey("name")->getCString());
        float x = NumberOf(object, "x", factor);
        float y = NumberOf(object, "y", factor);
        float width = NumberOf(object, "width", factor);
        float height = NumberOf(object, "height", factor);
        if (width <= 0 || height <= 0) {
            CCLog("%s: an object of \"%s\" at (%g, %g) has no area and is left out", mapFile.c_str(), group,
                  x, y);
            continue;
        }
        // The map gives an object's corner, and the bodies want its centre. For x 64, y 32, width
        // 32 and height 16, the centre is (80, 40).
        CCPoint centre(x + width / 2, y + height / 2);
        CCPoint size(width, height);

        GameObject* built = nullptr;
        int z = 1;
        int tag = 0;
        bool isScenery = false;
        if (name == "0-Terrains") {
            // Each last pointer keeps the newest object of its kind.
            auto* ground = lastGround = new Ground();
            ground->Init(centre, size);
            built = ground;
            // These tags are the numbers that contact handling compares, so they must stay in step
            // with it.
            tag = 4;
        } else if (name == "3-Items") {
            auto* coin = lastCoin = new Coin();
            coin->Init(centre);
            built = coin;
            isScenery = true;
            tag = 3;
        } else if (name == "1-Fall Zones") {
            auto* zone = lastFallZone = new FallZone();
            zone->Init(centre, size);
            built = zone;
            tag = 6;
        } else if (name == "2-Check Points") {
            auto* checkPoint = lastCheckPoint = new CheckPoint();
            checkPoint->Init(centre, size);
            built = checkPoint;
            isScenery = true;
            tag = 7;
        } else if (name == "4-Static Enemies") {
            auto* enemy = lastStaticEnemy = new StaticEnemies();
            enemy->Init(centre, size, objectName);
            built = enemy;
            isScenery = true;
            // Static enemies draw at z 3, above the map at z 2.
            z = 3;
            tag = 11;
        } else if (name == "6-Level Done") {
            auto* end = lastLevelDone = new LevelDone();
            end->Init(centre, size, objectName);
            built = end;
            tag = 17;
        } else {
            // An unknown group name ends the whole group at its first object.
            return;
        }
        // After autorelease, the layer's child list is what keeps the object alive.
        built->autorelease();
        addChild(built, z, tag);
        if (isScenery) AddScenery(built);
    }
}

// The view is culled in layer points against each sprite's bounding box, which is in its
// object's space: the two agree while the object stands at the layer's origin, unscaled and
// unturned. The pointers are not retained: the layer keeps its objects until the level ends.
void Game::AddScenery(GameObject* object) {
    CCAssert(object->getPosition().equals(CCPointZero) && object->getScaleX() == 1.0f &&
                 object->getScaleY() == 1.0f && object->getRotation() == 0.0f,
             "a scenery object stands at the layer's origin, unscaled and unturned");
    CCObject* sprite = nullptr;
    // The object's child sprites are listed rather than the object itself; each child is taken to
    // be a CCNode.
    CCARRAY_FOREACH(object->getChildren(), sprite) scenery.push_back(static_cast<CCNode*>(sprite));
}

}  // namespace tarravel
