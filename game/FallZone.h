// A sensor box under a pit: touching it kills the player.
#pragma once

#include "GameObject.h"

namespace tarravel {

class FallZone : public GameObject {
public:
    static constexpr int kType = 5;
    int GetGameObjectType() const override { return kType; }
    virtual void UpdatePosition(float dt);

    void Init(tarra::CCPoint centre, tarra::CCPoint size);
    b2Body* GetBody() const { return body; }

private:
    b2Body* body = nullptr;
};

}  // namespace tarravel
