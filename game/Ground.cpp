/*
 * Creates a solid box body (not a sensor) at the given centre and moves the sprite to follow that
 * body on each update.
 */
#include "Ground.h"

namespace tarravel {

void Ground::Init(tarra::CCPoint centre, tarra::CCPoint size) {
    BodySetup setup;
    setup.position = ToMetres(centre);
    setup.sensor = false;
    setup.bodyUserData = false;
    body = CreateBody(setup, BoxOfSize(size));
}

void Ground::UpdatePosition(float) { MoveToBody(body); }

}  // namespace tarravel
