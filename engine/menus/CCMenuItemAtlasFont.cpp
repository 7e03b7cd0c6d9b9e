/*
 * Builds a character-map label from a string, a map file, a cell size and a first character, then
 * hands it to the label item's initialisation. If the label cannot be built, initialisation fails,
 * so create gives null instead of an item without a label.
 */
#include "menus/CCMenuItemAtlasFont.h"

#include "labels/CCLabelAtlas.h"
#include "platform/CCCommon.h"
#include "scene/ccCreate.h"

namespace tarra {

CCMenuItemAtlasFont* CCMenuItemAtlasFont::create(const char* value, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap) {
    // The same item with no target or selector.
    return create(value, charMapFile, itemWidth, itemHeight, startCharMap, nullptr, nullptr);
}

CCMenuItemAtlasFont* CCMenuItemAtlasFont::create(const char* value, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap, CCObject* target,
                                                 SEL_MenuHandler selector) {
    return ccAutoreleaseIfInitialised(new CCMenuItemAtlasFont(), [&](CCMenuItemAtlasFont* item) {
        return item->initWithString(value, charMapFile, itemWidth, itemHeight, startCharMap, target,
                                    selector);
    });
}

bool CCMenuItemAtlasFont::initWithString(const char* value, const char* charMapFile, int itemWidth,
                                         int itemHeight, char startCharMap, CCObject* target,
                                         SEL_MenuHandler selector) {
    // A negative cell size would wrap to a huge unsigned one.
    CCLabelAtlas* label = itemWidth > 0 && itemHeight > 0
                              ? CCLabelAtlas::create(value, charMapFile, static_cast<unsigned int>(itemWidth),
                                                     static_cast<unsigned int>(itemHeight),
                                                     static_cast<unsigned char>(startCharMap))
                              : nullptr;
    // Reached for a zero or negative cell size, or when no label can be made from the map file.
    // The log names the file, or prints "(null)" when none was given.
    if (!label) {
        CCLog("CCMenuItemAtlasFont: cannot make a label from %s", charMapFile ? charMapFile : "(null)");
        return false;
    }
    // The label item takes the label as its child and takes its size.
    return initWithLabel(label, target, selector);
}

}  // namespace tarra
