// A layer that fills its content rectangle with one colour and opacity: a four-vertex triangle
// strip with per-vertex colours and a blend function of its own.
#pragma once

#include "renderer/CCTexture2D.h"
#include "renderer/ccTypes.h"
#include "scene/CCLayerRGBA.h"

namespace tarra {

class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
public:
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color, GLfloat width, GLfloat height);
    static CCLayerColor* create(const ccColor4B& color);

    CCLayerColor();
    ~CCLayerColor() override = default;

    // Transparent black over the whole window.
    bool init() override;
    virtual bool initWithColor(const ccColor4B& color, GLfloat width, GLfloat height);
    // Over the whole window.
    virtual bool initWithColor(const ccColor4B& color);

    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }

    void setContentSize(const CCSize& size) override;
    void draw() override;
    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;

    void setWidthAndHeight(GLfloat width, GLfloat height);
    void setWidth(GLfloat width);
    void setHeight(GLfloat height);

    // Corners in strip order (0,0), (w,0), (0,h), (w,h).
    const ccVertex2F* getSquareVertices() const { return m_pSquareVertices; }
    const ccColor4F* getSquareColors() const { return m_pSquareColors; }

protected:
    // Every corner takes the displayed colour and opacity.
    virtual void updateColor();

    ccVertex2F m_pSquareVertices[4] = {};
    ccColor4F m_pSquareColors[4] = {};
    ccBlendFunc m_tBlendFunc;
};

}  // namespace tarra
