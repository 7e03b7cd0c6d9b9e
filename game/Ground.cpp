#include "Ground.h"

namespace tarravel {

void Ground::Init(tarra::CCPoint centre, tarra::CCPoint size) {
    BodySpec spec;
    spec.position = ToMetres(centre);
    spec.sensor = false;
    spec.bodyUserData = false;
    body = CreateBody(spec, BoxOfSize(size));
}

void Ground::UpdatePosition(float) { MoveToBody(body); }

}  // namespace tarravel
