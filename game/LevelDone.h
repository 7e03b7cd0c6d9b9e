// The sensor box at the end of a level: touching it finishes the level.
#pragma once

#include "GameObject.h"
#include "base/CCString.h"

namespace tarravel {

class LevelDone : public GameObject {
public:
    static constexpr int kType = 10;
    int GetGameObjectType() const override { return kType; }
    virtual void UpdatePosition(float dt);

    // The name is read from the map but not used.
    bool Init(tarra::CCPoint centre, tarra::CCPoint size, const tarra::CCString& name);
    void CreateBody(tarra::CCPoint centre, tarra::CCPoint size);
    b2Body* GetBody() const { return body; }

private:
    b2Body* body = nullptr;
};

}  // namespace tarravel
