/*
 * Builds a TMX map description from a file or XML text: a SAX parser sends its events to
 * startElement, endElement and textHandler. Each start handler appends a tileset, layer, object
 * group or object, and later elements attach to the most recent one through the last* helpers,
 * while m_nParentElement picks the dictionary a property lands in. A tileset that names a file
 * parses that file inside the current parse, with m_nTilesetFileDepth marking the nesting. A fatal
 * problem goes through fail, which makes every later event a no-op and the init return false; a
 * layer with unreadable data is only logged and kept without tiles.
 */
#include "tilemap/CCTMXMapInfo.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/ZipUtils.h"
#include "platform/base64.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"
#include "sprites/ccResourceName.h"
#include "tilemap/CCTMXLayerInfo.h"
#include "tilemap/CCTMXObjectGroup.h"
#include "tilemap/CCTMXTilesetInfo.h"

namespace tarra {

namespace {

// The first value of the attribute (a name given twice keeps its first value); "" when absent.
const char* attribute(const char** atts, const char* name) {
    // The list holds name/value pairs and ends at a null name; a name with no value after it also
    // ends the search.
    if (!atts) return "";
    for (int i = 0; atts[i] && atts[i + 1]; i += 2) {
        if (std::strcmp(atts[i], name) == 0) return atts[i + 1];
    }
    return "";
}

// Decimal integer text as atoi reads it, held to the int range instead of overflowing.
int readInt(const char* text) {
    // Text that is not a number reads as 0, and a trailing non-digit part is ignored; for example
    // "3000000000" gives INT_MAX rather than a wrapped value.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Text that is not a number, including an absent attribute's "", reads as 0.
float readFloat(const char* text) { return static_cast<float>(std::atof(text)); }

// Truncation to int that cannot overflow: NaN reads as 0, values past the range as its ends.
int clampToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

CCString* intText(int value) { return CCString::createWithFormat("%d", value); }

// A layer side in tiles: a whole number of at least one.
bool isWholeSide(float side) { return side >= 1 && std::floor(side) == side; }

// GIDs are stored little-endian in the decoded bytes.
unsigned int* gidsFromBytes(const unsigned char* bytes, unsigned int cells) {
    // The caller must pass at least 4 * cells bytes and owns the returned array (delete[]). For
    // example the bytes 01 02 00 00 give the GID 0x201, which is 513.
    auto* tiles = new unsigned int[cells];
    for (unsigned int i = 0; i < cells; ++i) {
        const unsigned char* b = bytes + 4u * i;
        tiles[i] = unsigned(b[0]) | (unsigned(b[1]) << 8) | (unsigned(b[2]) << 16) | (unsigned(b[3]) << 24);
    }
    return tiles;
}

// The reason a log line gives, from a printf-style format.
std::string formatReason(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string formatReason(const char* format, va_list args) {
    // Longer reasons are cut to 511 characters, because vsnprintf always leaves room for the
    // terminator.
    char reason[512];
    std::vsnprintf(reason, sizeof(reason), format, args);
    return reason;
}

}  // namespace

CCTMXMapInfo* CCTMXMapInfo::createWithTMXFile(const char* tmxFile) {
    return ccAutoreleaseIfInitialised(
        new CCTMXMapInfo(), [tmxFile](CCTMXMapInfo* info) { return info->initWithTMXFile(tmxFile); });
}

CCTMXMapInfo* CCTMXMapInfo::createWithXML(const char* tmxString, const char* resourcePath) {
    return ccAutoreleaseIfInitialised(new CCTMXMapInfo(), [tmxString, resourcePath](CCTMXMapInfo* info) {
        return info->initWithXML(tmxString, resourcePath);
    });
}

// Releases the containers retained through the setters that internalInit calls.
CCTMXMapInfo::~CCTMXMapInfo() {
    CC_SAFE_RELEASE(m_pTilesets);
    CC_SAFE_RELEASE(m_pLayers);
    CC_SAFE_RELEASE(m_pProperties);
    CC_SAFE_RELEASE(m_pTileProperties);
    CC_SAFE_RELEASE(m_pObjectGroups);
}

// Both inits call this before parsing, so every container exists before the first event and no
// state of an earlier parse is left behind. The file name is stored as a full path, because
// resolvedName and sourceName build on it.
void CCTMXMapInfo::internalInit(const char* tmxFileName, const char* resourcePath) {
    setTilesets(CCArray::create());
    setLayers(CCArray::create());
    if (tmxFileName) m_sTMXFileName = CCFileUtils::sharedFileUtils()->fullPathForFilename(tmxFileName);
    if (resourcePath) m_sResources = resourcePath;
    setObjectGroups(CCArray::createWithCapacity(4));
    setProperties(CCDictionary::create());
    setTileProperties(CCDictionary::create());
    m_sCurrentString.clear();
    m_bStoringCharacters = false;
    m_nLayerAttribs = kCCTMXLayerAttribNone;
    m_nParentElement = kCCTMXPropertyNone;
    m_uCurrentFirstGID = 0;
    m_nTilesetFileDepth = 0;
    m_bSawRoot = false;
    m_bFailed = false;
}

bool CCTMXMapInfo::initWithTMXFile(const char* tmxFile) {
    // A missing or empty name is refused before any state is set up.
    if (!tmxFile || !*tmxFile) {
        CCLog("cannot read tmx: no file name");
        return false;
    }
    internalInit(tmxFile, nullptr);
    return parseXMLFile(m_sTMXFileName.c_str());
}

bool CCTMXMapInfo::initWithXML(const char* tmxString, const char* resourcePath) {
    internalInit(nullptr, resourcePath);
    return parseXMLString(tmxString);
}

// This serves both the map file (depth 0) and a tileset file named by a tileset element (depth
// above 0).
bool CCTMXMapInfo::parseXMLFile(const char* xmlFilename) {
    CCSAXParser parser;
    if (!xmlFilename || !parser.init("UTF-8")) return false;
    parser.setDelegator(this);
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(xmlFilename);
    if (m_nTilesetFileDepth > 0) {
        // Counting tilesets before and after is how a tileset file that adds none is detected and
        // reported.
        const unsigned int before = m_pTilesets->count();
        const bool parsed = parser.parse(path.c_str());
        if (parsed && !m_bFailed && m_pTilesets->count() == before) {
            CCLog("tmx %s: tileset file %s holds no tileset; ignored", sourceName(), path.c_str());
        }
        return parsed && !m_bFailed;
    }
    // Reset so that only a map element met during this parse counts.
    m_bSawRoot = false;
    if (!parser.parse(path.c_str())) return false;
    // The parser can succeed on a document with no map element; fail turns that into a false
    // result.
    if (!m_bSawRoot) fail("no map element (not a TMX map, or XML that is not well formed)");
    return !m_bFailed;
}

bool CCTMXMapInfo::parseXMLString(const char* xmlString) {
    if (!xmlString || !*xmlString) {
        CCLog("cannot read tmx text: empty");
        return false;
    }
    CCSAXParser parser;
    if (!parser.init("UTF-8")) return false;
    parser.setDelegator(this);
    m_bSawRoot = false;
    const size_t length = std::strlen(xmlString);
    // The parser takes an int length, so a text longer than INT_MAX is refused rather than
    // truncated.
    if (length > INT_MAX || !parser.parse(xmlString, static_cast<int>(length))) return false;
    if (!m_bSawRoot) fail("no map element (not a TMX map, or XML that is not well formed)");
    return !m_bFailed;
}

void CCTMXMapInfo::fail(const char* format, ...) {
    // Only the first failure is logged; once m_bFailed is set, the SAX callbacks ignore every
    // later event.
    if (m_bFailed) return;
    m_bFailed = true;
    va_list args;
    va_start(args, format);
    const std::string reason = formatReason(format, args);
    va_end(args);
    CCLog("cannot read tmx %s: %s", sourceName(), reason.c_str());
}

// Only logs: the layer stays in the list with m_pTiles null, and parsing goes on.
void CCTMXMapInfo::leaveWithoutTiles(const CCTMXLayerInfo* layer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string reason = formatReason(format, args);
    va_end(args);
    CCLog("tmx %s: layer \"%s\" %s; the layer has no tiles", sourceName(), layer->m_sName.c_str(),
          reason.c_str());
}

const char* CCTMXMapInfo::sourceName() const {
    // Log lines name the map file, else the resource folder, else "(text)".
    if (!m_sTMXFileName.empty()) return m_sTMXFileName.c_str();
    return m_sResources.empty() ? "(text)" : m_sResources.c_str();
}

std::string CCTMXMapInfo::resolvedName(const char* source) const {
    // Names resolve against the map file's folder: "/res/maps/level.tmx" with "tiles.png" gives
    // "/res/maps/tiles.png". Names inside a tileset file resolve the same way, since only
    // m_sTMXFileName is used.
    const size_t slash = m_sTMXFileName.find_last_of('/');
    if (slash != std::string::npos) return m_sTMXFileName.substr(0, slash + 1) + source;
    // A text without a resource folder names files as they are, not under the root folder.
    if (m_sResources.empty()) return source;
    return m_sResources + "/" + source;
}

// ---- accessors ----------------------------------------------------------------------------------

void CCTMXMapInfo::setLayers(CCArray* layers) { ccReplaceRetained(m_pLayers, layers); }
void CCTMXMapInfo::setTilesets(CCArray* tilesets) { ccReplaceRetained(m_pTilesets, tilesets); }
void CCTMXMapInfo::setObjectGroups(CCArray* groups) { ccReplaceRetained(m_pObjectGroups, groups); }
void CCTMXMapInfo::setProperties(CCDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }
void CCTMXMapInfo::setTileProperties(CCDictionary* tileProperties) {
    ccReplaceRetained(m_pTileProperties, tileProperties);
}

CCTMXTilesetInfo* CCTMXMapInfo::lastTileset() const {
    // Null before any tileset; image and tile elements use this to attach to the latest tileset,
    // including one read from a tileset file.
    return m_pTilesets && m_pTilesets->count() ? static_cast<CCTMXTilesetInfo*>(m_pTilesets->lastObject())
                                               : nullptr;
}

CCTMXLayerInfo* CCTMXMapInfo::lastLayer() const {
    return m_pLayers && m_pLayers->count() ? static_cast<CCTMXLayerInfo*>(m_pLayers->lastObject()) : nullptr;
}

CCTMXObjectGroup* CCTMXMapInfo::lastObjectGroup() const {
    return m_pObjectGroups && m_pObjectGroups->count()
               ? static_cast<CCTMXObjectGroup*>(m_pObjectGroups->lastObject())
               : nullptr;
}

CCDictionary* CCTMXMapInfo::lastObject() const {
    // Null when there is no group or the last group has no objects yet, so property and polygon
    // elements outside an object find no owner.
    CCTMXObjectGroup* group = lastObjectGroup();
    if (!group || !group->getObjects() || group->getObjects()->count() == 0) return nullptr;
    return static_cast<CCDictionary*>(group->getObjects()->lastObject());
}

// ---- SAX events ---------------------------------------------------------------------------------

void CCTMXMapInfo::startElement(void* /*ctx*/, const char* name, const char** atts) {
    // After a failure every element is skipped; element names not listed here are ignored along
    // with their attributes.
    if (m_bFailed || !name) return;
    if (std::strcmp(name, "map") == 0) {
        startMap(atts);
    } else if (std::strcmp(name, "tileset") == 0) {
        startTileset(atts);
    } else if (std::strcmp(name, "image") == 0) {
        startImage(atts);
    } else if (std::strcmp(name, "tile") == 0) {
        startTile(atts);
    } else if (std::strcmp(name, "layer") == 0) {
        startLayer(atts);
    } else if (std::strcmp(name, "objectgroup") == 0) {
        startObjectGroup(atts);
    } else if (std::strcmp(name, "data") == 0) {
        startData(atts);
    } else if (std::strcmp(name, "object") == 0) {
        startObject(atts);
    } else if (std::strcmp(name, "property") == 0) {
        startProperty(atts);
    } else if (std::strcmp(name, "polygon") == 0) {
        startPolygon(atts);
    }
}

void CCTMXMapInfo::endElement(void* /*ctx*/, const char* name) {
    if (m_bFailed || !name) return;
    // Only the end of data does work; closing a map, layer, object group or object resets the
    // parent so that later properties do not attach to the closed element.
    if (std::strcmp(name, "data") == 0) {
        endData();
    } else if (std::strcmp(name, "map") == 0 || std::strcmp(name, "layer") == 0 ||
               std::strcmp(name, "objectgroup") == 0 || std::strcmp(name, "object") == 0) {
        m_nParentElement = kCCTMXPropertyNone;
    }
}

void CCTMXMapInfo::textHandler(void* /*ctx*/, const char* ch, int len) {
    // Text is kept only between the start and end of a base64 data element; it can arrive in
    // several pieces, hence the append.
    if (m_bFailed || !m_bStoringCharacters || !ch || len <= 0) return;
    m_sCurrentString.append(ch, static_cast<size_t>(len));
}

void CCTMXMapInfo::startMap(const char** atts) {
    // A map element inside a tileset file does not count as the map's root.
    if (m_nTilesetFileDepth == 0) m_bSawRoot = true;
    const char* orientation = attribute(atts, "orientation");
    // An orientation not listed here leaves m_nOrientation unchanged.
    if (std::strcmp(orientation, "orthogonal") == 0) {
        m_nOrientation = kCCTMXOrientationOrthogonal;
    } else if (std::strcmp(orientation, "isometric") == 0) {
        m_nOrientation = kCCTMXOrientationIsometric;
    } else if (std::strcmp(orientation, "hexagonal") == 0) {
        m_nOrientation = kCCTMXOrientationHexagonal;
    }
    const CCSize mapSize(readFloat(attribute(atts, "width")), readFloat(attribute(atts, "height")));
    const CCSize tileSize(readFloat(attribute(atts, "tilewidth")), readFloat(attribute(atts, "tileheight")));
    // Also refuses NaN and infinity: every size later feeds positions and object coordinates.
    const auto usable = [](float v) { return v >= 0 && v <= 1e9f; };
    // An absent width or tile size reads as 0, which passes this check; negative values and values
    // above 1e9 fail the whole map.
    if (!usable(mapSize.width) || !usable(mapSize.height) || !usable(tileSize.width) ||
        !usable(tileSize.height)) {
        fail("map size %gx%g with tiles of %gx%g is not usable", double(mapSize.width),
             double(mapSize.height), double(tileSize.width), double(tileSize.height));
        return;
    }
    m_tMapSize = mapSize;
    m_tTileSize = tileSize;
    m_nParentElement = kCCTMXPropertyMap;
}

void CCTMXMapInfo::startTileset(const char** atts) {
    // Marks a tileset element seen inside a nested tileset file.
    if (m_nTilesetFileDepth > 0) m_bSawRoot = true;
    const char* source = attribute(atts, "source");
    // A tileset with a source is read from that file; its first GID is held in m_uCurrentFirstGID
    // for the tileset element the file contains. Only one level of nesting is followed.
    if (*source) {
        if (m_nTilesetFileDepth > 0) {
            CCLog("tmx %s: a tileset file names another tileset file (%s); ignored", sourceName(), source);
            return;
        }
        if (!ccIsConfinedResourceName(source, sourceName())) {
            fail("tileset file \"%s\" is outside the resource folders", source);
            return;
        }
        const std::string path =
            CCFileUtils::sharedFileUtils()->fullPathForFilename(resolvedName(source).c_str());
        m_uCurrentFirstGID = static_cast<unsigned int>(readInt(attribute(atts, "firstgid")));
        ++m_nTilesetFileDepth;
        // Failures inside the file still set m_bFailed, which stops this parse as well.
        parseXMLFile(path.c_str());
        --m_nTilesetFileDepth;
        // A file without a tileset must not hand its first GID to the next inline tileset.
        m_uCurrentFirstGID = 0;
        return;
    }
    auto* tileset = new CCTMXTilesetInfo();
    tileset->m_sName = attribute(atts, "name");
    // For <tileset firstgid="5" source="t.tsx"/>, the tileset inside t.tsx gets first GID 5
    // whatever its own attribute says; only a pending value of 0 falls back to the attribute.
    if (m_uCurrentFirstGID != 0) {
        tileset->m_uFirstGid = m_uCurrentFirstGID;
        m_uCurrentFirstGID = 0;
    } else {
        tileset->m_uFirstGid = static_cast<unsigned int>(readInt(attribute(atts, "firstgid")));
    }
    tileset->m_uSpacing = static_cast<unsigned int>(readInt(attribute(atts, "spacing")));
    tileset->m_uMargin = static_cast<unsigned int>(readInt(attribute(atts, "margin")));
    tileset->m_tTileSize =
        CCSize(readFloat(attribute(atts, "tilewidth")), readFloat(attribute(atts, "tileheight")));
    m_pTilesets->addObject(tileset);
    tileset->release();
}

void CCTMXMapInfo::startImage(const char** atts) {
    // The image goes to the latest tileset; the path is stored already resolved against the map's
    // folder.
    CCTMXTilesetInfo* tileset = lastTileset();
    const char* source = attribute(atts, "source");
    if (!tileset) {
        // Image layers carry images too; without a tile set there is nothing to give it to.
        CCLog("tmx %s: image %s outside any tileset; ignored", sourceName(), source);
        return;
    }
    if (!ccIsConfinedResourceName(source, sourceName())) {
        fail("tileset image \"%s\" is outside the resource folders", source);
        return;
    }
    tileset->m_sSourceImage = resolvedName(source);
}

void CCTMXMapInfo::startTile(const char** atts) {
    CCTMXTilesetInfo* tileset = lastTileset();
    if (!tileset) {
        fail("tile element before any tileset");
        return;
    }
    // A tile's properties are keyed by its global GID: with first GID 1, id 4 gives key 5.
    m_uParentGID = tileset->m_uFirstGid + static_cast<unsigned int>(readInt(attribute(atts, "id")));
    auto* dict = new CCDictionary();
    m_pTileProperties->setObject(dict, static_cast<intptr_t>(m_uParentGID));
    dict->release();
    // Property elements that follow now go to this tile's dictionary.
    m_nParentElement = kCCTMXPropertyTile;
}

void CCTMXMapInfo::startLayer(const char** atts) {
    const char* name = attribute(atts, "name");
    const CCSize size(readFloat(attribute(atts, "width")), readFloat(attribute(atts, "height")));
    // Sides must be whole and at least 1 and their product must not exceed kCCTMXMaxLayerCells, so
    // a 2.5-wide layer fails the map; this also makes the cell count in endData fit.
    if (!isWholeSide(size.width) || !isWholeSide(size.height) ||
        double(size.width) * double(size.height) > kCCTMXMaxLayerCells) {
        fail("layer \"%s\" has a size of %gx%g tiles (whole numbers, at most %.0f cells)", name,
             double(size.width), double(size.height), kCCTMXMaxLayerCells);
        return;
    }
    auto* layer = new CCTMXLayerInfo();
    layer->m_sName = name;
    layer->m_tLayerSize = size;
    // Only the exact text "0" hides the layer; an absent attribute leaves it visible.
    layer->m_bVisible = std::strcmp(attribute(atts, "visible"), "0") != 0;
    const char* opacity = attribute(atts, "opacity");
    if (*opacity) {
        // For example "0.5" gives 127.5, kept as 127; "2" gives 510, whose low byte is 254; "-0.5"
        // gives -127, whose low byte is 129.
        const double scaled = 255.0 * std::atof(opacity);
        // The low 8 bits of the truncated value; out-of-range values are held to the long range.
        const long long whole = std::isnan(scaled) ? 0
                                : scaled >= 9e18   ? LLONG_MAX
                                : scaled <= -9e18  ? LLONG_MIN
                                                   : (long long)scaled;
        layer->m_cOpacity = static_cast<unsigned char>(static_cast<unsigned long long>(whole) & 0xFF);
    }
    // Kept in tiles here; object groups, by contrast, convert their offset to points.
    layer->m_tOffset = CCPoint(readFloat(attribute(atts, "x")), readFloat(attribute(atts, "y")));
    m_pLayers->addObject(layer);
    layer->release();
    m_nParentElement = kCCTMXPropertyLayer;
}

void CCTMXMapInfo::startObjectGroup(const char** atts) {
    auto* group = new CCTMXObjectGroup();
    group->setGroupName(attribute(atts, "name"));
    // Uses the tile size read from the map element so far, so a group before the map element gets
    // whatever m_tTileSize holds then.
    group->setPositionOffset(CCPoint(readFloat(attribute(atts, "x")) * m_tTileSize.width,
                                     readFloat(attribute(atts, "y")) * m_tTileSize.height));
    m_pObjectGroups->addObject(group);
    group->release();
    m_nParentElement = kCCTMXPropertyObjectGroup;
}

void CCTMXMapInfo::startData(const char** atts) {
    CCTMXLayerInfo* layer = lastLayer();
    if (!layer) {
        fail("data element outside a layer");
        return;
    }
    // A second data element in one layer fails the map instead of replacing the first one's tiles.
    if (layer->m_bSawData) {
        fail("layer \"%s\" has more than one data element", layer->m_sName.c_str());
        return;
    }
    layer->m_bSawData = true;
    // Each data element says how its own text is encoded: flags of an earlier layer never apply.
    m_nLayerAttribs = kCCTMXLayerAttribNone;
    m_sCurrentString.clear();
    const char* encoding = attribute(atts, "encoding");
    // Non-base64 data leaves m_bStoringCharacters false, so endData sees no text and the layer
    // keeps no tiles.
    if (std::strcmp(encoding, "base64") != 0) {
        leaveWithoutTiles(layer, "has %s data, which is not read", *encoding ? encoding : "xml");
        return;
    }
    const char* compression = attribute(atts, "compression");
    if (std::strcmp(compression, "gzip") == 0) {
        m_nLayerAttribs |= kCCTMXLayerAttribGzip;
    } else if (std::strcmp(compression, "zlib") == 0) {
        m_nLayerAttribs |= kCCTMXLayerAttribZlib;
    } else if (*compression) {
        leaveWithoutTiles(layer, "uses the unknown compression \"%s\"", compression);
        return;
    }
    // Only after all checks pass does text collection start.
    m_nLayerAttribs |= kCCTMXLayerAttribBase64;
    m_bStoringCharacters = true;
}

void CCTMXMapInfo::endData() {
    if (!m_bStoringCharacters) return;
    m_bStoringCharacters = false;
    CCTMXLayerInfo* layer = lastLayer();
    // Moving leaves m_sCurrentString in an unspecified state; clear makes it empty for the next
    // data element.
    const std::string text = std::move(m_sCurrentString);
    m_sCurrentString.clear();
    if (!layer || !(m_nLayerAttribs & kCCTMXLayerAttribBase64)) return;

    // Whole sides capped by startLayer make this product exact: a 10x8 layer has 80 cells and
    // needs 320 bytes.
    const auto cells = static_cast<unsigned int>(layer->m_tLayerSize.width * layer->m_tLayerSize.height);
    const size_t expected = size_t(cells) * 4u;
    unsigned char* decoded = nullptr;
    const int decodedLength = ccBase64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                             static_cast<unsigned int>(text.size()), &decoded);
    // Owns the decoded buffer and frees it with delete[] on every return path.
    std::unique_ptr<unsigned char[]> bytes(decoded);
    if (decodedLength <= 0) {
        leaveWithoutTiles(layer, "has no tile data or data that is not base64");
        return;
    }
    size_t length = static_cast<size_t>(decodedLength);
    if (m_nLayerAttribs & (kCCTMXLayerAttribGzip | kCCTMXLayerAttribZlib)) {
        unsigned char* inflated = nullptr;
        // One byte of room past the expected size tells a longer stream from an exact one.
        const int inflatedLength =
            ZipUtils::ccInflateMemoryWithHint(bytes.get(), static_cast<unsigned int>(length), &inflated,
                                              static_cast<unsigned int>(expected + 1), expected + 1);
        // Swapping in the inflated buffer frees the base64 bytes.
        bytes.reset(inflated);
        if (inflatedLength <= 0) {
            leaveWithoutTiles(layer, "holds %s data that does not inflate to %zu bytes",
                              (m_nLayerAttribs & kCCTMXLayerAttribGzip) ? "gzip" : "zlib", expected);
            return;
        }
        length = static_cast<size_t>(inflatedLength);
    }
    // Catches short and long data alike, including inflated data that filled the one spare byte.
    if (length != expected) {
        leaveWithoutTiles(layer, "has %zu bytes of tile data; %gx%g cells need %zu", length,
                          double(layer->m_tLayerSize.width), double(layer->m_tLayerSize.height), expected);
        return;
    }
    // The layer info owns these GIDs and frees them in its destructor unless m_bOwnTiles has been
    // cleared.
    layer->m_pTiles = gidsFromBytes(bytes.get(), cells);
}

void CCTMXMapInfo::startObject(const char** atts) {
    CCTMXObjectGroup* group = lastObjectGroup();
    if (!group) {
        fail("object outside an object group");
        return;
    }
    auto* object = new CCDictionary();
    // Absent attributes are stored as "", so these keys always exist as text.
    for (const char* key : {"name", "type", "width", "height", "gid"}) {
        object->setObject(CCString::create(attribute(atts, key)), key);
    }
    const CCPoint& offset = group->getPositionOffset();
    // Sums are done in long long and clamped afterwards, so large attributes cannot overflow int.
    const long long x = (long long)readInt(attribute(atts, "x")) + clampToInt(offset.x);
    const int mapHeight = clampToInt(double(float(m_tMapSize.height * m_tTileSize.height)));
    // The file's y runs down to the object's top; the object's "y" runs up to its bottom edge.
    const long long y = (long long)mapHeight -
                        ((long long)readInt(attribute(atts, "y")) + clampToInt(offset.y)) -
                        readInt(attribute(atts, "height"));
    // For a map 10 tiles high with 32-point tiles (320), an object at y 64 with height 32 and no
    // offset gets y 320 - 64 - 32 = 224.
    object->setObject(intText(clampToInt(double(x))), "x");
    object->setObject(intText(clampToInt(double(y))), "y");
    group->getObjects()->addObject(object);
    object->release();
    m_nParentElement = kCCTMXPropertyObject;
}

void CCTMXMapInfo::startProperty(const char** atts) {
    const char* name = attribute(atts, "name");
    // Values stay text; nothing is converted by type.
    CCString* value = CCString::create(attribute(atts, "value"));
    CCDictionary* owner = nullptr;
    // The owner follows m_nParentElement as set by the latest open map, layer, object group,
    // object or tile element.
    switch (m_nParentElement) {
        case kCCTMXPropertyMap:
            owner = m_pProperties;
            break;
        case kCCTMXPropertyLayer:
            owner = lastLayer() ? lastLayer()->getProperties() : nullptr;
            break;
        case kCCTMXPropertyObjectGroup:
            owner = lastObjectGroup() ? lastObjectGroup()->getProperties() : nullptr;
            break;
        case kCCTMXPropertyObject:
            owner = lastObject();
            break;
        case kCCTMXPropertyTile:
            // dynamic_cast turns an entry that is not a dictionary into a null owner.
            owner = dynamic_cast<CCDictionary*>(
                m_pTileProperties->objectForKey(static_cast<intptr_t>(m_uParentGID)));
            break;
        default:
            break;
    }
    // A property without an owner (of a tileset, say) is dropped.
    if (owner) owner->setObject(value, name);
}

// Points are listed as "x,y" pairs split at single spaces; the group offset is added to each
// value, and unlike an object's y the point y is not flipped.
void CCTMXMapInfo::startPolygon(const char** atts) {
    CCDictionary* object = lastObject();
    if (!object) {
        fail("polygon outside an object");
        return;
    }
    const CCPoint& offset = lastObjectGroup()->getPositionOffset();
    const int offsetX = clampToInt(offset.x);
    const int offsetY = clampToInt(offset.y);
    CCArray* points = CCArray::create();
    const char* cursor = attribute(atts, "points");
    for (;;) {
        const char* end = std::strchr(cursor, ' ');
        const std::string piece(cursor, end ? size_t(end - cursor) : std::strlen(cursor));
        auto* point = new CCDictionary();
        const size_t comma = piece.find(',');
        // An empty piece, as from a doubled or trailing space, still adds a point, which then has
        // neither x nor y.
        if (!piece.empty()) {
            const std::string xPart = piece.substr(0, comma);
            point->setObject(intText(clampToInt(double(readInt(xPart.c_str())) + offsetX)), "x");
        }
        // A piece without a comma gets only an x; an empty x part, as in ",5", reads as 0.
        if (comma != std::string::npos) {
            const std::string yPart = piece.substr(comma + 1);
            point->setObject(intText(clampToInt(double(readInt(yPart.c_str())) + offsetY)), "y");
        }
        points->addObject(point);
        point->release();
        if (!end) break;
        cursor = end + 1;
    }
    // The points replace any earlier points key of the last object.
    object->setObject(points, "points");
}

}  // namespace tarra
