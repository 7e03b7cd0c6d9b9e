// The skeleton runtime's own JSON reader: a NUL-terminated text into a tree of value nodes, with
// object members looked up without regard to letter case.
#pragma once

namespace tarra {
namespace extension {

enum {
    Json_False = 0,
    Json_True = 1,
    Json_NULL = 2,
    Json_Number = 3,
    Json_String = 4,
    Json_Array = 5,
    Json_Object = 6
};

// Arrays and objects nested deeper than this fail to parse instead of exhausting the stack.
constexpr int kJsonMaxDepth = 512;

struct Json {
    Json* next;
    Json* prev;
    Json* child;
    int type;
    const char* valueString;
    int valueInt;
    float valueFloat;
    const char* name;
};

// The root of the parsed tree, or null with the error position set. Text after the value is ignored.
Json* Json_create(const char* text);
// Releases the node, its children and every node after it in its sibling chain.
void Json_dispose(Json* json);
// Where the last failed parse stopped, null after a successful one. Process-wide: one parse at a time.
const char* Json_getError();

int Json_getSize(Json* json);
// A negative index gives the first child.
Json* Json_getItemAt(Json* json, int index);
Json* Json_getItem(Json* json, const char* key);
const char* Json_getString(Json* json, const char* key, const char* defaultValue);
float Json_getFloat(Json* json, const char* key, float defaultValue);
int Json_getInt(Json* json, const char* key, int defaultValue);

// Compares after lower-casing; two null keys are equal, a null key never equals another.
int Json_strcasecmp(const char* a, const char* b);

}  // namespace extension
}  // namespace tarra
