// A colour layer whose four corners blend from a start colour to an end colour, each with its own
// opacity, along a direction vector.
#pragma once

#include "scene/CCLayerColor.h"

namespace tarra {

class CCLayerGradient : public CCLayerColor {
public:
    static CCLayerGradient* create();
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end);
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);

    CCLayerGradient() = default;

    // Opaque black to opaque black, downwards.
    bool init() override;
    // Downwards: the vector (0, -1).
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);
    using CCLayerColor::initWithColor;

    // The start colour is the layer's own colour.
    const ccColor3B& getStartColor() { return getColor(); }
    void setStartColor(const ccColor3B& color) { setColor(color); }
    const ccColor3B& getEndColor() const { return m_endColor; }
    void setEndColor(const ccColor3B& color);
    GLubyte getStartOpacity() const { return m_cStartOpacity; }
    void setStartOpacity(GLubyte opacity);
    GLubyte getEndOpacity() const { return m_cEndOpacity; }
    void setEndOpacity(GLubyte opacity);
    // From the start colour towards the end colour.
    const CCPoint& getVector() const { return m_AlongVector; }
    void setVector(const CCPoint& vector);
    // On: the extreme corners reach the pure start and end colours, whatever the direction.
    void setCompressedInterpolation(bool compress);
    bool isCompressedInterpolation() const { return m_bCompressedInterpolation; }

protected:
    void updateColor() override;

    ccColor3B m_endColor = {0, 0, 0};
    GLubyte m_cStartOpacity = 0;
    GLubyte m_cEndOpacity = 0;
    CCPoint m_AlongVector;
    bool m_bCompressedInterpolation = false;
};

}  // namespace tarra
