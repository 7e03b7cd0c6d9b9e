// Value types shared by the labels, the text fields and the menu items that show labels.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "renderer/ccTypes.h"

namespace tarra {

enum CCTextAlignment {
    kCCTextAlignmentLeft = 0,
    kCCTextAlignmentCenter = 1,
    kCCTextAlignmentRight = 2,
};

enum CCVerticalTextAlignment {
    kCCVerticalTextAlignmentTop = 0,
    kCCVerticalTextAlignmentCenter = 1,
    kCCVerticalTextAlignmentBottom = 2,
};

struct _ccFontShadow {
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;
    float m_shadowBlur = 0.0f;
    float m_shadowOpacity = 0.0f;
};

struct _ccFontStroke {
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor = ccBLACK;
    float m_strokeSize = 0.0f;
};

// Every setting of a TrueType label at once.
struct _ccFontDefinition {
    std::string m_fontName;
    int m_fontSize = 0;
    CCTextAlignment m_alignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vertAlignment = kCCVerticalTextAlignmentTop;
    CCSize m_dimensions;
    ccColor3B m_fontFillColor = ccWHITE;
    _ccFontShadow m_shadow;
    _ccFontStroke m_stroke;
};

using ccFontDefinition = _ccFontDefinition;

}  // namespace tarra
