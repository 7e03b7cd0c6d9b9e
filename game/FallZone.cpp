/*
 * Creates the fall zone's box body at its centre in metres and keeps the node on the body each
 * update.
 */
#include "FallZone.h"

namespace tarravel {

void FallZone::Init(tarra::CCPoint centre, tarra::CCPoint size) {
    BodySetup setup;
    setup.position = ToMetres(centre);
    body = CreateBody(setup, BoxOfSize(size));
}

void FallZone::UpdatePosition(float) { MoveToBody(body); }

}  // namespace tarravel
