// Tiled maps: one tile layer per visible layer with tiles, content size, the tile set a layer
// draws from, lookups by name, and layers that cannot be drawn left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TileMapTest.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "tilemap/CCTMXLayer.h"
#include "tilemap/CCTMXLayerInfo.h"
#include "tilemap/CCTMXMapInfo.h"
#include "tilemap/CCTMXObjectGroup.h"
#include "tilemap/CCTMXTiledMap.h"
#include "tilemap/CCTMXTilesetInfo.h"

using namespace tarra;
using namespace tarra_test;

namespace {

// Builds a map from TMX text with the shared fixture resources, passing on whatever create
// returns; each test asserts the result is non-null before it uses the map.
CCTMXTiledMap* mapOf(const std::string& text) {
    return CCTMXTiledMap::create(text.c_str(), tilemapFixtures());
}

// Returns a flat row of count copies of gid; count is meant to be width times height of the layer,
// so a 10 by 5 layer takes cells(50, gid).
std::vector<uint32_t> cells(int count, uint32_t gid) { return std::vector<uint32_t>(size_t(count), gid); }

}  // namespace

// Layer B is hidden through visible="0", so only A and C become children, and tag and z-order
// count only the layers that were made: C gets 1, not 2. Content size is map size times tile size:
// 10 columns of 32 give 320, 7 rows of 32 give 224.
TEST_F(TileMapTest, VisibleLayersBecomeChildrenInFileOrder) {
    CCTMXTiledMap* map = mapOf(mapText(tilesetElement() + layerElement("A", 10, 5, cells(50, 1)) +
                                           layerElement("B", 4, 2, cells(8, 1), " visible=\"0\"") +
                                           layerElement("C", 8, 7, cells(56, 2)),
                                       10, 7));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getChildrenCount(), 2u);
    CCTMXLayer* a = map->layerNamed("A");
    CCTMXLayer* c = map->layerNamed("C");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a->getTag(), 0);
    EXPECT_EQ(a->getZOrder(), 0);
    EXPECT_EQ(c->getTag(), 1);
    EXPECT_EQ(c->getZOrder(), 1);
    EXPECT_EQ(map->layerNamed("B"), nullptr);
    EXPECT_EQ(map->getContentSize().width, 320);
    EXPECT_EQ(map->getContentSize().height, 224);
    EXPECT_EQ(map->getMapSize().height, 7);
    EXPECT_EQ(map->getTileSize().width, 32);
    EXPECT_EQ(map->getMapOrientation(), kCCTMXOrientationOrthogonal);
}

// Two tile sets start at gids 1 and 50. Layer l holds gids 3 and 52, and 52 reaches the set
// starting at 50, so l uses "high". Layer m holds 3 and the empty gid 0, so it reaches only the
// set starting at 1 and uses "low".
TEST_F(TileMapTest, ALayerDrawsFromTheLastTilesetItReaches) {
    CCTMXTiledMap* map = mapOf(mapText(tilesetElement(1, "low") + tilesetElement(50, "high") +
                                           layerElement("l", 2, 1, {3, 52}) + layerElement("m", 2, 1, {3, 0}),
                                       2, 1));
    ASSERT_NE(map, nullptr);
    CCTMXLayer* high = map->layerNamed("l");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->getTileSet()->m_sName, "high");
    // Tile 3 belongs to the other set: one layer draws from one set, so that cell stays empty.
    EXPECT_EQ(high->tileGIDAt(CCPoint(0, 0)), 0u);
    EXPECT_EQ(high->tileGIDAt(CCPoint(1, 0)), 52u);
    EXPECT_EQ(map->layerNamed("m")->getTileSet()->m_sName, "low");
}

// Besides "kept", the body has a layer of only zeros, a layer with csv data and a layer with no
// data element; none of them becomes a child, and "kept" takes tag 0 because it is the first layer
// actually made.
TEST_F(TileMapTest, LayersWithNothingToDrawAreLeftOut) {
    const std::string body =
        tilesetElement() + layerElement("empty", 2, 1, {0, 0}) +
        " <layer name=\"csv\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,1</data></layer>\n" +
        " <layer name=\"nodata\" width=\"2\" height=\"1\"/>\n" + layerElement("kept", 2, 1, {1, 2});
    CCTMXTiledMap* map = nullptr;
    const std::string log = capturedLog([&] { map = mapOf(mapText(body, 2, 1)); });
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildrenCount(), 1u);
    ASSERT_NE(map->layerNamed("kept"), nullptr);
    EXPECT_EQ(map->layerNamed("kept")->getTag(), 0);
    EXPECT_NE(log.find("\"empty\" draws no tile"), std::string::npos) << log;
    EXPECT_NE(log.find("\"nodata\" has no tile data"), std::string::npos) << log;

    // A tile set whose image cannot be loaded, and a map without tile sets.
    const std::string missingImage =
        " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\">"
        "<image source=\"missing.png\"/></tileset>\n";
    // The tile set names an image file the fixtures cannot load; the map itself is still created
    // but holds no layers, and the log names the failure.
    std::string log2 = capturedLog([&] {
        map = mapOf(mapText(missingImage + layerElement("l", 2, 1, {1, 1}), 2, 1));
    });
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildrenCount(), 0u);
    EXPECT_NE(log2.find("cannot load tile set image"), std::string::npos) << log2;
    // With no tile set at all, the map is still created and the layer that refers to gid 1 is not
    // made.
    map = mapOf(mapText(layerElement("l", 2, 1, {1, 1}), 2, 1));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildrenCount(), 0u);
}

// A layer whose data does not decode has no tiles: it makes no node, nothing reads its cells, and
// the map around it loads, answers and draws.
TEST_F(TileMapTest, ALayerWithDamagedDataIsLeftOutAndTheRestOfTheMapWorks) {
    // The "broken" layer's base64 and zlib data does not decode. The object group after it must
    // still be parsed, which shows that parsing goes on past the failing layer.
    const std::string body =
        tilesetElement() + layerElement("ground", 2, 1, {2, 3}) +
        " <layer name=\"broken\" width=\"2\" height=\"1\"><data encoding=\"base64\" compression=\"zlib\">"
        "AQAAAAIAAAA=</data></layer>\n" +
        " <objectgroup name=\"g\"><object name=\"o\" x=\"1\" y=\"2\"/></objectgroup>\n";
    CCTMXTiledMap* map = nullptr;
    const std::string log = capturedLog([&] { map = mapOf(mapText(body, 2, 1)); });
    ASSERT_NE(map, nullptr) << log;
    EXPECT_NE(log.find("layer \"broken\""), std::string::npos) << log;
    EXPECT_EQ(map->getChildrenCount(), 1u);
    EXPECT_EQ(map->layerNamed("broken"), nullptr);
    ASSERT_NE(map->objectGroupNamed("g"), nullptr);
    // Content size still follows the map's own size, 2 columns of 32 giving 64, whatever happened
    // to the broken layer.
    EXPECT_EQ(map->getContentSize().width, 64);

    CCTMXLayer* ground = map->layerNamed("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tileGIDAt(CCPoint(1, 0)), 3u);
    // Changing a cell and reading it back shows that the surviving layer's tile storage is
    // writable and the read sees the new gid.
    ground->setTileGID(2, CCPoint(1, 0));
    EXPECT_EQ(ground->tileGIDAt(CCPoint(1, 0)), 2u);
    // Clears the colour buffer before drawing so that only this map's output is read back. Points
    // (16,16) and (48,16) are the centres of the two 32-point cells, and both must show the colour
    // of gid 2 now that both cells hold it.
    glClear(GL_COLOR_BUFFER_BIT);
    map->visit();
    EXPECT_TRUE(pixelNear(16, 16, Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(48, 16, Rgba{0, 255, 0, 255}));

    // The record of the damaged layer gives no tile layer either way it is asked for.
    CCTMXMapInfo* info = CCTMXMapInfo::createWithXML(mapText(body, 2, 1).c_str(), tilemapFixtures());
    ASSERT_NE(info, nullptr);
    auto* record = static_cast<CCTMXLayerInfo*>(info->getLayers()->objectAtIndex(1));
    ASSERT_EQ(record->m_pTiles, nullptr);
    auto* tileset = static_cast<CCTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(0));
    // Building a layer straight from the record with null tiles returns null; the log is captured
    // so its message stays out of the test output.
    capturedLog([&] { EXPECT_EQ(CCTMXLayer::create(tileset, record, info), nullptr); });
}

// Checks the lookups of map properties, group properties, group objects and per-tile properties,
// including the cases where nothing is found.
TEST_F(TileMapTest, GroupsPropertiesAndTilePropertiesAreFoundByName) {
    const std::string body =
        " <properties><property name=\"music\" value=\"song.mp3\"/></properties>\n" +
        std::string(
            " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" "
            "spacing=\"2\" margin=\"1\"><image source=\"tiles.png\"/>"
            "<tile id=\"3\"><properties><property name=\"solid\" value=\"1\"/>"
            "</properties></tile></tileset>\n") +
        layerElement("l", 2, 1, {1, 4}) +
        " <objectgroup name=\"g\"><properties><property name=\"p\" value=\"q\"/></properties>"
        "<object name=\"first\" x=\"1\" y=\"2\"/></objectgroup>\n"
        " <objectgroup name=\"g\"><object name=\"second\"/></objectgroup>\n";
    CCTMXTiledMap* map = mapOf(mapText(body, 2, 1));
    ASSERT_NE(map, nullptr);
    // Both groups are kept although they share the name "g"; the lookup by name finds the first,
    // which holds "first" but not "second".
    EXPECT_EQ(map->getObjectGroups()->count(), 2u);
    CCTMXObjectGroup* group = map->objectGroupNamed("g");
    ASSERT_NE(group, nullptr);
    EXPECT_NE(group->objectNamed("first"), nullptr);
    EXPECT_EQ(group->objectNamed("second"), nullptr);
    EXPECT_STREQ(group->propertyNamed("p")->getCString(), "q");
    EXPECT_EQ(group->propertyNamed("none"), nullptr);
    EXPECT_EQ(map->objectGroupNamed("none"), nullptr);
    EXPECT_STREQ(map->propertyNamed("music")->getCString(), "song.mp3");
    EXPECT_EQ(map->propertyNamed("none"), nullptr);
    // The tile with id 3 in the set whose first gid is 1 has gid 1 + 3 = 4. Gid 1 has no tile
    // properties, so its lookup gives null.
    ASSERT_NE(map->propertiesForGID(4), nullptr);
    EXPECT_STREQ(static_cast<CCString*>(map->propertiesForGID(4)->objectForKey("solid"))->getCString(), "1");
    EXPECT_EQ(map->propertiesForGID(1), nullptr);
    // A null layer name gives null instead of failing.
    EXPECT_EQ(map->layerNamed(nullptr), nullptr);

    // Loading a file that does not exist returns null, and the log names the file.
    const std::string log = capturedLog([] { EXPECT_EQ(CCTMXTiledMap::create("tmx/missing.tmx"), nullptr); });
    EXPECT_NE(log.find("missing.tmx"), std::string::npos);
}
