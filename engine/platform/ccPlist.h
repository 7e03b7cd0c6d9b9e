// Reading and writing Apple property lists: XML, and the binary "bplist00" form for reading.
// The parse yields dictionaries, arrays, strings, numbers and booleans; dates, data, UIDs and sets
// are left out, as the engine's containers never see them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarra {

struct ccPlistValue {
    enum Kind { kDictionary, kArray, kString, kInteger, kReal, kBoolean };

    Kind kind = kString;
    // The string; for numbers their canonical text ("3", "0.5"); for booleans "1" or "0".
    std::string text;
    // Dictionary keys in document order, parallel to `values`.
    std::vector<std::string> keys;
    // Dictionary values, or array elements.
    std::vector<ccPlistValue> values;

    bool isContainer() const { return kind == kDictionary || kind == kArray; }
};

// Containers nested deeper than this make the whole file fail.
constexpr int kCCPlistMaxDepth = 64;

// Whether the bytes begin with the binary form's "bplist00" magic.
bool ccPlistIsBinary(const unsigned char* data, size_t length);

// Parses XML or (by its "bplist00" magic) binary property-list bytes into out. False, with a log
// line naming `name` and the reason, for malformed input; out is then left empty.
bool ccPlistParse(const unsigned char* data, size_t length, ccPlistValue& out, const char* name);
bool ccPlistParseXML(const unsigned char* data, size_t length, ccPlistValue& out, const char* name);
bool ccPlistParseBinary(const unsigned char* data, size_t length, ccPlistValue& out, const char* name);

// Reads a top-level dictionary entry by entry, for a file that must lose as little as it can: an
// entry whose key or value does not convert is left out with a log line naming `name` and the key;
// an XML document that is not well-formed is salvaged entry by entry. Nested containers, dates and
// data are kept or left out as ccPlistParse does; a top-level date or data entry is logged like a
// broken one. False (with a log line) when no dictionary can be found, or when a document that is
// not well-formed yields no entry at all; out is then empty. leftOut, when given, is set to the
// number of things the file holds that out lacks (entries left out, damage skipped over): 0 means
// the file was read whole.
bool ccPlistReadDictionaryEntries(const unsigned char* data, size_t length, ccPlistValue& out,
                                  const char* name, size_t* leftOut = nullptr);

// The XML property-list text of value.
std::string ccPlistWriteXML(const ccPlistValue& value);
// The bytes one entry of a top-level dictionary takes in ccPlistWriteXML's text: the text of a
// dictionary with entries is the same frame whatever they are, plus their sizes.
size_t ccPlistXMLEntrySize(const std::string& key, const ccPlistValue& value);

// Strict UTF-8 check (no overlong forms, surrogates or code points above U+10FFFF).
bool ccPlistIsValidUTF8(const char* text, size_t length);

// Shortest text that reads back as the same number.
std::string ccPlistRealText(double value);

namespace plist_detail {
// Outcome of converting one value: kept, left out (dates, data...), or the file is malformed.
enum class Converted { kValue, kSkipped, kFailed };
// The parsers' common end: true for a kept top-level value; otherwise one log line with the
// reason, an empty out and false.
bool finishParse(Converted result, const std::string& reason, ccPlistValue& out, const char* name);
// The entries of a binary property list's top-level dictionary one by one, as
// ccPlistReadDictionaryEntries reads them; leftOut is increased for each entry left out.
bool readBinaryDictionaryEntries(const unsigned char* data, size_t length, ccPlistValue& out,
                                 const char* name, size_t& leftOut);
}  // namespace plist_detail

}  // namespace tarra
