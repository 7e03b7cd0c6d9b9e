// Helpers shared by the picture-bearing widgets: loading an image into a sprite or nine-slice
// renderer and stretching a content node to the widget size.
#pragma once

#include "base/CCGeometry.h"
#include "editor/UIWidget.h"
#include "renderer/ccTypes.h"

namespace tarra {
class CCNode;
}

namespace tarra::extension {

namespace uiimage {

// A new empty renderer of the given kind (a nine-slice sprite or a plain sprite), autoreleased.
CCNode* createRenderer(bool scale9);

// Re-initialises renderer from file according to type, then gives it the widget's colour and
// opacity and, for a nine-slice renderer, the cap insets. An unknown type loads nothing but still
// applies colour, opacity and insets. Load failures are not reported: the renderer keeps whatever
// content size the engine initialiser leaves.
void load(CCNode* renderer, bool scale9, const char* file, int type, const ccColor3B& color, GLubyte opacity,
          const CCRect& capInsets);

// Stretches a node whose natural size is contentSize to widgetSize; a zero or negative natural
// width or height falls back to scale 1 instead of dividing by it.
void stretch(CCNode* node, const CCSize& contentSize, const CCSize& widgetSize);

// True for a null or empty name, which every loader ignores.
inline bool isEmptyName(const char* name) { return name == nullptr || name[0] == '\0'; }

}  // namespace uiimage
}  // namespace tarra::extension
