/*
 * Reads and writes XML property lists with tinyxml2, and holds helpers shared with the binary
 * reader. XmlReader::convert walks an element tree recursively into ccPlistValue, recording the
 * first failure reason. ccPlistParseXML applies it to a whole document.
 * ccPlistReadDictionaryEntries reads a top dictionary entry by entry through readEntries, and for
 * text that tinyxml2 rejects it cuts the dictionary into per-key pieces in salvageEntries. Writing
 * goes through templates that append either to a std::string or to a ByteCount, so
 * ccPlistXMLEntrySize measures an entry with the writer's own code.
 */
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/CCCommon.h"
#include "platform/ccPlist.h"

namespace tarra {

namespace {

using plist_detail::Converted;

struct XmlReader {
    const char* name;
    std::string reason;

    // Keeps the first reason only; nested failures set it before their callers return kFailed.
    Converted fail(const std::string& why) {
        if (reason.empty()) reason = why;
        return Converted::kFailed;
    }

    // All the text inside an element (several nodes when comments or CDATA split it).
    static bool textOf(const tinyxml2::XMLElement& element, std::string& out) {
        out.clear();
        // Comments and other non-text nodes are passed over; a child element makes the value
        // invalid.
        for (const tinyxml2::XMLNode* n = element.FirstChild(); n; n = n->NextSibling()) {
            if (const tinyxml2::XMLText* t = n->ToText()) {
                out += t->Value();
            } else if (n->ToElement()) {
                return false;
            }
        }
        return true;
    }

    // Strips only space, tab, CR and LF; text made only of these gives an empty string.
    static std::string trimmed(const std::string& s) {
        const char* blanks = " \t\r\n";
        size_t b = s.find_first_not_of(blanks);
        if (b == std::string::npos) return std::string();
        size_t e = s.find_last_not_of(blanks);
        return s.substr(b, e - b + 1);
    }

    Converted integer(const std::string& raw, ccPlistValue& out) {
        std::string t = trimmed(raw);
        if (t.empty()) return fail("empty <integer>");
        const char* begin = t.c_str();
        char* end = nullptr;
        errno = 0;
        char buffer[32];
        // A leading '-' goes to strtoll and anything else to strtoull, so values up to 2^64-1 are
        // kept; errno catches out-of-range values and *end catches trailing characters. Printing
        // the value again gives canonical text: " 007 " becomes "7".
        if (t[0] == '-') {
            long long v = std::strtoll(begin, &end, 10);
            if (errno || *end) return fail("bad <integer> '" + t + "'");
            std::snprintf(buffer, sizeof(buffer), "%lld", v);
        } else {
            unsigned long long v = std::strtoull(begin, &end, 10);
            if (errno || *end) return fail("bad <integer> '" + t + "'");
            std::snprintf(buffer, sizeof(buffer), "%llu", v);
        }
        out.kind = ccPlistValue::kInteger;
        out.text = buffer;
        return Converted::kValue;
    }

    Converted real(const std::string& raw, ccPlistValue& out) {
        std::string t = trimmed(raw);
        if (t.empty()) return fail("empty <real>");
        char* end = nullptr;
        // Trailing characters fail; ccPlistRealText then gives the shortest form, so "1.50"
        // becomes "1.5".
        double v = std::strtod(t.c_str(), &end);
        if (*end) return fail("bad <real> '" + t + "'");
        out.kind = ccPlistValue::kReal;
        out.text = ccPlistRealText(v);
        return Converted::kValue;
    }

    Converted string(const tinyxml2::XMLElement& element, std::string& out, const char* what) {
        if (!textOf(element, out)) return fail(std::string("element inside <") + what + ">");
        // Key and string text must pass the strict UTF-8 check, so bad bytes fail here and never
        // reach out.
        if (!ccPlistIsValidUTF8(out.data(), out.size()))
            return fail(std::string("bad UTF-8 in <") + what + ">");
        return Converted::kValue;
    }

    Converted convert(const tinyxml2::XMLElement& element, ccPlistValue& out, int depth) {
        const char* tag = element.Value();
        if (std::strcmp(tag, "dict") == 0 || std::strcmp(tag, "array") == 0) {
            // The top value is depth 0, so the 65th nested container level fails.
            if (depth >= kCCPlistMaxDepth)
                return fail("nesting deeper than " + std::to_string(kCCPlistMaxDepth));
            // Only "dict" and "array" reach this point, and of the two only "dict" starts with
            // 'd'.
            const bool isDict = tag[0] == 'd';
            out.kind = isDict ? ccPlistValue::kDictionary : ccPlistValue::kArray;
            std::string key;
            for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
                 child = child->NextSiblingElement()) {
                if (isDict) {
                    // Children must alternate between <key> and value; child is moved past the
                    // key, so the element converted below is the value.
                    if (std::strcmp(child->Value(), "key") != 0) return fail("<dict> entry without <key>");
                    if (string(*child, key, "key") == Converted::kFailed) return Converted::kFailed;
                    child = child->NextSiblingElement();
                    if (!child) return fail("<key> " + key + " without a value");
                }
                ccPlistValue value;
                Converted c = convert(*child, value, depth + 1);
                if (c == Converted::kFailed) return c;
                // A skipped value (date or data) drops its key too, keeping keys and values
                // parallel.
                if (c == Converted::kSkipped) continue;
                if (isDict) out.keys.push_back(key);
                out.values.push_back(std::move(value));
            }
            return Converted::kValue;
        }
        if (std::strcmp(tag, "string") == 0) {
            out.kind = ccPlistValue::kString;
            return string(element, out.text, "string");
        }
        if (std::strcmp(tag, "integer") == 0 || std::strcmp(tag, "real") == 0) {
            std::string text;
            if (!textOf(element, text)) return fail(std::string("element inside <") + tag + ">");
            return tag[0] == 'i' ? integer(text, out) : real(text, out);
        }
        if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
            out.kind = ccPlistValue::kBoolean;
            out.text = tag[0] == 't' ? "1" : "0";
            return Converted::kValue;
        }
        // Dates and data are skipped rather than failed: a container leaves them out and carries
        // on.
        if (std::strcmp(tag, "date") == 0 || std::strcmp(tag, "data") == 0) return Converted::kSkipped;
        return fail(std::string("unknown element <") + tag + ">");
    }
};

// The entries of a <dict> element one by one: those that do not convert, and dates and data, are
// logged, counted in leftOut and left out.
size_t readEntries(const tinyxml2::XMLElement& dict, ccPlistValue& out, const char* name, size_t& leftOut) {
    // Returns the number of entries kept, while leftOut counts each one dropped.
    size_t read = 0;
    for (const tinyxml2::XMLElement* child = dict.FirstChildElement(); child;) {
        if (std::strcmp(child->Value(), "key") != 0) {
            CCLog("plist %s: <%s> without a key left out", name, child->Value());
            ++leftOut;
            child = child->NextSiblingElement();
            continue;
        }
        // A fresh reader for each entry, so a reason never carries over from an earlier entry.
        XmlReader reader{name, std::string()};
        std::string key;
        const bool keyRead = reader.string(*child, key, "key") == Converted::kValue;
        const char* shown = keyRead ? key.c_str() : "(unreadable key)";
        const tinyxml2::XMLElement* value = child->NextSiblingElement();
        // When the next element is another <key>, child moves to it so that key gets its own turn
        // instead of being taken as a value.
        if (!value || std::strcmp(value->Value(), "key") == 0) {
            CCLog("plist %s: entry %s left out: no value", name, shown);
            ++leftOut;
            child = value;
            continue;
        }
        ccPlistValue converted;
        // An unreadable key still consumes its value element, so the walk stays aligned on
        // key-value pairs.
        const Converted c = keyRead ? reader.convert(*value, converted, 1) : Converted::kFailed;
        if (c == Converted::kValue) {
            out.keys.push_back(key);
            out.values.push_back(std::move(converted));
            ++read;
        } else {
            CCLog("plist %s: entry %s left out: %s", name, shown,
                  c == Converted::kFailed ? reader.reason.c_str()
                                          : ("<" + std::string(value->Value()) + "> is not kept").c_str());
            ++leftOut;
        }
        child = value->NextSiblingElement();
    }
    return read;
}

// A document that is not well-formed: the top-level dictionary is cut at each of its own <key>
// tags and every piece is read on its own, so one broken entry costs only itself.
size_t salvageEntries(std::string_view text, ccPlistValue& out, const char* name, size_t& leftOut) {
    // The scan starts after the first literal "<dict>" in the text.
    size_t pos = text.find("<dict>");
    if (pos == std::string_view::npos) return 0;
    pos += 6;
    size_t end = std::string_view::npos;
    std::vector<size_t> keys;
    int depth = 0;
    while (end == std::string_view::npos && (pos = text.find('<', pos)) != std::string_view::npos) {
        // Comments and CDATA may hold '<' and '>': pos jumps to their closing mark, and the '>'
        // found next ends them. An unclosed one ends the scan.
        for (const auto& [open, close] :
             {std::pair<std::string_view, std::string_view>{"<!--", "-->"}, {"<![CDATA[", "]]>"}}) {
            if (text.compare(pos, open.size(), open) == 0) {
                const size_t e = text.find(close, pos);
                pos = e == std::string_view::npos ? text.size() : e;
            }
        }
        const size_t close = text.find('>', pos);
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(pos + 1, close - pos - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        const bool selfClosed = !tag.empty() && tag.back() == '/';
        if (closing) tag.remove_prefix(1);
        tag = tag.substr(0, tag.find_first_of(" \t\r\n/"));
        // Nested dicts and arrays raise depth so their own keys are not cut points, while a
        // self-closed <dict/> leaves depth as it is. A closing tag at depth 0 ends the top
        // dictionary.
        if (tag == "dict" || tag == "array") {
            if (closing && depth == 0) end = pos;
            depth += closing ? -1 : (selfClosed ? 0 : 1);
        } else if (tag == "key" && !closing && depth == 0) {
            keys.push_back(pos);
        }
        pos = close + 1;
    }
    if (end == std::string_view::npos) {
        // No end of the dictionary: the text runs to the end of the file, less a closing </plist>.
        end = text.rfind("</plist>");
        // A last </plist> that comes before the last key cannot end this dictionary, so the end of
        // the file is used.
        if (end == std::string_view::npos || (!keys.empty() && end < keys.back())) end = text.size();
    }
    size_t read = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each piece runs from its <key> to the next top-level <key>, or to end, and is parsed on
        // its own inside a <dict> wrapper.
        const std::string_view piece =
            text.substr(keys[i], (i + 1 < keys.size() ? keys[i + 1] : end) - keys[i]);
        const std::string wrapped = "<dict>" + std::string(piece) + "</dict>";
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        if (document.Parse(wrapped.data(), wrapped.size()) == tinyxml2::XML_SUCCESS &&
            document.RootElement()) {
            read += readEntries(*document.RootElement(), out, name, leftOut);
        } else {
            // Shows the key text after "<key>", up to the next '<' and at most 64 characters.
            // Example: the piece "<key>Volume</key><real>0.5" does not parse, and the log names
            // "Volume".
            const std::string_view key = piece.substr(5, std::min<size_t>(piece.find('<', 5) - 5, 64));
            CCLog("plist %s: entry %.*s left out: malformed XML", name, static_cast<int>(key.size()),
                  key.data());
            ++leftOut;
        }
    }
    return read;
}

// Counts what a writer appends instead of keeping it: the size of an entry as written, with the
// writer's own code and no buffer.
struct ByteCount {
    size_t bytes = 0;
    ByteCount& operator+=(std::string_view text) {
        bytes += text.size();
        return *this;
    }
    ByteCount& operator+=(char) {
        ++bytes;
        return *this;
    }
    // Stands in for std::string::append(count, ch), which the writers use for tab indentation.
    void append(size_t count, char) { bytes += count; }
};

// Out is a std::string, or a ByteCount.
template <typename Out>
void appendEscaped(Out& out, const std::string& text) {
    size_t from = 0;
    // The parser drops a text of blanks alone: its first blank goes as a character reference.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) != 0;
        })) {
        // Example: the text " \n" is written as "&#32;\n", so the written text is no longer all
        // blanks.
        out += "&#" + std::to_string(static_cast<unsigned char>(text[0])) + ";";
        from = 1;
    }
    for (const char c : std::string_view(text).substr(from)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // A raw CR would come back as LF.
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
}

template <typename Out>
void writeKey(Out& out, const std::string& key, int indent) {
    // Keys sit at the same indent as their values, with one tab per level.
    out.append(static_cast<size_t>(indent), '\t');
    out += "<key>";
    appendEscaped(out, key);
    out += "</key>\n";
}

template <typename Out>
void writeValue(Out& out, const ccPlistValue& value, int indent) {
    out.append(static_cast<size_t>(indent), '\t');
    switch (value.kind) {
        case ccPlistValue::kDictionary:
        case ccPlistValue::kArray: {
            const bool isDict = value.kind == ccPlistValue::kDictionary;
            const char* tag = isDict ? "dict" : "array";
            // An empty container is written self-closed; the reader finds no child elements in it
            // and reads back an empty container.
            if (value.values.empty()) {
                out += std::string("<") + tag + "/>\n";
                return;
            }
            out += std::string("<") + tag + ">\n";
            for (size_t i = 0; i < value.values.size(); ++i) {
                if (isDict) writeKey(out, value.keys[i], indent + 1);
                writeValue(out, value.values[i], indent + 1);
            }
            out.append(static_cast<size_t>(indent), '\t');
            out += std::string("</") + tag + ">\n";
            return;
        }
        case ccPlistValue::kString:
            out += "<string>";
            appendEscaped(out, value.text);
            out += "</string>\n";
            return;
        case ccPlistValue::kInteger:
            // Integer and real text is written as stored; values from the readers already hold
            // canonical text.
            out += "<integer>" + value.text + "</integer>\n";
            return;
        case ccPlistValue::kReal:
            out += "<real>" + value.text + "</real>\n";
            return;
        case ccPlistValue::kBoolean:
            // Any text other than "1" writes <false/>.
            out += value.text == "1" ? "<true/>\n" : "<false/>\n";
            return;
    }
}

}  // namespace

bool ccPlistIsValidUTF8(const char* text, size_t length) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        uint32_t cp;
        // Lead bytes C0, C1 and F5 to FF are refused outright; n is the number of continuation
        // bytes. Example: C3 A9 gives n 1 and cp 0xE9.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Fails when fewer than n bytes follow the lead byte.
        if (length - i <= n) return false;
        for (size_t k = 1; k <= n; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Rejects overlong 3- and 4-byte forms, values past U+10FFFF and surrogates. Example: ED
        // A0 80 gives cp 0xD800 and fails; E0 80 80 gives 0 and fails as overlong.
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += n + 1;
    }
    return true;
}

std::string ccPlistRealText(double value) {
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same double, e.g.
    // "0.1"; 64 bytes is ample for any double.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

bool ccPlistParseXML(const unsigned char* data, size_t length, ccPlistValue& out, const char* name) {
    out = ccPlistValue();
    // Entities are processed and whitespace is kept, so string text arrives exactly as written.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!data || document.Parse(reinterpret_cast<const char*>(data), length) != tinyxml2::XML_SUCCESS) {
        CCLog("cannot read plist %s: malformed XML (%s, line %d)", name,
              data ? document.ErrorName() : "no data", document.ErrorLineNum());
        return false;
    }
    const tinyxml2::XMLElement* top = document.RootElement();
    // A <plist> root is unwrapped to its first child element; any other root is itself taken as
    // the value.
    if (top && std::strcmp(top->Value(), "plist") == 0) top = top->FirstChildElement();
    if (!top) {
        CCLog("cannot read plist %s: no top-level value", name);
        return false;
    }
    XmlReader reader{name, std::string()};
    Converted c = reader.convert(*top, out, 0);
    return plist_detail::finishParse(c, reader.reason, out, name);
}

bool plist_detail::finishParse(Converted result, const std::string& reason, ccPlistValue& out,
                               const char* name) {
    // A skipped top value, such as a lone <date>, also fails and is logged as having no usable
    // value.
    if (result == Converted::kValue) return true;
    CCLog("cannot read plist %s: %s", name,
          result == Converted::kFailed ? reason.c_str() : "no usable top-level value");
    out = ccPlistValue();
    return false;
}

bool ccPlistIsBinary(const unsigned char* data, size_t length) {
    return data && length >= 8 && std::memcmp(data, "bplist00", 8) == 0;
}

bool ccPlistParse(const unsigned char* data, size_t length, ccPlistValue& out, const char* name) {
    // Only the 8-byte magic decides the form; everything else is tried as XML.
    if (ccPlistIsBinary(data, length)) {
        return ccPlistParseBinary(data, length, out, name);
    }
    return ccPlistParseXML(data, length, out, name);
}

bool ccPlistReadDictionaryEntries(const unsigned char* data, size_t length, ccPlistValue& out,
                                  const char* name, size_t* leftOut) {
    out = ccPlistValue();
    size_t ignored = 0;
    // missing refers to the caller's counter or to a local one, so the code below need not test
    // leftOut for null.
    size_t& missing = leftOut ? *leftOut : ignored;
    missing = 0;
    if (ccPlistIsBinary(data, length)) {
        return plist_detail::readBinaryDictionaryEntries(data, length, out, name, missing);
    }
    out.kind = ccPlistValue::kDictionary;
    const char* text = reinterpret_cast<const char*>(data);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // Null data skips both branches below and returns false without a log line.
    if (data && document.Parse(text, length) == tinyxml2::XML_SUCCESS) {
        const tinyxml2::XMLElement* top = document.RootElement();
        const bool inPlist = top && std::strcmp(top->Value(), "plist") == 0;
        if (inPlist) top = top->FirstChildElement();
        if (top && std::strcmp(top->Value(), "dict") == 0) {
            readEntries(*top, out, name, missing);
            // Only a second element inside <plist> is counted; a bare <dict> root has no such
            // sibling to check.
            if (inPlist && top->NextSiblingElement()) {
                CCLog("plist %s: what follows the top-level dictionary is left out", name);
                ++missing;
            }
            // A well-formed dictionary returns true even when no entry is kept.
            return true;
        }
        CCLog("cannot read plist %s: top level is not a dictionary", name);
    } else if (data) {
        CCLog("plist %s: malformed XML (%s, line %d); reading the entries one by one", name,
              document.ErrorName(), document.ErrorLineNum());
        // The damage itself may have swallowed entries that no piece shows.
        missing = 1;
        // Salvage succeeds only when at least one entry is kept; the initial 1 stays in the count.
        if (salvageEntries(std::string_view(text, length), out, name, missing) > 0) return true;
        CCLog("cannot read plist %s: no entry could be read", name);
    }
    out = ccPlistValue();
    return false;
}

std::string ccPlistWriteXML(const ccPlistValue& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // The value starts at indent 0, so entries of a top-level dictionary are written one tab in.
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

size_t ccPlistXMLEntrySize(const std::string& key, const ccPlistValue& value) {
    ByteCount count;
    // Indent 1 matches the entries of a top-level dictionary, which writeValue places one level
    // below the indent-0 <dict>.
    writeKey(count, key, 1);
    writeValue(count, value, 1);
    return count.bytes;
}

}  // namespace tarra
