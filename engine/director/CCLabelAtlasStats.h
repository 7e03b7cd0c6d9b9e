// The director's statistics labels, kept behind these few functions: the labels are character-map
// labels (CCLabelAtlas) over the digits texture, and these are the only places that make, change,
// place and draw them.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {

class CCLabelAtlas;
class CCTexture2D;

// A retained label showing `text` in 12 x 32 cells from '.', ignoring the content scale factor,
// scaled by `scale`; null while the engine has no character-map labels.
CCLabelAtlas* ccCreateStatsLabel(const char* text, CCTexture2D* texture, float scale);
// Releases the label and clears the pointer.
void ccReleaseStatsLabel(CCLabelAtlas*& label);
void ccSetStatsLabelString(CCLabelAtlas* label, const char* text);
void ccPlaceStatsLabel(CCLabelAtlas* label, const CCPoint& position);
void ccVisitStatsLabel(CCLabelAtlas* label);

}  // namespace tarra
