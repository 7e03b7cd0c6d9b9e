// Searches of a widget tree: depth first, the root first, children in array order, first match.
#pragma once

namespace tarra::extension {

class UIWidget;

class UIWidgetFinder {
public:
    static UIWidget* seekWidgetByTag(UIWidget* root, int tag);
    static UIWidget* seekWidgetByName(UIWidget* root, const char* name);
    static UIWidget* seekActionWidgetByActionTag(UIWidget* root, int tag);
    // Direct children of root only: the one whose relative parameter carries the relative name.
    static UIWidget* seekWidgetByRelativeName(UIWidget* root, const char* name);
};

}  // namespace tarra::extension
