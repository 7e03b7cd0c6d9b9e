/*
 * Implements a lazily created, process-wide helper whose getters add null checks and fixed
 * defaults over two kinds of dictionary. The JSON family forwards to EditorJsonDictionary with
 * defaults of 0, 0.0, false or null. The property-list family looks a key up in a CCDictionary and
 * converts the object it finds, with CCString as the only holder of numbers and text.
 */
#include "editor/DictionaryValueHelper.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace tarra::extension {

using editor::EditorJsonDictionary;

namespace {
// Created by the first shared() call and deleted by purge(); a later shared() creates a fresh one.
DictionaryValueHelper* s_sharedHelper = nullptr;

CCObject* objectFor(CCDictionary* root, const char* key) {
    // A null root or key gives null, so every property-list getter falls through to its own
    // default.
    return root && key ? root->objectForKey(key) : nullptr;
}
}  // namespace

DictionaryValueHelper* DictionaryValueHelper::shared() {
    if (!s_sharedHelper) s_sharedHelper = new DictionaryValueHelper();
    return s_sharedHelper;
}

void DictionaryValueHelper::purge() {
    delete s_sharedHelper;
    s_sharedHelper = nullptr;
}

// ---- editor JSON

EditorJsonDictionary* DictionaryValueHelper::getSubDictionaryJson(const EditorJsonDictionary* root,
                                                                  const char* key) {
    return root ? root->getSubDictionary(key) : nullptr;
}

int DictionaryValueHelper::getIntJson(const EditorJsonDictionary* root, const char* key) {
    // The default is 0 here, unlike CCComAttribute's -1, so a missing key and a stored 0 read the
    // same.
    return root ? root->getIntValue(key, 0) : 0;
}

float DictionaryValueHelper::getFloatJson(const EditorJsonDictionary* root, const char* key) {
    return root ? static_cast<float>(root->getFloatValue(key, 0.0)) : 0.0f;
}

bool DictionaryValueHelper::getBoolJson(const EditorJsonDictionary* root, const char* key) {
    // Only a JSON true or false counts; a number such as 1 gives false here, though
    // getBoolFromArrayJson treats nonzero numbers as true.
    return root && root->getBoolValue(key, false);
}

const char* DictionaryValueHelper::getStringJson(const EditorJsonDictionary* root, const char* key) {
    return root ? root->getStringValue(key) : nullptr;
}

int DictionaryValueHelper::getArrayCountJson(const EditorJsonDictionary* root, const char* key) {
    // Counts the elements of an array or the members of an object; a null member or a scalar gives
    // 0.
    return root ? root->getArrayItemCount(key) : 0;
}

int DictionaryValueHelper::getIntFromArrayJson(const EditorJsonDictionary* root, const char* arrayKey,
                                               int index) {
    return root ? root->getArrayIntValue(arrayKey, index, 0) : 0;
}

float DictionaryValueHelper::getFloatFromArrayJson(const EditorJsonDictionary* root, const char* arrayKey,
                                                   int index) {
    return root ? static_cast<float>(root->getArrayFloatValue(arrayKey, index, 0.0)) : 0.0f;
}

bool DictionaryValueHelper::getBoolFromArrayJson(const EditorJsonDictionary* root, const char* arrayKey,
                                                 int index) {
    return root && root->getArrayBoolValue(arrayKey, index, false);
}

const char* DictionaryValueHelper::getStringFromArrayJson(const EditorJsonDictionary* root,
                                                          const char* arrayKey, int index) {
    return root ? root->getArrayStringValue(arrayKey, index) : nullptr;
}

EditorJsonDictionary* DictionaryValueHelper::getSubDictionaryFromArrayJson(const EditorJsonDictionary* root,
                                                                           const char* key, int index) {
    return root ? root->getArraySubDictionary(key, index) : nullptr;
}

bool DictionaryValueHelper::hasKeyJson(const EditorJsonDictionary* root, const char* key) {
    return root && root->hasItem(key);
}

// ---- property-list dictionaries

CCDictionary* DictionaryValueHelper::getSubDictionary(CCDictionary* root, const char* key) {
    // dynamic_cast yields null when the key holds anything but a dictionary, for example a string.
    return dynamic_cast<CCDictionary*>(objectFor(root, key));
}

int DictionaryValueHelper::getInt(CCDictionary* root, const char* key) {
    // Property-list numbers arrive as CCString, so the value is converted from its text; a missing
    // key or a non-string object gives 0.
    return intFromObject(objectFor(root, key));
}

float DictionaryValueHelper::getFloat(CCDictionary* root, const char* key) {
    return floatFromObject(objectFor(root, key));
}

// True only when the text's intValue is nonzero, so a missing key or a non-string object reads
// false.
bool DictionaryValueHelper::getBool(CCDictionary* root, const char* key) { return getInt(root, key) != 0; }

const char* DictionaryValueHelper::getString(CCDictionary* root, const char* key) {
    return stringFromObject(objectFor(root, key));
}

CCArray* DictionaryValueHelper::getArray(CCDictionary* root, const char* key) {
    return arrayFromObject(objectFor(root, key));
}

CCObject* DictionaryValueHelper::getObject(CCDictionary* root, const char* key) {
    return objectFor(root, key);
}

int DictionaryValueHelper::intFromObject(CCObject* object) {
    auto* text = dynamic_cast<CCString*>(object);
    return text ? text->intValue() : 0;
}

float DictionaryValueHelper::floatFromObject(CCObject* object) {
    auto* text = dynamic_cast<CCString*>(object);
    return text ? text->floatValue() : 0.0f;
}

const char* DictionaryValueHelper::stringFromObject(CCObject* object) {
    auto* text = dynamic_cast<CCString*>(object);
    // The text belongs to the CCString in the dictionary and lasts only as long as that entry.
    return text ? text->getCString() : nullptr;
}

bool DictionaryValueHelper::boolFromObject(CCObject* object) { return intFromObject(object) != 0; }

// A dictionary or string under the key gives null, just like a missing key.
CCArray* DictionaryValueHelper::arrayFromObject(CCObject* object) { return dynamic_cast<CCArray*>(object); }

}  // namespace tarra::extension
