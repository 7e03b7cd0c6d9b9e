// A spinning coin: a sensor circle of one metre radius, whatever the size of its map object.
#pragma once

#include "GameObject.h"

namespace tarravel {

class Coin : public GameObject {
public:
    static constexpr int kType = 2;
    int GetGameObjectType() const override { return kType; }
    virtual void UpdatePosition(float dt);

    bool Init(tarra::CCPoint centre);
    void CreateBody(tarra::CCPoint centre);
    b2Body* GetBody() const { return body; }
    tarra::CCSprite* GetSprite() const { return sprite; }

private:
    b2Body* body = nullptr;
    tarra::CCSprite* sprite = nullptr;
};

}  // namespace tarravel
