#include "FallZone.h"

namespace tarravel {

void FallZone::Init(tarra::CCPoint centre, tarra::CCPoint size) {
    BodySpec spec;
    spec.position = ToMetres(centre);
    body = CreateBody(spec, BoxOfSize(size));
}

void FallZone::UpdatePosition(float) { MoveToBody(body); }

}  // namespace tarravel
