// Implements CCRGBAProtocol on top of a node class, so that CCNodeRGBA and CCLayerRGBA share one
// body of the colour and opacity operations.
#pragma once

#include "scene/CCColorCascade.h"
#include "scene/CCRGBAProtocol.h"

namespace tarra {

// Mixed on top of a node base class: NodeBase supplies the node behaviour, CCRGBAProtocol the
// colour interface, and all colour state lives in m_rgba.
template <typename NodeBase>
class CCRGBANodeMixin : public NodeBase, public CCRGBAProtocol {
public:
    GLubyte getOpacity() override { return m_rgba.realOpacity; }
    GLubyte getDisplayedOpacity() override { return m_rgba.displayedOpacity; }

    // Both the real and the displayed opacity take the new value first, so with cascading off they
    // stay equal; with it on, the displayed value is then recomputed from what
    // CCColorCascade::inheritedOpacity yields for this node.
    void setOpacity(GLubyte opacity) override {
        m_rgba.displayedOpacity = m_rgba.realOpacity = opacity;
        if (m_rgba.cascadeOpacityEnabled) updateDisplayedOpacity(CCColorCascade::inheritedOpacity(this));
    }

    void updateDisplayedOpacity(GLubyte parentOpacity) override {
        m_rgba.applyParentOpacity(this, parentOpacity);
    }
    bool isCascadeOpacityEnabled() override { return m_rgba.cascadeOpacityEnabled; }
    // Only the flag changes here; the displayed opacity is not recomputed until the next
    // setOpacity or updateDisplayedOpacity.
    void setCascadeOpacityEnabled(bool enabled) override { m_rgba.cascadeOpacityEnabled = enabled; }

    const ccColor3B& getColor() override { return m_rgba.realColor; }
    const ccColor3B& getDisplayedColor() override { return m_rgba.displayedColor; }

    // Same order as setOpacity: real and displayed colour are set together, then recomputed from
    // the inherited colour only when colour cascading is on.
    void setColor(const ccColor3B& color) override {
        m_rgba.displayedColor = m_rgba.realColor = color;
        if (m_rgba.cascadeColorEnabled) updateDisplayedColor(CCColorCascade::inheritedColor(this));
    }

    void updateDisplayedColor(const ccColor3B& parentColor) override {
        m_rgba.applyParentColor(this, parentColor);
    }
    bool isCascadeColorEnabled() override { return m_rgba.cascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { m_rgba.cascadeColorEnabled = enabled; }

    // Plain coloured nodes do not premultiply; drawing subclasses override both.
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

protected:
    // Holds the real and displayed colour and opacity plus both cascade flags; every accessor
    // above reads or writes this one member.
    CCColorCascade m_rgba;
};

}  // namespace tarra
