// A solid box of the level's terrain: the only thing the player stands and jumps on.
#pragma once

#include "GameObject.h"

namespace tarravel {

class Ground : public GameObject {
public:
    static constexpr int kType = 0;
    int GetGameObjectType() const override { return kType; }
    virtual void UpdatePosition(float dt);

    void Init(tarra::CCPoint centre, tarra::CCPoint size);
    b2Body* GetBody() const { return body; }

private:
    b2Body* body = nullptr;
};

}  // namespace tarravel
