// A dictionary view over one JSON value: typed member and array-element getters that fall back to
// a default for a missing key, a value of the wrong kind or an index out of range, plus building
// and editing of a document. Sub-dictionaries are deep copies owned (and deleted) by the caller.
// jsoncpp throws on type misuse; nothing here lets an exception out.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

namespace tarra::extension::editor {

class EditorJsonDictionary {
public:
    EditorJsonDictionary();
    ~EditorJsonDictionary();

    EditorJsonDictionary(const EditorJsonDictionary&) = delete;
    EditorJsonDictionary& operator=(const EditorJsonDictionary&) = delete;

    // Replaces the value with the parsed text (comments allowed, any root); null or empty text
    // leaves it null. A text that does not parse keeps what the reader built before it stopped.
    void initWithJsonText(const char* jsonText);
    void initWithJsonValue(const Json::Value& value);

    // Insertion and appending need an object (a null value becomes one); on any other kind they
    // change nothing.
    void insertItem(const char* key, int value);
    void insertItem(const char* key, double value);
    void insertItem(const char* key, const char* value);
    void insertItem(const char* key, bool value);
    // A null dictionary changes nothing.
    void insertItem(const char* key, const EditorJsonDictionary* subDictionary);
    bool deleteItem(const char* key);
    void clear();

    // False, with nothing changed, when the member exists and is neither null nor an array.
    bool appendToArray(const char* key, int value);
    bool appendToArray(const char* key, double value);
    bool appendToArray(const char* key, const char* value);
    bool appendToArray(const char* key, const EditorJsonDictionary* subDictionary);

    bool isKeyValidate(const char* key, const Json::Value& root) const;
    bool hasItem(const char* key) const;
    int getIntValue(const char* key, int defaultValue = 0) const;
    double getFloatValue(const char* key, double defaultValue = 0.0) const;
    bool getBoolValue(const char* key, bool defaultValue = false) const;
    // Points into this dictionary's storage: valid until the member changes.
    const char* getStringValue(const char* key) const;
    // A new dictionary the caller deletes, or null unless the member is null, an array or object.
    EditorJsonDictionary* getSubDictionary(const char* key) const;
    int getItemType(const char* key) const;
    int getItemCount() const;
    int getItemTypeAt(int index) const;
    std::vector<std::string> getMemberNames() const;

    int getArrayItemCount(const char* key) const;
    // The array member when the key holds an array with an element at index; else null.
    const Json::Value* validateArrayItem(const char* key, int index) const;
    int getArrayIntValue(const char* key, int index, int defaultValue = 0) const;
    double getArrayFloatValue(const char* key, int index, double defaultValue = 0.0) const;
    bool getArrayBoolValue(const char* key, int index, bool defaultValue = false) const;
    const char* getArrayStringValue(const char* key, int index) const;
    EditorJsonDictionary* getArraySubDictionary(const char* key, int index) const;
    int getArrayItemType(const char* key, int index) const;

    std::string getStyledText() const;

    const Json::Value& getValue() const { return m_cValue; }

private:
    // The member, or null when the key is not present.
    const Json::Value* member(const char* key) const;
    // The element at index of the array member, or null.
    const Json::Value* arrayElement(const char* key, int index) const;
    bool appendValue(const char* key, const Json::Value& element);
    void insertValue(const char* key, const Json::Value& value);

    Json::Value m_cValue;
};

}  // namespace tarra::extension::editor
