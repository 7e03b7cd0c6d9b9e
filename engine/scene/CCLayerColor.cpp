/*
 * Fills the layer's content rectangle with a single colour by drawing a four-vertex triangle strip
 * with the position-colour shader. initWithColor sets the colour, opacity and blend function.
 * setContentSize then places the corner vertices, and updateColor writes the per-corner float
 * colours. setColor and setOpacity refresh those colours after the base class stores them. draw
 * hands both arrays straight to GL each frame.
 */
#include "scene/CCLayerColor.h"

#include "director/CCDirector.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccGLStateCache.h"
#include "scene/ccCreate.h"

namespace tarra {

// Starts with GL_ONE and GL_ONE_MINUS_SRC_ALPHA; initWithColor switches it to GL_SRC_ALPHA
// blending.
CCLayerColor::CCLayerColor() : m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA} {}

CCLayerColor* CCLayerColor::create() { return ccCreateInitialised<CCLayerColor>(); }

CCLayerColor* CCLayerColor::create(const ccColor4B& color, GLfloat width, GLfloat height) {
    return ccAutoreleaseIfInitialised(
        new CCLayerColor(), [&](CCLayerColor* layer) { return layer->initWithColor(color, width, height); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
    return ccAutoreleaseIfInitialised(new CCLayerColor(),
                                      [&](CCLayerColor* layer) { return layer->initWithColor(color); });
}

bool CCLayerColor::init() {
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(ccc4(0, 0, 0, 0), s.width, s.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, GLfloat width, GLfloat height) {
    if (CCLayer::init()) {
        // Source-alpha blending lets the colour's alpha fade the fill over whatever lies behind
        // it.
        m_tBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

        // Real and displayed values start equal; updateColor reads the displayed ones.
        m_rgba.displayedColor = m_rgba.realColor = ccc3(color.r, color.g, color.b);
        m_rgba.displayedOpacity = m_rgba.realOpacity = color.a;

        // CCLayer::init has already sized the layer through the override below, and this loop
        // zeroes those vertices. The later setContentSize writes them again before the base class
        // skips an unchanged size, so a window-sized layer still gets its corners.
        for (ccVertex2F& vertex : m_pSquareVertices) vertex = ccVertex2F{0.0f, 0.0f};

        updateColor();
        setContentSize(CCSize(width, height));
        setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
    }
    return true;
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    initWithColor(color, s.width, s.height);
    return true;
}

// Vertex 0 stays at the origin. For example, 100×50 gives the corners (0,0), (100,0), (0,50) and
// (100,50). They are written even when the base call then returns early on an equal size.
void CCLayerColor::setContentSize(const CCSize& size) {
    m_pSquareVertices[1].x = size.width;
    m_pSquareVertices[2].y = size.height;
    m_pSquareVertices[3].x = size.width;
    m_pSquareVertices[3].y = size.height;
    CCLayerRGBA::setContentSize(size);
}

void CCLayerColor::setWidthAndHeight(GLfloat width, GLfloat height) { setContentSize(CCSize(width, height)); }

void CCLayerColor::setWidth(GLfloat width) { setContentSize(CCSize(width, getContentSize().height)); }

void CCLayerColor::setHeight(GLfloat height) { setContentSize(CCSize(getContentSize().width, height)); }

// Bytes become 0..1 floats. For example, red 255 with opacity 128 gives 1.0 and about 0.502 for
// every corner.
void CCLayerColor::updateColor() {
    const ccColor3B& color = m_rgba.displayedColor;
    for (ccColor4F& corner : m_pSquareColors) {
        corner =
            ccColor4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, m_rgba.displayedOpacity / 255.0f};
    }
}

void CCLayerColor::draw() {
    CCGLProgram* program = getShaderProgram();
    if (!program) return;
    ccGLEnable(static_cast<ccGLServerState>(getGLServerState()));
    program->use();
    program->setUniformsForBuiltins();

    // Only the position and colour attributes are enabled; this shader takes no texture
    // coordinates.
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
    // Stride 0 means tightly packed data: two floats per corner and four per colour, read from the
    // member arrays at draw time.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pSquareVertices);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_pSquareColors);

    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    // Four vertices in strip order make two triangles that cover the rectangle.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    CC_INCREMENT_GL_DRAWS(1);
}

void CCLayerColor::setColor(const ccColor3B& color) {
    // The base setter updates the displayed colour first, and updateColor then reads it.
    CCLayerRGBA::setColor(color);
    updateColor();
}

void CCLayerColor::setOpacity(GLubyte opacity) {
    CCLayerRGBA::setOpacity(opacity);
    updateColor();
}

}  // namespace tarra
