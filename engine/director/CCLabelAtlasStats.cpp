#include "director/CCLabelAtlasStats.h"

namespace tarra {

// Character-map labels come with the sprites and labels subsystem; until then the director runs
// without statistics labels, exactly as when the digits image cannot be decoded.
CCLabelAtlas* ccCreateStatsLabel(const char*, CCTexture2D*, float) { return nullptr; }

void ccReleaseStatsLabel(CCLabelAtlas*& label) { label = nullptr; }

void ccSetStatsLabelString(CCLabelAtlas*, const char*) {}

void ccPlaceStatsLabel(CCLabelAtlas*, const CCPoint&) {}

void ccVisitStatsLabel(CCLabelAtlas*) {}

}  // namespace tarra
