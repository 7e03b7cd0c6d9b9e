// A label menu item whose label is a character-map label it builds itself.
#pragma once

#include "menus/CCMenuItemLabel.h"

namespace tarra {

class CCMenuItemAtlasFont : public CCMenuItemLabel {
public:
    // Null when the character map cannot make a label.
    static CCMenuItemAtlasFont* create(const char* value, const char* charMapFile, int itemWidth,
                                       int itemHeight, char startCharMap);
    static CCMenuItemAtlasFont* create(const char* value, const char* charMapFile, int itemWidth,
                                       int itemHeight, char startCharMap, CCObject* target,
                                       SEL_MenuHandler selector);

    bool initWithString(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                        char startCharMap, CCObject* target, SEL_MenuHandler selector);
};

}  // namespace tarra
