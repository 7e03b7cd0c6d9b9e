// The chaser: a tall sensor box that runs after the player at 25 m/s and keeps its height, its
// sprite drawn at the player's height.
#pragma once

#include "GameObject.h"

namespace tarravel {

class Enemies : public GameObject {
public:
    static constexpr int kType = 9;
    int GetGameObjectType() const override { return kType; }
    virtual void UpdatePosition(float dt);

    // Sprite, animation and a body 100 points behind the position, 500 points high.
    bool Init(tarra::CCPoint position);
    void CreateBody(tarra::CCPoint position);
    b2Body* GetBody() const { return body; }
    tarra::CCSprite* GetSprite() const { return sprite; }

private:
    b2Body* body = nullptr;
    tarra::CCSprite* sprite = nullptr;
};

}  // namespace tarravel
