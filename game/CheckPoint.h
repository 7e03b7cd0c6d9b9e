// A checkpoint: a sensor box that moves the player's respawn point, marked by a standing stone.
#pragma once

#include "GameObject.h"

namespace tarravel {

class CheckPoint : public GameObject {
public:
    static constexpr int kType = 6;
    int GetGameObjectType() const override { return kType; }
    virtual void UpdatePosition(float dt);

    void Init(tarra::CCPoint centre, tarra::CCPoint size);
    b2Body* GetBody() const { return body; }

private:
    b2Body* body = nullptr;
};

}  // namespace tarravel
