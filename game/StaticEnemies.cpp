/*
 * Builds an obstacle's sprite and body from one box. The name chooses the animation frames and how
 * far above the box centre the sprite sits, and the body is a box of that size at the centre.
 */
#include "StaticEnemies.h"

#include "director/CCDirector.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace tarravel {

namespace {

struct Look {
    const char* firstFrame;
    const char* pattern;
    float lift;  // points above the box centre
};

// Names are compared exactly: "Fire" is not "fire".
Look LookFor(const CCString& name) {
    // For example, fire lifts the sprite 30 points, so a box centred at y 100 shows it at y 130.
    if (name.compare("fire") == 0) return {"31-1", "31-%d", 30};
    if (name.compare("trap") == 0) return {"16-1", "16-%d", 40};
    return {"32-1", "32-%d", 10};
}

}  // namespace

bool StaticEnemies::Init(CCPoint centre, CCPoint size, const CCString& name) {
    Look look = LookFor(name);
    sprite = CCSprite::createWithSpriteFrameName(look.firstFrame);
    if (sprite) {
        sprite->setPosition(CCPoint(centre.x, centre.y + look.lift));
        sprite->setScale(1.2f * CCDirector::sharedDirector()->getContentScaleFactor());
        addChild(sprite, 3, 11);
        RunFrameAnimation(sprite, look.pattern, 6, 0.5f);
    }
    // The body is made even when the first frame is missing and no sprite shows.
    CreateBody(centre, size, name);
    return true;
}

void StaticEnemies::CreateBody(CCPoint centre, CCPoint size, const CCString&) {
    BodySetup setup;
    setup.position = ToMetres(centre);
    body = GameObject::CreateBody(setup, BoxOfSize(size));
}

void StaticEnemies::UpdatePosition(float) { MoveToBody(body); }

}  // namespace tarravel
