// Null-safe typed getters used by the editor readers: one family over an EditorJsonDictionary
// (a null dictionary gives the default), one over a CCDictionary of boxed values as read from
// property lists (objects are borrowed; an object of another class counts as missing).
#pragma once

#include "editor/EditorJsonDictionary.h"

namespace tarra {
class CCArray;
class CCDictionary;
class CCObject;
}  // namespace tarra

namespace tarra::extension {

class DictionaryValueHelper {
public:
    static DictionaryValueHelper* shared();
    static void purge();

    // Sub-dictionaries are new objects the caller deletes.
    editor::EditorJsonDictionary* getSubDictionaryJson(const editor::EditorJsonDictionary* root,
                                                       const char* key);
    int getIntJson(const editor::EditorJsonDictionary* root, const char* key);
    float getFloatJson(const editor::EditorJsonDictionary* root, const char* key);
    bool getBoolJson(const editor::EditorJsonDictionary* root, const char* key);
    const char* getStringJson(const editor::EditorJsonDictionary* root, const char* key);
    int getArrayCountJson(const editor::EditorJsonDictionary* root, const char* key);
    int getIntFromArrayJson(const editor::EditorJsonDictionary* root, const char* arrayKey, int index);
    float getFloatFromArrayJson(const editor::EditorJsonDictionary* root, const char* arrayKey, int index);
    bool getBoolFromArrayJson(const editor::EditorJsonDictionary* root, const char* arrayKey, int index);
    const char* getStringFromArrayJson(const editor::EditorJsonDictionary* root, const char* arrayKey,
                                       int index);
    editor::EditorJsonDictionary* getSubDictionaryFromArrayJson(const editor::EditorJsonDictionary* root,
                                                                const char* key, int index);
    bool hasKeyJson(const editor::EditorJsonDictionary* root, const char* key);

    CCDictionary* getSubDictionary(CCDictionary* root, const char* key);
    int getInt(CCDictionary* root, const char* key);
    float getFloat(CCDictionary* root, const char* key);
    bool getBool(CCDictionary* root, const char* key);
    const char* getString(CCDictionary* root, const char* key);
    CCArray* getArray(CCDictionary* root, const char* key);
    CCObject* getObject(CCDictionary* root, const char* key);

    int intFromObject(CCObject* object);
    float floatFromObject(CCObject* object);
    const char* stringFromObject(CCObject* object);
    bool boolFromObject(CCObject* object);
    // Null unless the object is an array.
    CCArray* arrayFromObject(CCObject* object);

private:
    DictionaryValueHelper() = default;
};

}  // namespace tarra::extension
