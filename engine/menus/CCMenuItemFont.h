// A label menu item whose label is a TrueType label in a font chosen per item, by default the
// class-wide font name and size at the time the item is made.
#pragma once

#include <string>

#include "menus/CCMenuItemLabel.h"

namespace tarra {

class CCMenuItemFont : public CCMenuItemLabel {
public:
    // Class-wide defaults for items made afterwards: 32 and "Marker Felt" at start.
    static void setFontSize(unsigned int size);
    static unsigned int fontSize();
    static void setFontName(const char* name);
    static const char* fontName();

    static CCMenuItemFont* create(const char* value);
    static CCMenuItemFont* create(const char* value, CCObject* target, SEL_MenuHandler selector);

    bool initWithString(const char* value, CCObject* target, SEL_MenuHandler selector);

    // Per-item font; each change makes a new label with the current text (and the label's defaults).
    void setFontSizeObj(unsigned int size);
    unsigned int fontSizeObj();
    void setFontNameObj(const char* name);
    const char* fontNameObj();

private:
    void recreateLabel();

    unsigned int m_uFontSize = 0;
    std::string m_strFontName;
};

}  // namespace tarra
