// The default render node of a widget: a colour node that draws nothing, children included, while
// it is disabled, so a disabled widget and its whole subtree vanish from the screen.
#pragma once

#include "scene/CCNodeRGBA.h"

namespace tarra::extension {

class GUIRenderer : public CCNodeRGBA {
public:
    static GUIRenderer* create();

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

    void visit() override;

protected:
    bool m_bEnabled = true;
};

}  // namespace tarra::extension
