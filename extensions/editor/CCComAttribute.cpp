/*
 * Implements the attribute component: init gives it an empty JSON dictionary, setters write typed
 * values into it and getters read them back with fixed fallbacks.
 */
#include "editor/CCComAttribute.h"

#include "editor/EditorJsonDictionary.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

using editor::EditorJsonDictionary;

CCComAttribute* CCComAttribute::create() { return ccCreateInitialised<CCComAttribute>(); }

CCComAttribute::CCComAttribute() { setName("ComAttribute"); }

// The component owns m_dict and frees it here; getDict hands out this same pointer.
CCComAttribute::~CCComAttribute() { delete m_dict; }

bool CCComAttribute::init() {
    // Deleting first lets init run again without leaking the previous dictionary.
    delete m_dict;
    m_dict = new EditorJsonDictionary();
    return true;
}

void CCComAttribute::setInt(const char* key, int value) {
    if (m_dict && key) m_dict->insertItem(key, value);
}

void CCComAttribute::setFloat(const char* key, float value) {
    // Stored as a double, so getFloat narrows it back to float on reading.
    if (m_dict && key) m_dict->insertItem(key, static_cast<double>(value));
}

void CCComAttribute::setBool(const char* key, bool value) {
    if (m_dict && key) m_dict->insertItem(key, value);
}

void CCComAttribute::setCString(const char* key, const char* value) {
    // A null value is skipped rather than stored, so the key keeps whatever it held.
    if (m_dict && key && value) m_dict->insertItem(key, value);
}

int CCComAttribute::getInt(const char* key) const { return m_dict ? m_dict->getIntValue(key, -1) : -1; }

float CCComAttribute::getFloat(const char* key) const {
    return m_dict ? static_cast<float>(m_dict->getFloatValue(key, -1.0)) : -1.0f;
}

bool CCComAttribute::getBool(const char* key) const { return m_dict && m_dict->getBoolValue(key, false); }

const char* CCComAttribute::getCString(const char* key) const {
    return m_dict ? m_dict->getStringValue(key) : nullptr;
}

}  // namespace tarra::extension
