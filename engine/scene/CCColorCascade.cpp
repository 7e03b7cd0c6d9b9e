/*
 * Holds the cascade arithmetic for coloured nodes. A node's displayed colour or opacity is its
 * real value scaled by what its parent passes down. When cascading is on, the result is pushed to
 * each child that implements the RGBA protocol, and that child's own update carries it further
 * down.
 */
#include "scene/CCColorCascade.h"

#include "scene/CCNode.h"
#include "scene/CCRGBAProtocol.h"

namespace tarra {

namespace {

// Scales in double and truncates: 128 with 128 gives 16384 / 255 = 64.25, stored as 64, while 255
// with 255 stays 255.
GLubyte multiply(GLubyte real, GLubyte parent) { return static_cast<GLubyte>(real * parent / 255.0); }

// The children that take part in the cascade; a child that is not coloured stops it there.
template <typename Fn>
void forEachColouredChild(CCNode* owner, Fn fn) {
    CCArray* children = owner->getChildren();
    if (!children) return;
    const unsigned int n = children->count();
    for (unsigned int i = 0; i < n; ++i) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i))) fn(rgba);
    }
}

}  // namespace

// Assigning a default-constructed value resets all six fields at once, both cascade flags
// included.
void CCColorCascade::reset() { *this = CCColorCascade(); }

GLubyte CCColorCascade::inheritedOpacity(CCNode* owner) {
    auto* parent = dynamic_cast<CCRGBAProtocol*>(owner->getParent());
    // A parent that does not cascade passes nothing down, so its child is displayed as if under
    // full opacity.
    if (parent && parent->isCascadeOpacityEnabled()) return parent->getDisplayedOpacity();
    return 255;
}

ccColor3B CCColorCascade::inheritedColor(CCNode* owner) {
    auto* parent = dynamic_cast<CCRGBAProtocol*>(owner->getParent());
    if (parent && parent->isCascadeColorEnabled()) return parent->getDisplayedColor();
    return ccWHITE;
}

void CCColorCascade::applyParentOpacity(CCNode* owner, GLubyte parentOpacity) {
    displayedOpacity = multiply(realOpacity, parentOpacity);
    if (!cascadeOpacityEnabled) return;
    const GLubyte opacity = displayedOpacity;
    forEachColouredChild(owner, [opacity](CCRGBAProtocol* child) { child->updateDisplayedOpacity(opacity); });
}

void CCColorCascade::applyParentColor(CCNode* owner, const ccColor3B& parentColor) {
    displayedColor.r = multiply(realColor.r, parentColor.r);
    displayedColor.g = multiply(realColor.g, parentColor.g);
    displayedColor.b = multiply(realColor.b, parentColor.b);
    if (!cascadeColorEnabled) return;
    const ccColor3B color = displayedColor;
    forEachColouredChild(owner, [&color](CCRGBAProtocol* child) { child->updateDisplayedColor(color); });
}

}  // namespace tarra
