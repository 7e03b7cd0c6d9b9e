// The TMX reader: records built from map texts and files, attribute rules, object coordinates,
// layer encodings, external tilesets, tile rectangles and the files it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TileMapTest.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "tilemap/CCTMXLayerInfo.h"
#include "tilemap/CCTMXMapInfo.h"
#include "tilemap/CCTMXObjectGroup.h"
#include "tilemap/CCTMXTilesetInfo.h"

using namespace tarra;
using namespace tarra_test;

namespace {

// Reads a map from text, with the fixture folder as the base for relative paths. Returns null when
// the reader refuses the map.
CCTMXMapInfo* read(const std::string& text) {
    return CCTMXMapInfo::createWithXML(text.c_str(), tilemapFixtures());
}

// These helpers use static_cast, so each info array must hold only records of the kind cast to.
CCTMXLayerInfo* layerAt(CCTMXMapInfo* info, unsigned int i) {
    return static_cast<CCTMXLayerInfo*>(info->getLayers()->objectAtIndex(i));
}

CCTMXTilesetInfo* tilesetAt(CCTMXMapInfo* info, unsigned int i) {
    return static_cast<CCTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(i));
}

CCTMXObjectGroup* groupAt(CCTMXMapInfo* info, unsigned int i) {
    return static_cast<CCTMXObjectGroup*>(info->getObjectGroups()->objectAtIndex(i));
}

CCDictionary* objectAt(CCTMXObjectGroup* group, unsigned int i) {
    return static_cast<CCDictionary*>(group->getObjects()->objectAtIndex(i));
}

// Returns "<absent>" when the key is missing or is not a CCString, which keeps an empty value
// apart from a missing one.
std::string text(CCDictionary* dict, const char* key) {
    auto* value = dynamic_cast<CCString*>(dict->objectForKey(key));
    return value ? value->getCString() : "<absent>";
}

// Copies the layer's width * height GIDs. A layer without a tile array gives an empty vector,
// which differs from any full layer.
std::vector<uint32_t> tilesOf(CCTMXLayerInfo* layer) {
    const auto cells = static_cast<size_t>(layer->m_tLayerSize.width * layer->m_tLayerSize.height);
    return layer->m_pTiles ? std::vector<uint32_t>(layer->m_pTiles, layer->m_pTiles + cells)
                           : std::vector<uint32_t>{};
}

// Eight GIDs for a 4 x 2 layer: two empty cells, and GID 4 carrying the top flag bit.
const std::vector<uint32_t> kGids = {1, 2, 0, 3, 0x80000004u, 5, 6, 0};

}  // namespace

TEST_F(TmxReaderTest, ReadsMapTilesetLayerObjectsAndProperties) {
    // The tile with id 0 gets its properties keyed by firstgid + id, here 1. The polygon's points
    // are given relative to their object.
    const std::string body =
        " <properties><property name=\"k\" value=\"v\"/></properties>\n" +
        std::string(
            " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" "
            "spacing=\"2\" margin=\"1\">\n  <image source=\"tiles.png\"/>\n"
            "  <tile id=\"0\"><properties><property name=\"solid\" value=\"1\"/>"
            "</properties></tile>\n </tileset>\n") +
        layerElement("ground", 4, 2, kGids, " opacity=\"1\"") +
        " <objectgroup name=\"coins\">\n"
        "  <object name=\"c1\" type=\"coin\" x=\"32\" y=\"0\" width=\"32\" height=\"32\">"
        "<properties><property name=\"v\" value=\"5\"/></properties></object>\n"
        "  <object x=\"0\" y=\"0\"><polygon points=\"0,0 32,0 32,-16\"/></object>\n"
        " </objectgroup>\n";
    CCTMXMapInfo* info = read(mapText(body));
    ASSERT_NE(info, nullptr);

    EXPECT_EQ(info->getOrientation(), kCCTMXOrientationOrthogonal);
    EXPECT_EQ(info->getMapSize().width, 4);
    EXPECT_EQ(info->getTileSize().height, 32);
    EXPECT_STREQ(static_cast<CCString*>(info->getProperties()->objectForKey("k"))->getCString(), "v");

    ASSERT_EQ(info->getTilesets()->count(), 1u);
    CCTMXTilesetInfo* tileset = tilesetAt(info, 0);
    EXPECT_EQ(tileset->m_sName, "t");
    EXPECT_EQ(tileset->m_uFirstGid, 1u);
    EXPECT_EQ(tileset->m_uSpacing, 2u);
    EXPECT_EQ(tileset->m_uMargin, 1u);
    // The image source is joined to the folder the map was read from.
    EXPECT_EQ(tileset->m_sSourceImage, std::string(tilemapFixtures()) + "/tiles.png");
    auto* tileProperties = dynamic_cast<CCDictionary*>(info->getTileProperties()->objectForKey(1));
    ASSERT_NE(tileProperties, nullptr);
    EXPECT_EQ(text(tileProperties, "solid"), "1");

    ASSERT_EQ(info->getLayers()->count(), 1u);
    CCTMXLayerInfo* layer = layerAt(info, 0);
    EXPECT_EQ(layer->m_sName, "ground");
    // An opacity of "1" becomes 255.
    EXPECT_EQ(layer->m_cOpacity, 255);
    EXPECT_TRUE(layer->m_bVisible);
    // Flags stay on the stored GIDs.
    EXPECT_EQ(tilesOf(layer), kGids);

    CCTMXObjectGroup* group = groupAt(info, 0);
    EXPECT_STREQ(group->getGroupName(), "coins");
    ASSERT_EQ(group->getObjects()->count(), 2u);
    CCDictionary* coin = objectAt(group, 0);
    EXPECT_EQ(text(coin, "name"), "c1");
    EXPECT_EQ(text(coin, "type"), "coin");
    EXPECT_EQ(text(coin, "x"), "32");
    EXPECT_EQ(text(coin, "y"), "32");  // 2 rows of 32 px - 0 - 32
    EXPECT_EQ(text(coin, "v"), "5");
    EXPECT_EQ(group->objectNamed("c1"), coin);

    CCDictionary* shape = objectAt(group, 1);
    // An object without a name or gid still has both keys, set to empty text, unlike a key that
    // was never set.
    EXPECT_EQ(text(shape, "name"), "");
    EXPECT_EQ(text(shape, "gid"), "");
    auto* points = dynamic_cast<CCArray*>(shape->objectForKey("points"));
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->count(), 3u);
    const char* ys[] = {"0", "0", "-16"};  // polygon points keep the file's downward y
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(static_cast<CCDictionary*>(points->objectAtIndex(i)), "y"), ys[i]) << i;
    }
    // The point's x of 32 is taken as written, since this group has no offset.
    EXPECT_EQ(text(static_cast<CCDictionary*>(points->objectAtIndex(2)), "x"), "32");
}

TEST_F(TmxReaderTest, ObjectCoordinatesFlipYAndAddTheGroupOffset) {
    // The group x of 1 is counted in tiles and becomes a 32 px offset with 32 px tiles.
    const std::string body =
        " <objectgroup name=\"g\" x=\"1\" y=\"0\">\n"
        "  <object name=\"a\" x=\"0\" y=\"0\" width=\"12.5\" height=\"32\"/>\n"
        "  <object name=\"b\" x=\"10\" y=\"100\" height=\"20\"><properties><property name=\"x\" "
        "value=\"over\"/>"
        "</properties></object>\n"
        "  <object x=\"5\" y=\"5\"><polygon points=\"1,2 3\"/></object>\n"
        " </objectgroup>\n";
    // The map is 4 x 20 cells, so it is 640 px high.
    CCTMXMapInfo* info = read(mapText(body, 4, 20));
    ASSERT_NE(info, nullptr);
    CCTMXObjectGroup* group = groupAt(info, 0);
    EXPECT_EQ(group->getPositionOffset().x, 32);

    CCDictionary* a = objectAt(group, 0);
    EXPECT_EQ(text(a, "x"), "32");
    EXPECT_EQ(text(a, "y"), "608");  // 20 rows x 32 px - 0 - 32
    // Sizes keep the file's text, including the fraction.
    EXPECT_EQ(text(a, "width"), "12.5");
    EXPECT_EQ(text(a, "height"), "32");

    // A property named like a computed key replaces it.
    CCDictionary* b = objectAt(group, 1);
    EXPECT_EQ(text(b, "x"), "over");
    // 640 - 100 - 20 = 520; the property replaced only x.
    EXPECT_EQ(text(b, "y"), "520");

    // The empty name is a name too; a point without a y part has no "y".
    CCDictionary* unnamed = group->objectNamed("");
    ASSERT_NE(unnamed, nullptr);
    auto* points = static_cast<CCArray*>(unnamed->objectForKey("points"));
    ASSERT_EQ(points->count(), 2u);
    // A point's x gets the group's 32 px offset but not the object's own x of 5: 1 + 32 = 33 and 3
    // + 32 = 35. A point's y stays as written.
    EXPECT_EQ(text(static_cast<CCDictionary*>(points->objectAtIndex(0)), "x"), "33");
    EXPECT_EQ(text(static_cast<CCDictionary*>(points->objectAtIndex(0)), "y"), "2");
    EXPECT_EQ(text(static_cast<CCDictionary*>(points->objectAtIndex(1)), "x"), "35");
    EXPECT_EQ(text(static_cast<CCDictionary*>(points->objectAtIndex(1)), "y"), "<absent>");
    EXPECT_EQ(group->objectNamed("zz"), nullptr);
}

TEST_F(TmxReaderTest, LayerVisibilityAndOpacityAttributes) {
    // Opacity is multiplied by 255 and cut to a whole number kept in eight bits. So 0.5 gives 127,
    // and 1.5 gives 382, which wraps to 126.
    struct Case {
        const char* attributes;
        bool visible;
        int opacity;
    } cases[] = {
        {"", true, 255},
        {" visible=\"0\"", false, 255},
        {" visible=\"false\"", true, 255},  // only the text 0 hides a layer
        {" opacity=\"0.5\"", true, 127},
        {" opacity=\"0\"", true, 0},
        {" opacity=\"1.5\"", true, 382 & 0xFF},
    };
    for (const Case& c : cases) {
        CCTMXMapInfo* info = read(mapText(tilesetElement() + layerElement("l", 4, 2, kGids, c.attributes)));
        ASSERT_NE(info, nullptr) << c.attributes;
        EXPECT_EQ(layerAt(info, 0)->m_bVisible, c.visible) << c.attributes;
        EXPECT_EQ(layerAt(info, 0)->m_cOpacity, c.opacity) << c.attributes;
    }

    // The XML library refuses a repeated attribute in a file; handed one, the reader keeps the first.
    CCTMXMapInfo* info = read(mapText(tilesetElement() + layerElement("l", 4, 2, kGids)));
    ASSERT_NE(info, nullptr);
    // Calling startElement directly lets the duplicated name and visible attributes reach the
    // reader.
    const char* atts[] = {"name", "first",   "width", "1",    "height", "1",    "visible",
                          "1",    "visible", "0",     "name", "second", nullptr};
    info->startElement(nullptr, "layer", atts);
    // The new layer is appended after the one already read, so it sits at index 1.
    EXPECT_EQ(layerAt(info, 1)->m_sName, "first");
    EXPECT_TRUE(layerAt(info, 1)->m_bVisible);
}

TEST_F(TmxReaderTest, RawZlibAndGzipDataDecodeToTheSameGids) {
    // An empty compression name stands for plain base64 data, which must decode to the same GIDs
    // as both compressed forms.
    for (const char* compression : {"", "zlib", "gzip"}) {
        CCTMXMapInfo* info =
            read(mapText(tilesetElement() + layerElement("l", 4, 2, kGids, "", compression)));
        ASSERT_NE(info, nullptr) << compression;
        EXPECT_EQ(tilesOf(layerAt(info, 0)), kGids) << compression;
    }
}

TEST_F(TmxReaderTest, EachDataElementIsDecodedByItsOwnEncoding) {
    const std::vector<uint32_t> second = {6, 5, 4, 3, 2, 1, 0, 0};
    const std::string body =
        tilesetElement() + layerElement("gz", 4, 2, kGids, "", "gzip") +
        " <layer name=\"csv\" width=\"4\" height=\"2\"><data encoding=\"csv\">1,2,3,4,5,6,0,0"
        "</data></layer>\n" +
        layerElement("raw", 4, 2, second, "", "");
    std::string log;
    CCTMXMapInfo* info = nullptr;
    log = capturedLog([&] { info = read(mapText(body)); });
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers()->count(), 3u);
    EXPECT_EQ(tilesOf(layerAt(info, 0)), kGids);
    // Unread encodings leave the layer without tiles and their text out of the next layer.
    EXPECT_EQ(layerAt(info, 1)->m_pTiles, nullptr);
    EXPECT_NE(log.find("csv"), std::string::npos) << log;
    // Raw data after a gzip layer is not inflated.
    EXPECT_EQ(tilesOf(layerAt(info, 2)), second);
    // The map's layer attributes end as those of the last data element: base64 without a
    // compression bit. The first layer's gzip setting does not carry over.
    EXPECT_EQ(info->getLayerAttribs(), kCCTMXLayerAttribNone | kCCTMXLayerAttribBase64);
}

TEST_F(TmxReaderTest, TilePropertiesFollowTheLastTileUntilAnotherElementStarts) {
    // With firstgid 10, the tile without an id counts as id 0 and gets key 10, and tile id 2 gets
    // key 12. "late" comes after its tile's closing tag and "orphan" after the tileset closes, yet
    // both land on tile 12.
    const std::string body =
        " <tileset firstgid=\"10\" name=\"t\" tilewidth=\"32\" tileheight=\"32\">\n"
        "  <image source=\"tiles.png\"/>\n"
        "  <tile><properties><property name=\"a\" value=\"1\"/></properties></tile>\n"
        "  <tile id=\"2\"></tile><property name=\"late\" value=\"yes\"/>\n"
        " </tileset>\n"
        " <property name=\"orphan\" value=\"x\"/>\n";
    CCTMXMapInfo* info = read(mapText(body));
    ASSERT_NE(info, nullptr);
    auto* first = dynamic_cast<CCDictionary*>(info->getTileProperties()->objectForKey(10));
    auto* third = dynamic_cast<CCDictionary*>(info->getTileProperties()->objectForKey(12));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(text(first, "a"), "1");
    EXPECT_EQ(text(third, "late"), "yes");
    EXPECT_EQ(text(third, "orphan"), "x");
}

TEST_F(TmxReaderTest, ExternalTilesetTakesTheMapsFirstGidAndItsFolder) {
    std::string log;
    CCTMXMapInfo* info = nullptr;
    log = capturedLog([&] {
        info = CCTMXMapInfo::createWithTMXFile((std::string(tilemapFixtures()) + "/external.tmx").c_str());
    });
    ASSERT_NE(info, nullptr);
    // nested.tsx names itself: read once, its self-reference ignored.
    ASSERT_EQ(info->getTilesets()->count(), 1u) << log;
    EXPECT_NE(log.find("names another tileset file"), std::string::npos) << log;
    CCTMXTilesetInfo* tileset = tilesetAt(info, 0);
    EXPECT_EQ(tileset->m_sName, "ext");
    // The first GID, 5, comes from the map's tileset element, and tile property keys start from
    // it: key 6 is the external set's tile with id 1.
    EXPECT_EQ(tileset->m_uFirstGid, 5u);
    EXPECT_EQ(tileset->m_sSourceImage, std::string(tilemapFixtures()) + "/tiles.png");
    auto* props = dynamic_cast<CCDictionary*>(info->getTileProperties()->objectForKey(6));
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(text(props, "kind"), "grass");
    EXPECT_EQ(tilesOf(layerAt(info, 0)), (std::vector<uint32_t>{5, 6, 0, 8}));
}

TEST_F(TmxReaderTest, RectForGidCountsTilesInRowsFromTheTopLeft) {
    // With margin 1 and spacing 2, n columns need 1 + 32n + 2(n - 1) + 1 px. Three columns need
    // 102 of the 134 px and four would need 136. Two rows need 68 of the 100 px height and three
    // would need 102.
    CCTMXTilesetInfo tileset;
    tileset.m_uFirstGid = 1;
    tileset.m_tTileSize = CCSize(32, 32);
    tileset.m_uSpacing = 2;
    tileset.m_uMargin = 1;
    tileset.m_tImageSize = CCSize(134, 100);  // 3 columns, 2 rows

    // GIDs count left to right from the top-left. GID 5 is index 4, at row 1 column 1, so it sits
    // at 1 + 34 = 35 on both axes. GID 7 would start a third row at y 1 + 2 * 34 = 69, so it is
    // not held. GID 0 belongs to no tileset.
    struct Case {
        unsigned int gid;
        CCRect rect;
        bool held;
    } cases[] = {
        {1, CCRect(1, 1, 32, 32), true},
        {3, CCRect(69, 1, 32, 32), true},
        {5, CCRect(35, 35, 32, 32), true},
        {6 | 0x80000000u, CCRect(69, 35, 32, 32), true},  // flags do not move the rectangle
        {7, CCRect(1, 69, 32, 32), false},                // a third row the image lacks
        {0, CCRect(), false},
    };
    for (const Case& c : cases) {
        // rectForGID is not asked for GID 0; only containsGID is checked for it.
        if (c.gid != 0) {
            EXPECT_TRUE(tileset.rectForGID(c.gid).equals(c.rect)) << c.gid;
        }
        EXPECT_EQ(tileset.containsGID(c.gid), c.held) << c.gid;
    }

    // An image narrower than one tile holds none, and no rectangle is divided out of it.
    tileset.m_tImageSize = CCSize(20, 100);
    EXPECT_TRUE(tileset.rectForGID(2).equals(CCRect()));
    EXPECT_FALSE(tileset.containsGID(1));
    // With a zero tile size and zero spacing, containsGID still returns false.
    tileset.m_tTileSize = CCSize(0, 0);
    tileset.m_uSpacing = 0;
    EXPECT_FALSE(tileset.containsGID(1));
}

// Tile data that cannot be decoded costs that layer its tiles, with one line naming the map and the
// layer; the layers around it and the rest of the map are read.
TEST_F(TmxReaderTest, DamagedLayerDataLeavesThatLayerWithoutTiles) {
    // Builds a 4 x 2 layer named "broken" from base64 data with the given extra attributes and
    // payload. A layer of that size needs 8 GIDs, which is 32 bytes.
    const auto broken = [](const std::string& dataAttributes, const std::string& payload) {
        return " <layer name=\"broken\" width=\"4\" height=\"2\"><data encoding=\"base64\"" + dataAttributes +
               ">" + payload + "</data></layer>\n";
    };
    const std::string zlib = " compression=\"zlib\"";
    // Three GIDs give 12 of the 32 bytes, and nine give 36. A gzip stream under zlib compression
    // still inflates, but to only 8 bytes. A megabyte of inflated data is more than the layer
    // takes and is reported as not inflating. "!!!!" and an empty element count as not base64.
    struct Case {
        const char* name;
        std::string layer;
        const char* reason;
    } cases[] = {
        {"short data", broken("", base64(gidBytes({1, 2, 3}))), "12 bytes of tile data"},
        {"long data", broken("", base64(gidBytes(std::vector<uint32_t>(9, 1)))), "36 bytes of tile data"},
        {"empty data",
         " <layer name=\"broken\" width=\"4\" height=\"2\"><data encoding=\"base64\"/></layer>\n",
         "not base64"},
        {"not base64", broken("", "!!!!"), "not base64"},
        {"not zlib", broken(zlib, base64(gidBytes(kGids))), "does not inflate"},
        {"inflates short", broken(zlib, base64(compressed(gidBytes({1, 2}), "gzip"))),
         "8 bytes of tile data"},
        {"inflate bomb", broken(zlib, base64(compressed(std::string(1 << 20, '\1'), "zlib"))),
         "does not inflate"},
        {"unknown compression", broken(" compression=\"bz2\"", base64(gidBytes(kGids))),
         "unknown compression \"bz2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The broken layer sits between a plain base64 layer and a gzip one, followed by an object
        // group. This shows that reading carries on past the damage.
        const std::string body =
            tilesetElement() + layerElement("before", 4, 2, kGids) + c.layer +
            layerElement("after", 4, 2, kGids, "", "gzip") +
            " <objectgroup name=\"g\"><object name=\"o\" x=\"1\" y=\"2\"/></objectgroup>\n";
        CCTMXMapInfo* info = nullptr;
        const std::string log = capturedLog([&] { info = read(mapText(body)); });
        ASSERT_NE(info, nullptr) << log;
        ASSERT_EQ(info->getLayers()->count(), 3u);
        EXPECT_EQ(tilesOf(layerAt(info, 0)), kGids);
        EXPECT_EQ(layerAt(info, 1)->m_sName, "broken");
        EXPECT_EQ(layerAt(info, 1)->m_pTiles, nullptr);
        EXPECT_EQ(tilesOf(layerAt(info, 2)), kGids);
        EXPECT_EQ(info->getTilesets()->count(), 1u);
        ASSERT_EQ(info->getObjectGroups()->count(), 1u);
        EXPECT_EQ(text(objectAt(groupAt(info, 0), 0), "name"), "o");

        // One line, naming the map and the layer.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(std::string("tmx ") + tilemapFixtures() + ": layer \"broken\""), std::string::npos)
            << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("no tiles"), std::string::npos) << log;
    }
}

// Files the reader refuses: each ends in null and one line naming the map and the reason.
TEST_F(TmxReaderTest, MalformedMapsAreRefusedWithAReason) {
    const std::string good = layerElement("l", 4, 2, kGids);
    const std::string full = mapText(tilesetElement() + good);

    // Each case breaks one rule. Text that is not XML, XML cut in half, another root element, and
    // a map the XML library rejects all give no map element. A negative map size or a NaN tile
    // size is not usable. A layer of width 0, of width 2.5, or of 1025 x 1024 cells is refused by
    // its size. An image or tileset path that climbs out with ../ or is absolute lies outside the
    // resource folders.
    struct Case {
        std::string name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not xml", "this is not a map", "no map element"},
        {"truncated", full.substr(0, full.size() / 2), "no map element"},
        {"other root", "<tileset name=\"x\"/>", "no map element"},
        {"repeated attribute", "<map width=\"1\" width=\"2\"/>", "no map element"},
        {"negative map size", mapText(good, -4, 2), "is not usable"},
        {"nan tile size",
         "<map width=\"4\" height=\"2\" tilewidth=\"nan\" tileheight=\"32\">" + good + "</map>",
         "is not usable"},
        {"zero layer width", mapText(layerElement("l", 0, 2, {})), "has a size of"},
        {"fractional layer", mapText(" <layer name=\"l\" width=\"2.5\" height=\"2\"/>\n"), "has a size of"},
        {"huge layer", mapText(" <layer name=\"l\" width=\"1025\" height=\"1024\"/>\n"), "has a size of"},
        {"two data elements",
         mapText(" <layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"base64\">AQAAAA==</data>"
                 "<data encoding=\"base64\">AQAAAA==</data></layer>\n"),
         "more than one data"},
        // After a first data element that gives no tiles, a second one is refused all the same.
        {"two data elements, the first csv",
         mapText(" <layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data>"
                 "<data encoding=\"base64\">AQAAAA==</data></layer>\n"),
         "more than one data"},
        {"two data elements, the first of an unknown compression",
         mapText(" <layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"lz\">"
                 "AQAAAA==</data><data encoding=\"base64\">AQAAAA==</data></layer>\n"),
         "more than one data"},
        {"two data elements, the first empty",
         mapText(" <layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"base64\"/>"
                 "<data encoding=\"base64\">AQAAAA==</data></layer>\n"),
         "more than one data"},
        {"two data elements, the first too short",
         mapText(" <layer name=\"l\" width=\"2\" height=\"1\"><data encoding=\"base64\">AQAAAA==</data>"
                 "<data encoding=\"base64\">AQAAAAEAAAA=</data></layer>\n"),
         "more than one data"},
        {"two data elements, the first not inflating",
         mapText(" <layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"zlib\">"
                 "AQAAAA==</data><data encoding=\"base64\">AQAAAA==</data></layer>\n"),
         "more than one data"},
        {"data outside a layer", mapText(" <data encoding=\"base64\">AQAAAA==</data>\n"), "outside a layer"},
        {"tile before a tileset", mapText(" <tile id=\"1\"/>\n"), "before any tileset"},
        {"object outside a group", mapText(" <object x=\"1\" y=\"1\"/>\n"), "outside an object group"},
        {"polygon outside an object",
         mapText(" <objectgroup name=\"g\"><polygon points=\"0,0\"/></objectgroup>\n"), "outside an object"},
        {"image leaving the folder",
         mapText(" <tileset firstgid=\"1\" tilewidth=\"32\" tileheight=\"32\"><image source=\"../../x.png\"/>"
                 "</tileset>\n"),
         "outside the resource folders"},
        {"absolute image", mapText(" <tileset firstgid=\"1\"><image source=\"/etc/passwd\"/></tileset>\n"),
         "outside the resource folders"},
        {"tileset file leaving the folder", mapText(" <tileset firstgid=\"1\" source=\"../t.tsx\"/>\n"),
         "outside the resource folders"},
    };
    // Every refusal must yield null and a log line containing "cannot read tmx " followed by the
    // base folder, together with the case's reason.
    for (const Case& c : cases) {
        CCTMXMapInfo* info = nullptr;
        const std::string log = capturedLog([&] { info = read(c.text); });
        EXPECT_EQ(info, nullptr) << c.name;
        EXPECT_NE(log.find(std::string("cannot read tmx ") + tilemapFixtures()), std::string::npos)
            << c.name << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
    }

    // A missing file is refused with a line naming it, and empty text with a null folder is
    // refused as empty.
    std::string log =
        capturedLog([] { EXPECT_EQ(CCTMXMapInfo::createWithTMXFile("tmx/no-such-map.tmx"), nullptr); });
    EXPECT_NE(log.find("no-such-map.tmx"), std::string::npos) << log;
    log = capturedLog([] { EXPECT_EQ(CCTMXMapInfo::createWithXML("", nullptr), nullptr); });
    EXPECT_NE(log.find("empty"), std::string::npos) << log;
}
