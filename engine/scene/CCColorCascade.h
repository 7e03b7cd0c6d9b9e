// The colour and opacity state shared by every coloured node class (CCNodeRGBA, CCLayerRGBA, ...):
// one place for the cascade formulas so that each class only forwards its interface to it.
#pragma once

#include "renderer/ccTypes.h"

namespace tarra {

class CCNode;

class CCColorCascade {
public:
    // Back to opaque white with cascading off.
    void reset();

    // The value a node with cascading on inherits: the parent's displayed value when the parent is
    // a coloured node that cascades itself, else opaque white.
    static GLubyte inheritedOpacity(CCNode* owner);
    static ccColor3B inheritedColor(CCNode* owner);

    // Displayed = real x parent / 255 (double, truncated); with cascading on, the new displayed
    // value goes on to every coloured child through its own (virtual) update.
    void applyParentOpacity(CCNode* owner, GLubyte parentOpacity);
    void applyParentColor(CCNode* owner, const ccColor3B& parentColor);

    GLubyte displayedOpacity = 255;
    GLubyte realOpacity = 255;
    ccColor3B displayedColor = ccWHITE;
    ccColor3B realColor = ccWHITE;
    bool cascadeOpacityEnabled = false;
    bool cascadeColorEnabled = false;
};

}  // namespace tarra
