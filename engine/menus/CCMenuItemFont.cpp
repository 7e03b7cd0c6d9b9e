/*
 * Makes label items backed by TrueType labels. The class-wide default name and size live in this
 * file and are copied into each item when it is initialised, so later changes to them affect only
 * items made afterwards. Each item keeps its own font name and size, and changing either builds a
 * replacement label.
 */
#include "menus/CCMenuItemFont.h"

#include "labels/CCLabelTTF.h"
#include "platform/CCCommon.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

unsigned int s_defaultFontSize = 32;

// A function-local static is built on first use, so the default name exists before any item reads
// it.
std::string& defaultFontName() {
    static std::string name = "Marker Felt";
    return name;
}

}  // namespace

void CCMenuItemFont::setFontSize(unsigned int size) { s_defaultFontSize = size; }

unsigned int CCMenuItemFont::fontSize() { return s_defaultFontSize; }

// A null name is stored as an empty string.
void CCMenuItemFont::setFontName(const char* name) { defaultFontName() = name ? name : ""; }

const char* CCMenuItemFont::fontName() { return defaultFontName().c_str(); }

CCMenuItemFont* CCMenuItemFont::create(const char* value) { return create(value, nullptr, nullptr); }

CCMenuItemFont* CCMenuItemFont::create(const char* value, CCObject* target, SEL_MenuHandler selector) {
    return ccAutoreleaseIfInitialised(new CCMenuItemFont(), [&](CCMenuItemFont* item) {
        return item->initWithString(value, target, selector);
    });
}

bool CCMenuItemFont::initWithString(const char* value, CCObject* target, SEL_MenuHandler selector) {
    // Takes a snapshot of the defaults at initialisation time.
    m_strFontName = defaultFontName();
    m_uFontSize = s_defaultFontSize;
    CCLabelTTF* label = CCLabelTTF::create(value, m_strFontName.c_str(), static_cast<float>(m_uFontSize));
    if (!label) {
        CCLog("CCMenuItemFont: cannot make a label in %s", m_strFontName.c_str());
        return false;
    }
    return initWithLabel(label, target, selector);
}

void CCMenuItemFont::setFontSizeObj(unsigned int size) {
    m_uFontSize = size;
    recreateLabel();
}

unsigned int CCMenuItemFont::fontSizeObj() { return m_uFontSize; }

void CCMenuItemFont::setFontNameObj(const char* name) {
    m_strFontName = name ? name : "";
    recreateLabel();
}

const char* CCMenuItemFont::fontNameObj() { return m_strFontName.c_str(); }

void CCMenuItemFont::recreateLabel() {
    // The text comes from the current label when that label implements the label protocol;
    // otherwise an empty string is used.
    auto* current = dynamic_cast<CCLabelProtocol*>(getLabel());
    CCLabelTTF* label = CCLabelTTF::create(current ? current->getString() : "", m_strFontName.c_str(),
                                           static_cast<float>(m_uFontSize));
    // If no new label can be made, the old one stays, though the stored name or size has already
    // changed.
    if (label) setLabel(label);
}

}  // namespace tarra
