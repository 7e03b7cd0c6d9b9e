/*
 * Turns the colour layer's four corners into a linear gradient. The layer's own colour and opacity
 * act as the start; the end colour and both end opacities are stored here. updateColor blends
 * between start and end along a direction vector. Each setter stores its value and recomputes the
 * corner colours at once.
 */
#include "scene/CCLayerGradient.h"

#include <cmath>

#include "scene/ccCreate.h"

namespace tarra {

CCLayerGradient* CCLayerGradient::create() { return ccCreateInitialised<CCLayerGradient>(); }

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end) {
    return ccAutoreleaseIfInitialised(
        new CCLayerGradient(), [&](CCLayerGradient* layer) { return layer->initWithColor(start, end); });
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end, const CCPoint& v) {
    return ccAutoreleaseIfInitialised(
        new CCLayerGradient(), [&](CCLayerGradient* layer) { return layer->initWithColor(start, end, v); });
}

bool CCLayerGradient::init() { return initWithColor(ccc4(0, 0, 0, 255), ccc4(0, 0, 0, 255)); }

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end) {
    return initWithColor(start, end, CCPoint(0, -1));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v) {
    // Stored before the base init because that init calls the overridden updateColor, which reads
    // these fields.
    m_endColor = ccc3(end.r, end.g, end.b);
    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = v;
    m_bCompressedInterpolation = true;
    // The start is passed with alpha 255 so the layer's own opacity stays full; the start alpha
    // lives in m_cStartOpacity instead.
    return CCLayerColor::initWithColor(ccc4(start.r, start.g, start.b, 255));
}

void CCLayerGradient::updateColor() {
    CCLayerColor::updateColor();

    float h = std::sqrt(m_AlongVector.x * m_AlongVector.x + m_AlongVector.y * m_AlongVector.y);
    // A zero vector leaves the flat colour the base class wrote.
    if (h == 0) return;

    const float c = std::sqrt(2.0f);
    CCPoint u(m_AlongVector.x / h, m_AlongVector.y / h);
    if (m_bCompressedInterpolation) {
        // Scales u so that |x|+|y| becomes √2. For example, (0,-1) becomes (0,-1.414), and
        // (0.707,0.707) stays as it is.
        float h2 = 1 / (std::fabs(u.x) + std::fabs(u.y));
        u = CCPoint(u.x * (h2 * c), u.y * (h2 * c));
    }

    // The displayed opacity scales both end alphas.
    float opacityf = m_rgba.displayedOpacity / 255.0f;
    const ccColor3B& startColor = m_rgba.displayedColor;
    ccColor4F S = {startColor.r / 255.0f, startColor.g / 255.0f, startColor.b / 255.0f,
                   m_cStartOpacity * opacityf / 255.0f};
    ccColor4F E = {m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                   m_cEndOpacity * opacityf / 255.0f};

    // Each t lies in 0..2c and is the start's weight times 2c, in vertex order (0,0), (w,0),
    // (0,h), (w,h). Compressed (0,-1) gives u=(0,-1.414) and t={0,0,2.828,2.828}, so the bottom
    // corners get E and the top corners get S.
    const float t[4] = {c + u.x + u.y, c - u.x + u.y, c + u.x - u.y, c - u.x - u.y};
    for (int i = 0; i < 4; ++i) {
        const float twoC = 2.0f * c;
        m_pSquareColors[i] = ccColor4F{E.r + (S.r - E.r) * t[i] / twoC, E.g + (S.g - E.g) * t[i] / twoC,
                                       E.b + (S.b - E.b) * t[i] / twoC, E.a + (S.a - E.a) * t[i] / twoC};
    }
}

void CCLayerGradient::setEndColor(const ccColor3B& color) {
    m_endColor = color;
    updateColor();
}

void CCLayerGradient::setStartOpacity(GLubyte opacity) {
    m_cStartOpacity = opacity;
    updateColor();
}

void CCLayerGradient::setEndOpacity(GLubyte opacity) {
    m_cEndOpacity = opacity;
    updateColor();
}

void CCLayerGradient::setVector(const CCPoint& vector) {
    m_AlongVector = vector;
    updateColor();
}

void CCLayerGradient::setCompressedInterpolation(bool compress) {
    m_bCompressedInterpolation = compress;
    updateColor();
}

}  // namespace tarra
