#include "LevelDone.h"

namespace tarravel {

bool LevelDone::Init(tarra::CCPoint centre, tarra::CCPoint size, const tarra::CCString&) {
    CreateBody(centre, size);
    return true;
}

void LevelDone::CreateBody(tarra::CCPoint centre, tarra::CCPoint size) {
    BodySetup setup;
    setup.position = ToMetres(centre);
    body = GameObject::CreateBody(setup, BoxOfSize(size));
}

void LevelDone::UpdatePosition(float) { MoveToBody(body); }

}  // namespace tarravel
