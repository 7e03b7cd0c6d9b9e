// The fitting rule shared by the text widgets.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {
class CCNode;
}

namespace tarra::extension::uilabel {

// Under ignore-size the label keeps scale 1 and the widget takes the label's size; otherwise the
// label is stretched to the widget size. Answers the widget size to keep.
CCSize fit(CCNode* label, bool ignoreSize, const CCSize& widgetSize);

}  // namespace tarra::extension::uilabel
