// A deadly obstacle that stands still: a sensor box with an animated look chosen by its name
// ("fire", "trap" or any other).
#pragma once

#include "GameObject.h"
#include "base/CCString.h"

namespace tarravel {

class StaticEnemies : public GameObject {
public:
    static constexpr int kType = 7;
    int GetGameObjectType() const override { return kType; }
    virtual void UpdatePosition(float dt);

    bool Init(tarra::CCPoint centre, tarra::CCPoint size, const tarra::CCString& name);
    // The name does not change the body.
    void CreateBody(tarra::CCPoint centre, tarra::CCPoint size, const tarra::CCString& name);
    b2Body* GetBody() const { return body; }
    tarra::CCSprite* GetSprite() const { return sprite; }

private:
    b2Body* body = nullptr;
    tarra::CCSprite* sprite = nullptr;
};

}  // namespace tarravel
