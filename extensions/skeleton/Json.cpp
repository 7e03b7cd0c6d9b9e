/*
 * Parses JSON text by recursive descent into a tree of Json nodes. Json_create skips leading
 * whitespace and calls Json_parseValue, which dispatches on the first character to the literal,
 * number, string, array or object readers; the container readers call back into it one level
 * deeper. Each reader returns the position after what it consumed, or null on failure with s_error
 * pointing at the rejected text, and Json_skip passes that null upward. Children hang off a
 * parent's child pointer as a doubly linked sibling list, and the lookup helpers walk that list
 * linearly.
 */
#include "skeleton/Json.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "skeleton/RuntimeHooks.h"

namespace tarra {
namespace extension {

namespace {
// Set by whichever reader rejects the text. Allocation failures return null without setting it.
const char* s_error = nullptr;

Json* Json_new() { return Memory_newRecord<Json>(); }

// Bytes up to 32, which are spaces and control characters, count as whitespace. The unsigned cast
// keeps bytes above 127 from being skipped. A null position passes through, so skips chained
// around a failed parse stay null.
const char* Json_skip(const char* in) {
    if (!in) return nullptr;
    while (*in && static_cast<unsigned char>(*in) <= 32) ++in;
    return in;
}

const char* Json_parseValue(Json* item, const char* value, int depth);

// Accumulates every digit, integer and fraction alike, into n as one integer, counting fraction
// digits in scale, then applies ten to the power of scale plus the signed exponent once. For
// "-12.5e1": n reaches 125, scale is -1 and the exponent +1, so the power is 10^0 and the value is
// -125.
const char* Json_parseNumber(Json* item, const char* num) {
    float n = 0;
    float sign = 1;
    int scale = 0;
    int subscale = 0;
    int signsubscale = 1;
    if (*num == '-') {
        sign = -1;
        ++num;
    }
    if (*num == '0') ++num;
    if (*num >= '1' && *num <= '9') {
        do {
            n = n * 10.0f + static_cast<float>(*num++ - '0');
        } while (*num >= '0' && *num <= '9');
    }
    // A '.' not followed by a digit is left unconsumed, ending the number before it.
    if (*num == '.' && num[1] >= '0' && num[1] <= '9') {
        ++num;
        do {
            n = n * 10.0f + static_cast<float>(*num++ - '0');
            --scale;
        } while (*num >= '0' && *num <= '9');
    }
    if (*num == 'e' || *num == 'E') {
        ++num;
        if (*num == '+') {
            ++num;
        } else if (*num == '-') {
            signsubscale = -1;
            ++num;
        }
        // Saturated: a float is 0 or infinite long before this bound, and the sum cannot overflow.
        while (*num >= '0' && *num <= '9') {
            // Digits past the saturation bound are still consumed, so the number ends after the
            // whole exponent.
            if (subscale < 100000) subscale = subscale * 10 + (*num - '0');
            ++num;
        }
    }
    const double power = std::pow(10.0, static_cast<double>(scale + subscale * signsubscale));
    const float value = static_cast<float>(static_cast<double>(sign * n) * power);
    item->valueFloat = value;
    // Out-of-range values have no int; they saturate instead of invoking undefined behaviour.
    if (!(value < 2147483648.0f)) {
        item->valueInt = 2147483647;
    } else if (!(value >= -2147483648.0f)) {
        item->valueInt = value != value ? 0 : (-2147483647 - 1);
    } else {
        item->valueInt = static_cast<int>(value);
    }
    item->type = Json_Number;
    return num;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads up to four hex digits after "\u" at ptr (pointing at the "u"). A short escape stops at
// the first other character, so decoding never passes the closing quote the first pass measured to.
const char* readUnicodeEscape(const char* ptr, unsigned* unit) {
    unsigned value = 0;
    ++ptr;  // the 'u'
    for (int i = 0; i < 4 && hexDigit(*ptr) >= 0; ++i, ++ptr) {
        value = (value << 4) | static_cast<unsigned>(hexDigit(*ptr));
    }
    *unit = value;
    return ptr;
}

// Works in two passes over the same text. The first sizes the output, counting each backslash and
// the character after it as one unit; the second decodes into a block of that size plus a
// terminator. For a\nb between quotes, the first pass counts 3.
const char* Json_parseString(Json* item, const char* str) {
    if (*str != '"') {
        s_error = str;
        return nullptr;
    }
    const char* ptr = str + 1;
    size_t len = 0;
    while (*ptr && *ptr != '"') {
        if (*ptr++ == '\\' && *ptr) ++ptr;
        ++len;
    }
    char* out = static_cast<char*>(Memory_malloc(len + 1));
    // On allocation failure this returns null without setting the error position.
    if (!out) return nullptr;
    ptr = str + 1;
    char* ptr2 = out;
    while (*ptr && *ptr != '"') {
        if (*ptr != '\\') {
            *ptr2++ = *ptr++;
            continue;
        }
        ++ptr;
        // A backslash as the last character of the text stops decoding.
        if (!*ptr) break;
        switch (*ptr) {
            case 'b':
                *ptr2++ = '\b';
                ++ptr;
                break;
            case 'f':
                *ptr2++ = '\f';
                ++ptr;
                break;
            case 'n':
                *ptr2++ = '\n';
                ++ptr;
                break;
            case 'r':
                *ptr2++ = '\r';
                ++ptr;
                break;
            case 't':
                *ptr2++ = '\t';
                ++ptr;
                break;
            case 'u': {
                unsigned uc = 0;
                ptr = readUnicodeEscape(ptr, &uc);
                // A lone low surrogate or a zero code unit writes nothing, so the result never
                // holds an embedded zero byte.
                if ((uc >= 0xDC00 && uc <= 0xDFFF) || uc == 0) break;
                if (uc >= 0xD800 && uc <= 0xDBFF) {
                    if (ptr[0] != '\\' || ptr[1] != 'u') break;
                    unsigned uc2 = 0;
                    ptr = readUnicodeEscape(ptr + 1, &uc2);
                    if (uc2 < 0xDC00 || uc2 > 0xDFFF) break;
                    uc = 0x10000 + (((uc & 0x3FF) << 10) | (uc2 & 0x3FF));
                }
                // The escape text is at least as long as its UTF-8 form, so the buffer suffices.
                if (uc < 0x80) {
                    *ptr2++ = static_cast<char>(uc);
                } else if (uc < 0x800) {
                    *ptr2++ = static_cast<char>(0xC0 | (uc >> 6));
                    *ptr2++ = static_cast<char>(0x80 | (uc & 0x3F));
                } else if (uc < 0x10000) {
                    *ptr2++ = static_cast<char>(0xE0 | (uc >> 12));
                    *ptr2++ = static_cast<char>(0x80 | ((uc >> 6) & 0x3F));
                    *ptr2++ = static_cast<char>(0x80 | (uc & 0x3F));
                } else {
                    *ptr2++ = static_cast<char>(0xF0 | (uc >> 18));
                    *ptr2++ = static_cast<char>(0x80 | ((uc >> 12) & 0x3F));
                    *ptr2++ = static_cast<char>(0x80 | ((uc >> 6) & 0x3F));
                    *ptr2++ = static_cast<char>(0x80 | (uc & 0x3F));
                }
                break;
            }
            // Any other escaped character is copied as itself, so an escaped quote, backslash or
            // slash yields that character.
            default:
                *ptr2++ = *ptr++;
                break;
        }
    }
    *ptr2 = '\0';
    // The closing quote is consumed, so the caller resumes after the string.
    if (*ptr == '"') ++ptr;
    item->valueString = out;
    item->type = Json_String;
    return ptr;
}

using ElementParser = const char* (*)(Json* child, const char* value, int depth);

// The elements of an array or the members of an object after the opening character: each parsed by
// parseOne into a new child linked in order, separated by commas and ended by `close`.
const char* parseChildren(Json* item, const char* value, int depth, char close, ElementParser parseOne) {
    // value points at the opening bracket. Skipping it and any whitespace lets an empty container
    // return at once with no child.
    value = Json_skip(value + 1);
    if (*value == close) return value + 1;
    Json* last = nullptr;
    for (;;) {
        Json* child = Json_new();
        if (!child) return nullptr;
        // Each child is linked into the tree before it is parsed, so after a failure the
        // Json_dispose call in Json_create still reaches and frees it.
        if (last) {
            last->next = child;
            child->prev = last;
        } else {
            item->child = child;
        }
        last = child;
        value = parseOne(child, value, depth);
        if (!value) return nullptr;
        // Anything but a comma after an element ends the list. A trailing comma, as in [1,], makes
        // the next element fail to parse at the bracket.
        if (*value != ',') break;
        ++value;
    }
    if (*value == close) return value + 1;
    // The error position is the first character that is neither a comma nor the closing one.
    s_error = value;
    return nullptr;
}

const char* parseElement(Json* child, const char* value, int depth) {
    // Depth rises by one for each element, so the container limit in Json_parseValue counts
    // nesting levels.
    return Json_skip(Json_parseValue(child, Json_skip(value), depth + 1));
}

// Parses "key" : value into child; the key moves from the value string to the name.
const char* parseMember(Json* child, const char* value, int depth) {
    value = Json_skip(Json_parseString(child, Json_skip(value)));
    if (!value) return nullptr;
    // The key's string moves to name and valueString is cleared, so a string value parsed next
    // does not overwrite the only pointer to the key.
    child->name = child->valueString;
    child->valueString = nullptr;
    if (*value != ':') {
        s_error = value;
        return nullptr;
    }
    return Json_skip(Json_parseValue(child, Json_skip(value + 1), depth + 1));
}

const char* Json_parseArray(Json* item, const char* value, int depth) {
    item->type = Json_Array;
    return parseChildren(item, value, depth, ']', parseElement);
}

const char* Json_parseObject(Json* item, const char* value, int depth) {
    item->type = Json_Object;
    return parseChildren(item, value, depth, '}', parseMember);
}

const char* Json_parseValue(Json* item, const char* value, int depth) {
    if (!value) return nullptr;
    // Literals match by prefix. Inside a container, nullx reads as null and the caller then fails
    // at the x, where it expects a comma or the closing character.
    if (!std::strncmp(value, "null", 4)) {
        item->type = Json_NULL;
        return value + 4;
    }
    if (!std::strncmp(value, "false", 5)) {
        item->type = Json_False;
        return value + 5;
    }
    if (!std::strncmp(value, "true", 4)) {
        item->type = Json_True;
        item->valueInt = 1;
        return value + 4;
    }
    if (*value == '"') return Json_parseString(item, value);
    if (*value == '-' || (*value >= '0' && *value <= '9')) return Json_parseNumber(item, value);
    // The root is parsed at depth 0 and each nesting level adds one, so 512 nested opening
    // brackets parse and the 513th is rejected here.
    if ((*value == '[' || *value == '{') && depth >= kJsonMaxDepth) {
        s_error = value;
        return nullptr;
    }
    if (*value == '[') return Json_parseArray(item, value, depth);
    if (*value == '{') return Json_parseObject(item, value, depth);
    s_error = value;
    return nullptr;
}
}  // namespace

Json* Json_create(const char* text) {
    // Cleared first so that a successful parse leaves no stale error from an earlier one.
    s_error = nullptr;
    if (!text) return nullptr;
    Json* root = Json_new();
    if (!root) return nullptr;
    // On failure the partly built tree, which holds every node allocated so far, is released.
    if (!Json_parseValue(root, Json_skip(text), 0)) {
        Json_dispose(root);
        return nullptr;
    }
    return root;
}

void Json_dispose(Json* json) {
    // Siblings are walked iteratively; only nesting recurses, and nesting is bounded by the parser.
    while (json) {
        Json* next = json->next;
        if (json->child) Json_dispose(json->child);
        Memory_free(const_cast<char*>(json->valueString));
        Memory_free(const_cast<char*>(json->name));
        Memory_free(json);
        json = next;
    }
}

const char* Json_getError() { return s_error; }

int Json_getSize(Json* json) {
    // Counts by walking the sibling list from the first child; null gives 0.
    if (!json) return 0;
    int count = 0;
    for (Json* c = json->child; c; c = c->next) ++count;
    return count;
}

Json* Json_getItemAt(Json* json, int index) {
    if (!json) return nullptr;
    Json* c = json->child;
    // Each step moves one child along; an index past the last child gives null.
    while (c && index > 0) {
        --index;
        c = c->next;
    }
    return c;
}

Json* Json_getItem(Json* json, const char* key) {
    if (!json) return nullptr;
    // Linear search in member order: the first name that matches without regard to case wins, so
    // with keys "Name" and "name" the earlier one is returned. Unnamed children, such as array
    // elements, never match.
    for (Json* c = json->child; c; c = c->next) {
        if (c->name && Json_strcasecmp(c->name, key) == 0) return c;
    }
    return nullptr;
}

const char* Json_getString(Json* json, const char* key, const char* defaultValue) {
    Json* value = Json_getItem(json, key);
    // The default applies only to a missing key. A present key of another type returns that node's
    // field as it is.
    return value ? value->valueString : defaultValue;
}

float Json_getFloat(Json* json, const char* key, float defaultValue) {
    Json* value = Json_getItem(json, key);
    return value ? value->valueFloat : defaultValue;
}

int Json_getInt(Json* json, const char* key, int defaultValue) {
    Json* value = Json_getItem(json, key);
    return value ? value->valueInt : defaultValue;
}

int Json_strcasecmp(const char* a, const char* b) {
    // Identical pointers, including two nulls, are equal at once. Otherwise the result is the
    // difference of the first lowered characters that differ: "abc" against "ABD" gives 'c' minus
    // 'd', which is -1.
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    for (;; ++a, ++b) {
        const int ca = std::tolower(static_cast<unsigned char>(*a));
        const int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb) return ca - cb;
        if (!ca) return 0;
    }
}

}  // namespace extension
}  // namespace tarra
