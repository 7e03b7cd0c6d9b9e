/*
 * Wraps one jsoncpp value, normally an object, and answers typed lookups on its members and on the
 * elements of its array members. Instead of letting jsoncpp assert or throw on a wrong type, each
 * lookup returns a caller-given default or null. Sub-dictionaries are handed out as new copies, so
 * editing one never changes the parent. Edits go through insertValue and appendValue, which refuse
 * to turn a non-object root into an object.
 */
#include "editor/EditorJsonDictionary.h"

#include <cstring>
#include <exception>

namespace tarra::extension::editor {

namespace {
bool isNumeric(const Json::Value& v) { return v.isInt() || v.isUInt() || v.isDouble() || v.isBool(); }

// Null counts as a container, so a member holding null reads as an empty sub-dictionary with count
// 0 rather than as missing.
bool isContainer(const Json::Value& v) { return v.isNull() || v.isArray() || v.isObject(); }

// Integers and reals outside the 32-bit signed range give the default instead of jsoncpp's throw.
int toInt(const Json::Value& v, int defaultValue) {
    if (v.isBool()) return v.asBool() ? 1 : 0;
    if (!isNumeric(v) || !v.isConvertibleTo(Json::intValue)) return defaultValue;
    return v.asInt();
}

double toDouble(const Json::Value& v, double defaultValue) {
    if (v.isBool()) return v.asBool() ? 1.0 : 0.0;
    // No range check is needed here, since every numeric jsoncpp value converts to a double.
    return isNumeric(v) ? v.asDouble() : defaultValue;
}

EditorJsonDictionary* copyOf(const Json::Value& v) {
    auto* dictionary = new EditorJsonDictionary();
    // The value is taken by assignment, so later edits to the copy or to the source do not reach
    // the other.
    dictionary->initWithJsonValue(v);
    return dictionary;
}
}  // namespace

EditorJsonDictionary::EditorJsonDictionary() = default;

EditorJsonDictionary::~EditorJsonDictionary() { m_cValue = Json::Value(); }

void EditorJsonDictionary::initWithJsonText(const char* jsonText) {
    // Cleared first, so a null or empty text leaves a null value rather than the previous
    // contents.
    m_cValue = Json::Value();
    if (!jsonText || jsonText[0] == '\0') return;
    Json::Features features = Json::Features::all();
    features.allowComments_ = true;
    // With a non-strict root, text such as 42 parses to a number root, and every keyed lookup then
    // reads as missing.
    features.strictRoot_ = false;
    Json::Reader reader(features);
    try {
        // The boolean result is ignored, so a syntax error is not reported; lookups then see
        // whatever m_cValue holds.
        reader.parse(jsonText, jsonText + std::strlen(jsonText), m_cValue, false);
    } catch (const std::exception&) {
        // Nesting past the reader's depth limit throws; what was read so far stays.
    }
}

void EditorJsonDictionary::initWithJsonValue(const Json::Value& value) { m_cValue = value; }

// ---- lookups

const Json::Value* EditorJsonDictionary::member(const char* key) const {
    // Every keyed lookup goes through here, so a non-object root makes every key read as missing;
    // find returns null for an absent key, which keeps a member holding null apart from a missing
    // one.
    if (!key || !m_cValue.isObject()) return nullptr;
    return m_cValue.find(key, key + std::strlen(key));
}

bool EditorJsonDictionary::isKeyValidate(const char* key, const Json::Value& root) const {
    if (!key || !root.isObject()) return false;
    return root.find(key, key + std::strlen(key)) != nullptr;
}

bool EditorJsonDictionary::hasItem(const char* key) const { return member(key) != nullptr; }

int EditorJsonDictionary::getIntValue(const char* key, int defaultValue) const {
    const Json::Value* v = member(key);
    return v ? toInt(*v, defaultValue) : defaultValue;
}

double EditorJsonDictionary::getFloatValue(const char* key, double defaultValue) const {
    const Json::Value* v = member(key);
    return v ? toDouble(*v, defaultValue) : defaultValue;
}

bool EditorJsonDictionary::getBoolValue(const char* key, bool defaultValue) const {
    const Json::Value* v = member(key);
    return v && v->isBool() ? v->asBool() : defaultValue;
}

const char* EditorJsonDictionary::getStringValue(const char* key) const {
    const Json::Value* v = member(key);
    // The pointer refers into m_cValue and stays valid only until that member is edited or the
    // dictionary is destroyed.
    return v && v->isString() ? v->asCString() : nullptr;
}

EditorJsonDictionary* EditorJsonDictionary::getSubDictionary(const char* key) const {
    const Json::Value* v = member(key);
    return v && isContainer(*v) ? copyOf(*v) : nullptr;
}

int EditorJsonDictionary::getItemType(const char* key) const {
    const Json::Value* v = member(key);
    // Returns jsoncpp's ValueType number; a missing key gives 0, the same as a member holding
    // null.
    return v ? static_cast<int>(v->type()) : 0;
}

int EditorJsonDictionary::getItemCount() const {
    // Counts the members of an object root or the elements of an array root; a scalar or null root
    // gives 0.
    if (!m_cValue.isObject() && !m_cValue.isArray()) return 0;
    return static_cast<int>(m_cValue.size());
}

int EditorJsonDictionary::getItemTypeAt(int index) const {
    // Works only on an array root; a non-array root or an out-of-range index gives 0, which is
    // also null's type.
    if (!m_cValue.isArray() || index < 0 || index >= static_cast<int>(m_cValue.size())) return 0;
    return static_cast<int>(m_cValue[static_cast<Json::ArrayIndex>(index)].type());
}

std::vector<std::string> EditorJsonDictionary::getMemberNames() const {
    if (!m_cValue.isObject()) return {};
    return m_cValue.getMemberNames();
}

// ---- array members

int EditorJsonDictionary::getArrayItemCount(const char* key) const {
    const Json::Value* v = member(key);
    // For example, {"a":[1,2,3]} gives 3 for "a", while {"a":5} gives 0 because a number is not a
    // container.
    return v && isContainer(*v) ? static_cast<int>(v->size()) : 0;
}

const Json::Value* EditorJsonDictionary::validateArrayItem(const char* key, int index) const {
    const Json::Value* v = member(key);
    // The index is checked against the size here so that the later operator[] never reads past the
    // end; the array itself is returned, not the element.
    if (!v || !v->isArray() || index < 0 || index >= static_cast<int>(v->size())) return nullptr;
    return v;
}

const Json::Value* EditorJsonDictionary::arrayElement(const char* key, int index) const {
    const Json::Value* array = validateArrayItem(key, index);
    return array ? &(*array)[static_cast<Json::ArrayIndex>(index)] : nullptr;
}

int EditorJsonDictionary::getArrayIntValue(const char* key, int index, int defaultValue) const {
    const Json::Value* v = arrayElement(key, index);
    return v ? toInt(*v, defaultValue) : defaultValue;
}

double EditorJsonDictionary::getArrayFloatValue(const char* key, int index, double defaultValue) const {
    const Json::Value* v = arrayElement(key, index);
    return v ? toDouble(*v, defaultValue) : defaultValue;
}

bool EditorJsonDictionary::getArrayBoolValue(const char* key, int index, bool defaultValue) const {
    const Json::Value* v = arrayElement(key, index);
    // Any numeric element counts, bools included: 0 and false give false, 2.5 and true give true,
    // and a string gives the default.
    if (!v || !isNumeric(*v)) return defaultValue;
    return toDouble(*v, 0.0) != 0.0;
}

const char* EditorJsonDictionary::getArrayStringValue(const char* key, int index) const {
    const Json::Value* v = arrayElement(key, index);
    return v && v->isString() ? v->asCString() : nullptr;
}

EditorJsonDictionary* EditorJsonDictionary::getArraySubDictionary(const char* key, int index) const {
    const Json::Value* v = arrayElement(key, index);
    return v && isContainer(*v) ? copyOf(*v) : nullptr;
}

int EditorJsonDictionary::getArrayItemType(const char* key, int index) const {
    const Json::Value* v = arrayElement(key, index);
    return v ? static_cast<int>(v->type()) : 0;
}

// ---- editing

void EditorJsonDictionary::insertValue(const char* key, const Json::Value& value) {
    // A null root becomes an object on the first insert; any other non-object root is left as it
    // is and the insert is dropped. An existing key is overwritten.
    if (!key || (!m_cValue.isNull() && !m_cValue.isObject())) return;
    m_cValue[key] = value;
}

void EditorJsonDictionary::insertItem(const char* key, int value) { insertValue(key, Json::Value(value)); }
void EditorJsonDictionary::insertItem(const char* key, double value) { insertValue(key, Json::Value(value)); }
void EditorJsonDictionary::insertItem(const char* key, bool value) { insertValue(key, Json::Value(value)); }

void EditorJsonDictionary::insertItem(const char* key, const char* value) {
    // A null string stores a JSON null under the key instead of skipping it.
    insertValue(key, value ? Json::Value(value) : Json::Value());
}

void EditorJsonDictionary::insertItem(const char* key, const EditorJsonDictionary* subDictionary) {
    // The sub-dictionary's value is copied, so the caller keeps ownership and later edits to it
    // are not reflected here.
    if (subDictionary) insertValue(key, subDictionary->m_cValue);
}

bool EditorJsonDictionary::deleteItem(const char* key) {
    if (!hasItem(key)) return false;
    // hasItem runs first, so removeMember is only reached on an object root that holds the key.
    m_cValue.removeMember(key);
    return true;
}

void EditorJsonDictionary::clear() {
    // An object or array keeps its type with no entries; a scalar root becomes null.
    if (m_cValue.isObject() || m_cValue.isArray()) {
        m_cValue.clear();
    } else {
        m_cValue = Json::Value();
    }
}

bool EditorJsonDictionary::appendValue(const char* key, const Json::Value& element) {
    if (!key || (!m_cValue.isNull() && !m_cValue.isObject())) return false;
    const Json::Value* existing = member(key);
    // A member holding a scalar or an object is not converted; the append fails and returns false.
    if (existing && !existing->isNull() && !existing->isArray()) return false;
    // Works on a copy and writes it back: {"a":[1]} plus 2 becomes {"a":[1,2]}, and a missing or
    // null "a" becomes [2].
    Json::Value array = existing && existing->isArray() ? *existing : Json::Value(Json::arrayValue);
    array.append(element);
    m_cValue[key] = std::move(array);
    return true;
}

bool EditorJsonDictionary::appendToArray(const char* key, int value) {
    return appendValue(key, Json::Value(value));
}

bool EditorJsonDictionary::appendToArray(const char* key, double value) {
    return appendValue(key, Json::Value(value));
}

bool EditorJsonDictionary::appendToArray(const char* key, const char* value) {
    // A null string appends a JSON null element.
    return appendValue(key, value ? Json::Value(value) : Json::Value());
}

bool EditorJsonDictionary::appendToArray(const char* key, const EditorJsonDictionary* subDictionary) {
    if (!subDictionary) return false;
    return appendValue(key, subDictionary->m_cValue);
}

std::string EditorJsonDictionary::getStyledText() const {
    // StyledWriter indents nested values over several lines.
    Json::StyledWriter writer;
    return writer.write(m_cValue);
}

}  // namespace tarra::extension::editor
