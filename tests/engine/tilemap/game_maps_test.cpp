// The game's twenty levels load through the engine's reader: their six object groups and tile
// GIDs match what tools/levels/tmxfile.py reads (tests/fixtures/tilemap/game_maps.txt, written by
// make_fixtures.py there), and map3's first screen draws ground over the empty sky.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TileMapTest.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "tilemap/CCTMXLayer.h"
#include "tilemap/CCTMXObjectGroup.h"
#include "tilemap/CCTMXTiledMap.h"
#include "tilemap/CCTMXTilesetInfo.h"

using namespace tarra;
using namespace tarra_test;

namespace {

// One "group" line of the fixture fills this: the group's name, how many objects it holds, and its
// first object's name and rectangle. The y value is still counted down from the map's top edge, as
// the file writes it.
struct GroupExpectation {
    std::string name;
    unsigned int count;
    std::string firstName;
    int x, y, width, height;  // as written in the file
};

// A sampled cell: column x, row y counted from the top row, and the GID the layer must return
// there.
struct Cell {
    int x, y;
    unsigned int gid;
};

// nonEmpty is compared with the layer atlas's quad count, so it must equal the number of cells
// whose GID is not zero. cells holds only the sampled cells, not the whole layer.
struct LayerExpectation {
    std::string name;
    int width, height;
    unsigned int nonEmpty;
    std::vector<Cell> cells;
};

// number selects tmx/map<number>.tmx. pixelHeight is the map's height in pixels, and object y
// values are flipped against it.
struct MapExpectation {
    int number = 0;
    int pixelHeight = 0;
    std::vector<GroupExpectation> groups;
    std::vector<LayerExpectation> layers;
};

// Reads the fixture line by line and picks the record kind from the first word. A "map" line opens
// a new record, and the "group" and "layer" lines after it are added to that newest record. Lines
// of any other kind are skipped. A fixture that cannot be opened yields an empty vector, which the
// size check in the test then rejects.
std::vector<MapExpectation> readExpectations() {
    std::ifstream in(std::string(tilemapFixtures()) + "/game_maps.txt");
    std::vector<MapExpectation> maps;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "map") {
            maps.emplace_back();
            words >> maps.back().number >> maps.back().pixelHeight;
        } else if (kind == "group") {
            // Dropping the first six characters removes the word "group" and its space. The rest
            // is split on '|' rather than whitespace, so names with spaces such as "1-Fall Zones"
            // survive, and so does an empty first-object name.
            std::string rest = line.substr(6);
            std::vector<std::string> fields;
            std::istringstream parts(rest);
            for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
            // The seven fields come in order: name, count, first name, x, y, width, height.
            // std::stoul and std::stoi throw on a field that is not a number, which fails the
            // test.
            maps.back().groups.push_back({fields[0], unsigned(std::stoul(fields[1])), fields[2],
                                          std::stoi(fields[3]), std::stoi(fields[4]), std::stoi(fields[5]),
                                          std::stoi(fields[6])});
        } else if (kind == "layer") {
            LayerExpectation layer;
            // The layer name is read as one whitespace-delimited word, so a layer name cannot
            // contain spaces here.
            words >> layer.name >> layer.width >> layer.height >> layer.nonEmpty;
            for (std::string cell; words >> cell;) {
                Cell c{};
                // Each further word has the form x:y:gid, for example 3:9:17. A part that does not
                // scan stays zero from the value-initialised Cell.
                std::sscanf(cell.c_str(), "%d:%d:%u", &c.x, &c.y, &c.gid);
                layer.cells.push_back(c);
            }
            maps.back().layers.push_back(layer);
        }
    }
    return maps;
}

// Returns "<absent>" when the key is missing or holds something other than a CCString, so a
// missing key never equals an expected empty string.
std::string text(CCDictionary* dict, const char* key) {
    auto* value = dynamic_cast<CCString*>(dict->objectForKey(key));
    return value ? value->getCString() : "<absent>";
}

class GameMapsTest : public TileMapTest {
protected:
    // The levels are opened by the relative path tmx/mapN.tmx, so the resource root must be added
    // as a search path. A fatal failure in SetUp keeps the test body from running.
    void SetUp() override {
        TileMapTest::SetUp();
        const char* root = std::getenv("TARRA_RESOURCE_ROOT");
        ASSERT_NE(root, nullptr) << "TARRA_RESOURCE_ROOT is not set";
        CCFileUtils::sharedFileUtils()->addSearchPath(root);
    }
};

}  // namespace

TEST_F(GameMapsTest, EveryLevelLoadsWithItsGroupsAndTiles) {
    const std::vector<MapExpectation> maps = readExpectations();
    ASSERT_EQ(maps.size(), 20u);
    // The order the groups must have in the map's array. No group is numbered 5.
    const char* const kGroups[] = {"0-Terrains", "1-Fall Zones",     "2-Check Points",
                                   "3-Items",    "4-Static Enemies", "6-Level Done"};
    for (const MapExpectation& expected : maps) {
        const std::string file = "tmx/map" + std::to_string(expected.number) + ".tmx";
        SCOPED_TRACE(file);
        CCTMXTiledMap* map = CCTMXTiledMap::create(file.c_str());
        ASSERT_NE(map, nullptr);
        // Map height in cells times tile height gives the height in pixels; for example, 20 rows
        // of 32 px give 640. The product is a float, hence the cast on the expected value.
        EXPECT_EQ(map->getMapSize().height * map->getTileSize().height, float(expected.pixelHeight));

        // Both the loaded map and the fixture must hold six groups before the loop below reads
        // positions 0 to 5.
        ASSERT_EQ(map->getObjectGroups()->count(), 6u);
        ASSERT_EQ(expected.groups.size(), 6u);
        for (unsigned int i = 0; i < 6; ++i) {
            const GroupExpectation& g = expected.groups[i];
            EXPECT_EQ(g.name, kGroups[i]);
            CCTMXObjectGroup* group = map->objectGroupNamed(kGroups[i]);
            ASSERT_NE(group, nullptr) << kGroups[i];
            // Looking a group up by name must return the same object that sits at index i, so name
            // lookup and file order agree.
            EXPECT_EQ(group, map->getObjectGroups()->objectAtIndex(i));
            ASSERT_EQ(group->getObjects()->count(), g.count) << g.name;
            auto* first = static_cast<CCDictionary*>(group->getObjects()->objectAtIndex(0));
            EXPECT_EQ(text(first, "name"), g.firstName) << g.name;
            EXPECT_EQ(text(first, "x"), std::to_string(g.x)) << g.name;
            // The reader turns the file's downward y into an upward one: map pixel height minus
            // file y minus object height. For example, a 640 px map with an object at y 576 and
            // height 32 yields 32.
            EXPECT_EQ(text(first, "y"), std::to_string(expected.pixelHeight - g.y - g.height)) << g.name;
            EXPECT_EQ(text(first, "width"), std::to_string(g.width)) << g.name;
            EXPECT_EQ(text(first, "height"), std::to_string(g.height)) << g.name;
            // objectNamed is checked only when the first object has a name.
            if (!g.firstName.empty()) {
                EXPECT_EQ(group->objectNamed(g.firstName.c_str()), first);
            }
        }

        // Each tile layer is a child of the map, so the child count must equal the number of layer
        // lines.
        ASSERT_EQ(map->getChildrenCount(), expected.layers.size());
        for (const LayerExpectation& l : expected.layers) {
            CCTMXLayer* layer = map->layerNamed(l.name.c_str());
            ASSERT_NE(layer, nullptr) << l.name;
            EXPECT_EQ(layer->getLayerSize().width, float(l.width));
            EXPECT_EQ(layer->getTileSet()->m_sName, "terrain");
            // The layer must hold one quad per non-empty cell, the count the fixture wrote as
            // nonEmpty.
            EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), l.nonEmpty) << l.name;
            for (const Cell& c : l.cells) {
                EXPECT_EQ(layer->tileGIDAt(CCPoint(float(c.x), float(c.y))), c.gid)
                    << l.name << " " << c.x << "," << c.y;
            }
        }
    }
}

// The menu shows map3 at twice its size from the origin: its first 568 x 320 map pixels fill the
// 1136 x 640 screen. A ground cell shows its tile's texel from terrain.png (nearest filtering); a
// cell empty in every layer shows the clear colour.
TEST_F(GameMapsTest, Map3FirstScreenDrawsGroundUnderAnEmptySky) {
    CCTMXTiledMap* map = CCTMXTiledMap::create("tmx/map3.tmx");
    ASSERT_NE(map, nullptr);
    // At scale 2, each 32 px cell covers 64 x 64 screen pixels.
    map->setScale(2.0f);
    CCTMXLayer* ground = map->layerNamed("ground");
    CCTMXLayer* details = map->layerNamed("details");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(details, nullptr);

    CCImage terrain;
    // The tileset's source image is loaded from the path the reader resolved, the same file the
    // layer draws from.
    ASSERT_TRUE(terrain.initWithImageFile(ground->getTileSet()->m_sSourceImage.c_str()));
    // Reads one RGBA texel of the decoded image: four bytes each, rows counted from the image's
    // top. For example, (10, 2) in an image 256 wide starts at byte (2 * 256 + 10) * 4 = 2088.
    const auto texel = [&](int x, int y) {
        const unsigned char* p = terrain.getData() + (size_t(y) * terrain.getWidth() + size_t(x)) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };

    // 568 / 32 is 17 after integer division, so only the 17 whole columns on screen are searched.
    // 320 / 32 gives the 10 rows.
    const int columns = 568 / 32, rows = 10;
    int groundX = -1, groundY = -1, skyX = -1;
    // Searches row by row from the top for the first cell with a ground tile and no details tile,
    // so the sampled pixel shows the ground tile alone. The outer loop stops once such a cell is
    // found.
    for (int y = 0; y < rows && groundX < 0; ++y) {
        for (int x = 0; x < columns; ++x) {
            const CCPoint cell{float(x), float(y)};
            if (ground->tileGIDAt(cell) && !details->tileGIDAt(cell)) {
                groundX = x;
                groundY = y;
                break;
            }
        }
    }
    // The sky cell is sought only in the top row, where screenY(0) samples, and it must be empty
    // in both layers.
    for (int x = 0; x < columns; ++x) {
        if (!ground->tileGIDAt(CCPoint(float(x), 0)) && !details->tileGIDAt(CCPoint(float(x), 0))) {
            skyX = x;
            break;
        }
    }
    ASSERT_GE(groundX, 0);
    ASSERT_GE(skyX, 0);

    // Clearing first makes any pixel that no layer covers read as the clear colour.
    glClear(GL_COLOR_BUFFER_BIT);
    map->visit();

    // The screen pixel showing texel (8, 8) of a cell's tile, counted from the tile's top-left
    // corner: each texel covers 2 x 2 pixels, and GL counts y up from the bottom.
    const auto screenX = [](int cellX) { return cellX * 64 + 17; };
    // Row 0 is the top row, so its cell sits 9 cells up the screen. Texel row 8 from the tile's
    // top covers pixels 46 and 47 above the cell's bottom edge, giving 9 * 64 + 46 = 622 for row
    // 0. Across, screenX(2) is 2 * 64 + 17 = 145.
    const auto screenY = [](int cellY) { return (rows - 1 - cellY) * 64 + 46; };
    const unsigned int gid = ground->tileGIDAt(CCPoint(float(groundX), float(groundY)));
    // rectForGID gives the tile's rectangle in image pixels from the image's top-left. Adding 8 to
    // its origin therefore picks the texel the sampled screen pixel shows.
    const CCRect rect = ground->getTileSet()->rectForGID(gid);
    const Rgba expectedGround = texel(int(rect.origin.x) + 8, int(rect.origin.y) + 8);
    // The texel must be opaque; otherwise blending with the clear colour would change the drawn
    // pixel.
    ASSERT_EQ(expectedGround.a, 255);

    // A tolerance of 3 per channel is allowed between the texel and the drawn pixel.
    EXPECT_TRUE(pixelNear(screenX(groundX), screenY(groundY), expectedGround, 3))
        << "ground cell " << groundX << "," << groundY << " gid " << gid;
    EXPECT_TRUE(pixelNear(screenX(skyX), screenY(0), Rgba{0, 0, 0, 0}));
}
