/*
 * Finds widgets in a widget tree by tag, name or action tag through one shared depth-first search
 * that tests the root before its children and returns the first match. The relative-name search
 * works differently: it looks only at root's direct children and compares the name stored in each
 * child's relative layout parameter.
 */
#include "editor/UIWidgetFinder.h"

#include <cstring>

#include "base/CCArray.h"
#include "editor/UILayoutParameter.h"
#include "editor/UIWidget.h"

namespace tarra::extension {

namespace {
// One match callable is passed down unchanged to every level, so the recursion goes as deep as the
// tree.
template <typename Match>
UIWidget* seekDepthFirst(UIWidget* root, const Match& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        if (UIWidget* found = seekDepthFirst(static_cast<UIWidget*>(children->objectAtIndex(i)), match)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

UIWidget* UIWidgetFinder::seekWidgetByTag(UIWidget* root, int tag) {
    return seekDepthFirst(root, [tag](UIWidget* w) { return w->getTag() == tag; });
}

UIWidget* UIWidgetFinder::seekWidgetByName(UIWidget* root, const char* name) {
    // A null name returns null before any strcmp runs.
    if (!name) return nullptr;
    return seekDepthFirst(root, [name](UIWidget* w) { return std::strcmp(w->getName(), name) == 0; });
}

UIWidget* UIWidgetFinder::seekActionWidgetByActionTag(UIWidget* root, int tag) {
    return seekDepthFirst(root, [tag](UIWidget* w) { return w->getActionTag() == tag; });
}

UIWidget* UIWidgetFinder::seekWidgetByRelativeName(UIWidget* root, const char* name) {
    if (!root || !name) return nullptr;
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        auto* child = static_cast<UIWidget*>(children->objectAtIndex(i));
        auto* parameter =
            dynamic_cast<UIRelativeLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
        // Children with no relative parameter are skipped; the first child in array order whose
        // relative name equals name is returned.
        if (parameter && std::strcmp(parameter->getRelativeName(), name) == 0) return child;
    }
    return nullptr;
}

}  // namespace tarra::extension
