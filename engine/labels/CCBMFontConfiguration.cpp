/*
 * Reads a text bitmap-font description line by line into two uthash tables, one for glyphs keyed
 * by character id and one for kerning amounts keyed by pair key. It also fills a set of glyph ids,
 * the line height, the padding and the full path of the page image. Each recognised line kind goes
 * to its own parser, which returns null or a reason. The first reason is logged with its file and
 * line number and ends the parse with no result. A process-wide dictionary keyed by file name
 * hands out one configuration per name.
 */
#include "labels/CCBMFontConfiguration.h"

#include <uthash.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "scene/ccCreate.h"
#include "sprites/ccResourceName.h"

namespace tarra {

// Glyph table entry, owned by the table and freed by purgeGlyphTable. HASH_FIND_INT compares key
// as an int-sized field.
struct tCCFontDefHashElement {
    unsigned int key;
    _BMFontDef fontDef;
    UT_hash_handle hh;
};

// Kerning table entry, keyed by ccBMFontKerningKey of the pair.
struct tCCKerningHashElement {
    unsigned int key;
    int amount;
    UT_hash_handle hh;
};

namespace {

// Limits that keep every later computation (line height x lines, pen positions) in range.
constexpr long kMaxLineHeight = 0xFFFF;
// Upper bound for glyph x, y, width and height.
constexpr float kMaxPageSide = 65536.0f;

// The text of key's field: from the key's first occurrence up to the next blank or the end of
// the line, without the key. False when the line does not hold the key.
bool fieldAfterKey(const std::string& line, const char* key, std::string* value) {
    // The key can sit anywhere in the line. For "char id=65 x=3 y=4" with key "x=", the value is
    // "3".
    const size_t at = line.find(key);
    if (at == std::string::npos) return false;
    const size_t start = at + std::strlen(key);
    // The value stops at the next blank, so "x= 3" gives an empty value, which every parser then
    // refuses.
    const size_t end = line.find(' ', start);
    *value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

// A whole decimal integer in [min, max].
bool parseInteger(const std::string& text, long min, long max, long* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // Reset so that an ERANGE from this strtol call can be told apart from a leftover errno.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // A trailing character, as in "12px", leaves end off the terminator and refuses the number.
    // Values outside [min, max] are refused too.
    if (errno != 0 || *end != '\0' || value < min || value > max) return false;
    *out = value;
    return true;
}

// Text that reads as a decimal integer of any size: an optional sign and at least one digit.
bool isDecimalInteger(const std::string& text) {
    // A leading sign is skipped when counting digits: "-7" passes, while "-" and "" fail because
    // no digit follows.
    const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// A whole finite decimal number in [0, kMaxPageSide].
bool parsePixels(const std::string& text, float* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtof also takes fractions and exponents such as "12.5" or "1e3". It reads "inf" and "nan"
    // as well, which the isfinite test then refuses.
    const float value = std::strtof(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value) || value < 0.0f || value > kMaxPageSide) return false;
    *out = value;
    return true;
}

// Reads key's integer. Null or the reason.
const char* readInteger(const std::string& line, const char* key, long min, long max, long* out) {
    // A missing key and a bad number give different reasons, so the log tells which one it was.
    std::string field;
    if (!fieldAfterKey(line, key, &field)) return "a value is missing";
    return parseInteger(field, min, max, out) ? nullptr : "a number is malformed or out of range";
}

const char* readPixels(const std::string& line, const char* key, float* out) {
    std::string field;
    if (!fieldAfterKey(line, key, &field)) return "a value is missing";
    return parsePixels(field, out) ? nullptr : "a number is malformed or out of range";
}

bool startsWith(const std::string& line, const char* prefix) {
    // True only when the line begins with the prefix. A line shorter than the prefix compares
    // unequal.
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// Made on the first load and released by FNTConfigRemoveCache, after which the next load makes a
// new one.
CCDictionary* s_configurations = nullptr;

// Empties a glyph or kerning table, deleting its entries.
template <typename Element>
void deleteAllEntries(Element*& table) {
    Element* element = nullptr;
    Element* next = nullptr;
    // HASH_ITER keeps the next entry before the body runs, so deleting the current one is allowed.
    // Once the last entry is removed the head pointer is null again, and hasKerning then reports
    // false.
    HASH_ITER(hh, table, element, next) {
        HASH_DEL(table, element);
        delete element;
    }
}

}  // namespace

// ---- cache --------------------------------------------------------------------------------------

CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile) {
    // A null or empty name returns at once, before the cache is created or searched.
    if (!fntFile || !*fntFile) return nullptr;
    if (!s_configurations) s_configurations = new CCDictionary();
    if (auto* cached = static_cast<CCBMFontConfiguration*>(s_configurations->objectForKey(fntFile))) {
        return cached;
    }
    CCBMFontConfiguration* configuration = CCBMFontConfiguration::create(fntFile);
    // Only successful loads are stored, so a failed name is read from disk again on each call.
    if (configuration) s_configurations->setObject(configuration, fntFile);
    return configuration;
}

void FNTConfigRemoveCache() {
    if (!s_configurations) return;
    // The entries are dropped and the pointer set to null, so a later load starts a new cache.
    s_configurations->removeAllObjects();
    CC_SAFE_RELEASE_NULL(s_configurations);
}

// ---- configuration ------------------------------------------------------------------------------

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile) {
    return ccAutoreleaseIfInitialised(new CCBMFontConfiguration(), [&](CCBMFontConfiguration* configuration) {
        return configuration->initWithFntFile(fntFile);
    });
}

// Frees the entries of both tables and the character set.
CCBMFontConfiguration::~CCBMFontConfiguration() {
    purgeGlyphTable();
    purgeKerningTable();
    m_sAtlasName.clear();
    delete m_pCharacterSet;
}

bool CCBMFontConfiguration::initWithFntFile(const char* fntFile) {
    // Both tables and the old set are emptied first, so a second init does not mix two fonts'
    // glyphs.
    purgeGlyphTable();
    purgeKerningTable();
    delete m_pCharacterSet;
    m_pCharacterSet = parseConfigFile(fntFile);
    return m_pCharacterSet != nullptr;
}

CCString* CCBMFontConfiguration::description() {
    // The address is printed as hex, next to the sizes of both tables and the page image path.
    return CCString::createWithFormat("<CCBMFontConfiguration = %08zX | Glphys:%u Kernings:%u | Image = %s>",
                                      reinterpret_cast<size_t>(this), glyphCount(), kerningCount(),
                                      m_sAtlasName.c_str());
}

const _BMFontDef* CCBMFontConfiguration::fontDefForCharacter(unsigned int charID) const {
    tCCFontDefHashElement* element = nullptr;
    HASH_FIND_INT(m_pFontDefDictionary, &charID, element);
    return element ? &element->fontDef : nullptr;
}

int CCBMFontConfiguration::kerningAmountForKey(unsigned int key) const {
    tCCKerningHashElement* element = nullptr;
    HASH_FIND_INT(m_pKerningDictionary, &key, element);
    return element ? element->amount : 0;
}

// HASH_COUNT of an empty (null) table is 0.
unsigned int CCBMFontConfiguration::glyphCount() const { return HASH_COUNT(m_pFontDefDictionary); }
unsigned int CCBMFontConfiguration::kerningCount() const { return HASH_COUNT(m_pKerningDictionary); }

void CCBMFontConfiguration::purgeGlyphTable() { deleteAllEntries(m_pFontDefDictionary); }
void CCBMFontConfiguration::purgeKerningTable() { deleteAllEntries(m_pKerningDictionary); }

// A character defined twice keeps its last definition.
void CCBMFontConfiguration::addGlyph(const _BMFontDef& def) {
    // Looked up first so that a second definition of the same id replaces the stored one rather
    // than adding a second entry under that key.
    tCCFontDefHashElement* element = nullptr;
    HASH_FIND_INT(m_pFontDefDictionary, &def.charID, element);
    if (!element) {
        element = new tCCFontDefHashElement();
        element->key = def.charID;
        HASH_ADD_INT(m_pFontDefDictionary, key, element);
    }
    element->fontDef = def;
}

void CCBMFontConfiguration::addKerning(unsigned int key, int amount) {
    tCCKerningHashElement* element = nullptr;
    HASH_FIND_INT(m_pKerningDictionary, &key, element);
    // A pair given twice keeps the later amount.
    if (!element) {
        element = new tCCKerningHashElement();
        element->key = key;
        HASH_ADD_INT(m_pKerningDictionary, key, element);
    }
    element->amount = amount;
}

// ---- parsing ------------------------------------------------------------------------------------

std::set<unsigned int>* CCBMFontConfiguration::parseConfigFile(const char* controlFile) {
    // The name is resolved through the file utilities, and the whole file is then read as one
    // string.
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(controlFile);
    CCString* contents = CCString::createWithContentsOfFile(fullPath.c_str());
    if (!contents) {
        CCLog("%s: cannot read the font description", controlFile);
        return nullptr;
    }

    const std::string text = contents->getCString();
    auto* characterSet = new std::set<unsigned int>();
    unsigned int lineNumber = 0;

    size_t start = 0;
    while (start < text.size()) {
        // The last line is read even when it has no final LF. A final LF moves start to the end
        // and stops the loop.
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string::npos ? text.size() : lf;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A CR/LF file reads like an LF file.
        if (!line.empty() && line.back() == '\r') line.pop_back();

        const char* error = nullptr;
        // Lines match only by prefix, and any line that matches none of them is skipped. "chars c"
        // must be tested before "char": otherwise "chars count=95" would be taken as a glyph line
        // and fail for lack of "id=".
        if (startsWith(line, "info face")) {
            error = parseInfoArguments(line);
        } else if (startsWith(line, "common lineHeight")) {
            error = parseCommonArguments(line);
        } else if (startsWith(line, "page id")) {
            error = parseImageFileName(line, controlFile);
        } else if (startsWith(line, "chars c")) {
            // The glyph count: every glyph line is read whatever it says.
        } else if (startsWith(line, "char")) {
            _BMFontDef def;
            error = parseCharacterDefinition(line, &def);
            if (!error) {
                addGlyph(def);
                characterSet->insert(def.charID);
            }
        } else if (startsWith(line, "kerning first")) {
            error = parseKerningEntry(line);
        }
        // The set is freed here, and any glyphs or kerning pairs already added stay in the tables.
        if (error) {
            CCLog("%s:%u: %s", controlFile, lineNumber, error);
            delete characterSet;
            return nullptr;
        }
    }
    // The caller owns the set. initWithFntFile keeps it, and the destructor frees it.
    return characterSet;
}

// Padding lists top, right, bottom and left.
const char* CCBMFontConfiguration::parseInfoArguments(const std::string& line) {
    std::string field;
    // An info line without "padding=" leaves the padding as it was.
    if (!fieldAfterKey(line, "padding=", &field)) return nullptr;
    long values[4] = {0, 0, 0, 0};
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma and the fourth runs to the end of the field. So
        // "1,2,3,4" gives 1, 2, 3 and 4. "1,2,3" fails at the third comma, and "1,2,3,4,5" fails
        // because "4,5" does not parse.
        const size_t comma = i < 3 ? field.find(',', from) : std::string::npos;
        if (i < 3 && comma == std::string::npos) return "the padding needs four numbers";
        const std::string part =
            field.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // Stored only: no layout reads the padding, so any int will do.
        if (!parseInteger(part, INT_MIN, INT_MAX, &values[i])) return "a padding number is malformed";
        from = comma + 1;
    }
    // Written only after all four numbers parse, so a bad padding changes nothing.
    m_tPadding.top = static_cast<int>(values[0]);
    m_tPadding.right = static_cast<int>(values[1]);
    m_tPadding.bottom = static_cast<int>(values[2]);
    m_tPadding.left = static_cast<int>(values[3]);
    return nullptr;
}

// The page size and count change nothing: glyphs are taken from the one page image as given.
const char* CCBMFontConfiguration::parseCommonArguments(const std::string& line) {
    long lineHeight = 0;
    // The line height is kept within 0 to 65535.
    if (const char* error = readInteger(line, "lineHeight=", 0, kMaxLineHeight, &lineHeight)) return error;
    m_nCommonHeight = static_cast<int>(lineHeight);
    return nullptr;
}

// The page image, relative to the font file; of several pages the last one counts.
const char* CCBMFontConfiguration::parseImageFileName(const std::string& line, const char* fntFile) {
    // The id must be a number, but nothing uses it: every glyph is taken from the one image.
    const size_t equals = line.find('=');
    // The first '=' belongs to "id", since the line starts "page id". For `page id=0 file="a.png"`
    // the id text is "0". A line with no '=' gives the whole line as the id text, which is then
    // refused.
    const size_t blank = line.find(' ', equals);
    const std::string idText =
        line.substr(equals + 1, blank == std::string::npos ? std::string::npos : blank - equals - 1);
    if (!isDecimalInteger(idText)) return "the page id is not a number";

    // The name runs from the first double quote to the next one, so it may contain blanks, which
    // fieldAfterKey could not handle.
    const size_t open = line.find('"');
    const size_t close = open == std::string::npos ? std::string::npos : line.find('"', open + 1);
    if (close == std::string::npos) return "the page file name is not quoted";
    const std::string imageName = line.substr(open + 1, close - open - 1);
    // A name refused by ccIsConfinedResourceName ends the whole parse.
    if (!ccIsConfinedResourceName(imageName.c_str(), fntFile)) return "the page file name is refused";
    // Each page line overwrites the path, which is resolved relative to the font file.
    m_sAtlasName = CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(imageName.c_str(), fntFile);
    return nullptr;
}

const char* CCBMFontConfiguration::parseCharacterDefinition(const std::string& line,
                                                            _BMFontDef* characterDefinition) {
    long id = 0;
    long xOffset = 0;
    long yOffset = 0;
    long xAdvance = 0;
    CCRect& rect = characterDefinition->rect;
    // Fields are read in order, and the first failure is returned. The offsets and the advance are
    // kept within the range of short, so the casts below keep their values.
    const char* error = readInteger(line, "id=", 0, static_cast<long>(UINT_MAX), &id);
    if (!error) error = readPixels(line, "x=", &rect.origin.x);
    if (!error) error = readPixels(line, "y=", &rect.origin.y);
    if (!error) error = readPixels(line, "width=", &rect.size.width);
    if (!error) error = readPixels(line, "height=", &rect.size.height);
    if (!error) error = readInteger(line, "xoffset=", SHRT_MIN, SHRT_MAX, &xOffset);
    if (!error) error = readInteger(line, "yoffset=", SHRT_MIN, SHRT_MAX, &yOffset);
    if (!error) error = readInteger(line, "xadvance=", SHRT_MIN, SHRT_MAX, &xAdvance);
    if (error) return error;

    // By now readPixels may already have written parts of rect. On an error the caller drops the
    // definition, so those writes go nowhere.
    characterDefinition->charID = static_cast<unsigned int>(id);
    characterDefinition->xOffset = static_cast<short>(xOffset);
    characterDefinition->yOffset = static_cast<short>(yOffset);
    characterDefinition->xAdvance = static_cast<short>(xAdvance);
    return nullptr;
}

const char* CCBMFontConfiguration::parseKerningEntry(const std::string& line) {
    long first = 0;
    long second = 0;
    long amount = 0;
    const char* error = readInteger(line, "first=", 0, static_cast<long>(UINT_MAX), &first);
    if (!error) error = readInteger(line, "second=", 0, static_cast<long>(UINT_MAX), &second);
    if (!error) error = readInteger(line, "amount=", SHRT_MIN, SHRT_MAX, &amount);
    if (error) return error;
    // The key takes first shifted left 16 bits and the low 16 bits of second. For first 65 and
    // second 86, the key is 65 x 65536 + 86 = 4259926.
    addKerning(ccBMFontKerningKey(static_cast<unsigned int>(first), static_cast<unsigned int>(second)),
               static_cast<int>(amount));
    return nullptr;
}

}  // namespace tarra
