// Tile layers: cell positions for the three orientations, vertex z, the atlas kept parallel to
// the cells through reads, edits and removals, mirrored tiles on screen, and the guarded edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TileMapTest.h"
#include "base/CCArray.h"
#include "renderer/CCTextureAtlas.h"
#include "sprites/CCSprite.h"
#include "tilemap/CCTMXLayer.h"
#include "tilemap/CCTMXTiledMap.h"
#include "tilemap/CCTMXTilesetInfo.h"

using namespace tarra;
using namespace tarra_test;

namespace {

// kClear is what glClear leaves behind. The other constants are the colours the drawing tests
// expect from the fixture tiles.
const Rgba kClear = {0, 0, 0, 0};
const Rgba kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255};

// The fixture folder serves as the base for relative paths in the text, such as the tileset image.
CCTMXTiledMap* mapOf(const std::string& text) {
    return CCTMXTiledMap::create(text.c_str(), tilemapFixtures());
}

// A w x h layer "l" from the fixture tile set holding gids.
CCTMXLayer* layerOf(int w, int h, const std::vector<uint32_t>& gids, int tileW = 32, int tileH = 32,
                    const std::string& orientation = "orthogonal", const std::string& layerBody = "") {
    std::string layer = layerElement("l", w, h, gids);
    // layerBody goes right after the first '>', which closes the layer's opening tag. Extra
    // children such as properties therefore end up inside the layer, ahead of its data.
    if (!layerBody.empty()) layer.insert(layer.find('>') + 1, layerBody);
    // The map is made the same size in cells as its single layer.
    CCTMXTiledMap* map = mapOf(mapText(tilesetElement() + layer, w, h, tileW, tileH, orientation));
    // A failed load is recorded here, but the helper still returns null, so callers must check the
    // result themselves.
    EXPECT_NE(map, nullptr);
    return map ? map->layerNamed("l") : nullptr;
}

std::vector<uint32_t> cells(int count, uint32_t gid) { return std::vector<uint32_t>(size_t(count), gid); }

// Bottom-left corner of each atlas quad, in atlas order.
std::vector<CCPoint> quadCorners(CCTMXLayer* layer) {
    std::vector<CCPoint> corners;
    CCTextureAtlas* atlas = layer->getTextureAtlas();
    for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i) {
        const ccVertex3F& v = atlas->getQuads()[i].bl.vertices;
        corners.emplace_back(v.x, v.y);
    }
    return corners;
}

// What the atlas must hold: one quad per non-empty cell, in cell order.
std::vector<CCPoint> expectedCorners(CCTMXLayer* layer) {
    std::vector<CCPoint> corners;
    const CCSize size = layer->getLayerSize();
    // Scans rows, then columns: the cell order the atlas is expected to follow. Cells whose GID is
    // 0 are skipped.
    for (int y = 0; y < int(size.height); ++y) {
        for (int x = 0; x < int(size.width); ++x) {
            if (layer->tileGIDAt(CCPoint(float(x), float(y))))
                corners.push_back(layer->positionAt(CCPoint(float(x), float(y))));
        }
    }
    return corners;
}

// Checks both sides of the invariant. The quads must match the non-empty cells in number, order
// and place. Every tile sprite child must point, through its atlas index, at the quad drawn at its
// own position. An ASSERT failing here leaves only this helper.
void expectAtlasMatchesCells(CCTMXLayer* layer) {
    const std::vector<CCPoint> actual = quadCorners(layer);
    const std::vector<CCPoint> expected = expectedCorners(layer);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(actual[i].equals(expected[i]))
            << "quad " << i << " at " << actual[i].x << "," << actual[i].y << " expected " << expected[i].x
            << "," << expected[i].y;
    }
    CCObject* object = nullptr;
    CCARRAY_FOREACH(layer->getChildren(), object) {
        auto* tile = static_cast<CCSprite*>(object);
        // The index is bounded first, so the lookup below cannot read past the quads.
        ASSERT_LT(tile->getAtlasIndex(), actual.size());
        EXPECT_TRUE(actual[tile->getAtlasIndex()].equals(tile->getPosition()))
            << "tile sprite " << tile->getTag();
    }
}

}  // namespace

TEST_F(TileMapTest, CellPositionsFollowTheOrientation) {
    // The expected orthogonal positions count rows up from the bottom: cell (0,0) in 5 rows of 32
    // px sits at y 4 * 32 = 128. Hexagonal columns step by three quarters of a 64 px tile (48,
    // 96), and the odd column sits half a tile lower, at 544 against 576.
    struct Case {
        const char* orientation;
        int w, h, tileW, tileH;
        CCPoint cell, position;
    } cases[] = {
        {"orthogonal", 10, 5, 32, 32, CCPoint(0, 0), CCPoint(0, 128)},
        {"orthogonal", 10, 5, 32, 32, CCPoint(3, 4), CCPoint(96, 0)},
        {"isometric", 10, 10, 64, 32, CCPoint(0, 0), CCPoint(288, 288)},
        {"hexagonal", 10, 10, 64, 64, CCPoint(1, 0), CCPoint(48, 544)},
        {"hexagonal", 10, 10, 64, 64, CCPoint(2, 0), CCPoint(96, 576)},
    };
    for (const Case& c : cases) {
        CCTMXLayer* layer = layerOf(c.w, c.h, cells(c.w * c.h, 1), c.tileW, c.tileH, c.orientation);
        ASSERT_NE(layer, nullptr) << c.orientation;
        EXPECT_TRUE(layer->positionAt(c.cell).equals(c.position))
            << c.orientation << " " << c.cell.x << "," << c.cell.y << " -> " << layer->positionAt(c.cell).x
            << "," << layer->positionAt(c.cell).y;
    }

    CCTMXLayer* layer = layerOf(10, 5, cells(50, 1));
    // 10 cells of 32 px give a width of 320, and 5 give a height of 160. All 50 cells hold GID 1,
    // so there are 50 quads.
    EXPECT_EQ(layer->getContentSize().width, 320);
    EXPECT_EQ(layer->getContentSize().height, 160);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 50u);

    // Positions are points: pixels over the content scale factor.
    ContentScale::set(2.0f);
    // With a factor of 2, cell (3,3) of a 5-row layer sits at 3 * 32 / 2 = 48 across and (5 - 3 -
    // 1) * 32 / 2 = 16 up, and the content width halves to 160.
    layer = layerOf(10, 5, cells(50, 1));
    EXPECT_TRUE(layer->positionAt(CCPoint(3, 3)).equals(CCPoint(48, 16)));
    EXPECT_EQ(layer->getContentSize().width, 160);
}

TEST_F(TileMapTest, VertexZComesFromTheLayerProperties) {
    const std::string automatic =
        "<properties><property name=\"cc_vertexz\" value=\"automatic\"/>"
        "<property name=\"cc_alpha_func\" value=\"0.5\"/></properties>";
    // With automatic vertex z, the expected orthogonal values fit -(rows - row), e.g. -(5 - 4) =
    // -1. The isometric values fit -(width + height - column - row), e.g. -(20 - 18) = -2.
    struct Case {
        const char* orientation;
        int size;
        CCPoint cell;
        float z;
    } cases[] = {
        {"orthogonal", 5, CCPoint(0, 0), -5},
        {"orthogonal", 5, CCPoint(2, 4), -1},
        {"isometric", 10, CCPoint(0, 0), -20},
        {"isometric", 10, CCPoint(9, 9), -2},
    };
    for (const Case& c : cases) {
        CCTMXLayer* layer =
            layerOf(c.size, c.size, cells(c.size * c.size, 2), 32, 32, c.orientation, automatic);
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->isUsingAutomaticVertexZ());
        EXPECT_EQ(layer->tileAt(c.cell)->getVertexZ(), c.z)
            << c.orientation << " " << c.cell.x << "," << c.cell.y;
        // The first quad belongs to cell (0,0), so its z is -5 on the orthogonal map and -20 on
        // the isometric one.
        EXPECT_EQ(layer->getTextureAtlas()->getQuads()[0].bl.vertices.z, c.orientation[0] == 'o' ? -5 : -20);
    }

    // A number as cc_vertexz turns the automatic mode off and gives every tile that z. The
    // property also stays readable as text.
    CCTMXLayer* fixed = layerOf(2, 2, cells(4, 2), 32, 32, "orthogonal",
                                "<properties><property name=\"cc_vertexz\" value=\"7\"/></properties>");
    EXPECT_FALSE(fixed->isUsingAutomaticVertexZ());
    EXPECT_EQ(fixed->tileAt(CCPoint(1, 1))->getVertexZ(), 7);
    EXPECT_STREQ(fixed->propertyNamed("cc_vertexz")->getCString(), "7");
}

TEST_F(TileMapTest, TileSpritesAreMadeOnceAndOwnTheirCellsQuad) {
    // Cells 0, 2, 3, 5 and 7 are non-empty, giving 5 quads. Cell (2,0) is the second of them,
    // hence atlas index 1.
    CCTMXLayer* layer = layerOf(4, 2, {1, 0, 2, 3, 0, 4, 0, 5});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->tileAt(CCPoint(1, 0)), nullptr);
    CCSprite* tile = layer->tileAt(CCPoint(2, 0));
    ASSERT_NE(tile, nullptr);
    // A second call returns the same sprite and adds no further child, so the layer has one child.
    EXPECT_EQ(layer->tileAt(CCPoint(2, 0)), tile);
    EXPECT_EQ(tile->getTag(), 2);
    EXPECT_EQ(tile->getAtlasIndex(), 1u);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 5u);
    expectAtlasMatchesCells(layer);
    // These are the lowest and highest GIDs among the non-empty cells, 1 and 5.
    EXPECT_EQ(layer->getMinGID(), 1u);
    EXPECT_EQ(layer->getMaxGID(), 5u);
}

TEST_F(TileMapTest, SettingTilesKeepsTheAtlasInCellOrder) {
    CCTMXLayer* layer = layerOf(4, 2, {1, 0, 2, 3, 0, 4, 0, 5});
    ASSERT_NE(layer, nullptr);
    CCSprite* later = layer->tileAt(CCPoint(1, 1));  // cell 5, atlas index 3
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(later->getAtlasIndex(), 3u);

    // Same GID and flags: nothing changes.
    layer->setTileGID(2, CCPoint(2, 0));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 5u);

    // An empty cell before the tile sprite: a quad in cell order, the sprite's index moves on.
    layer->setTileGID(6, CCPoint(1, 0));
    // Cell (1,0) is cell 1, before cell 5, so the new quad goes ahead of the sprite's quad and the
    // sprite's index moves from 3 to 4.
    EXPECT_EQ(layer->tileGIDAt(CCPoint(1, 0)), 6u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 6u);
    EXPECT_EQ(later->getAtlasIndex(), 4u);
    expectAtlasMatchesCells(layer);

    // A new GID on a cell without a sprite rewrites its quad in place; flags are kept on the cell.
    unsigned int flags = 0;
    // Cell (3,0) already held GID 3, so its quad keeps its place in the atlas.
    layer->setTileGID(4, CCPoint(3, 0), kCCTMXTileHorizontalFlag);
    EXPECT_EQ(layer->tileGIDAt(CCPoint(3, 0), &flags), 4u);
    EXPECT_EQ(flags, kCCTMXTileHorizontalFlag);
    expectAtlasMatchesCells(layer);

    // A new GID on the sprite's cell changes the sprite's image.
    layer->setTileGID(1, CCPoint(1, 1));
    EXPECT_EQ(layer->tileGIDAt(CCPoint(1, 1)), 1u);
    // GID 1's rectangle starts at (1, 1) in the fixture image, and the sprite's texture rect now
    // shows it.
    EXPECT_TRUE(later->getTextureRect().equals(CCRect(1, 1, 32, 32)));

    // GID 0 removes.
    layer->setTileGID(0, CCPoint(0, 0));
    // Emptying cell 0 removes the first quad, so the sprite's index falls back to 3.
    EXPECT_EQ(layer->tileGIDAt(CCPoint(0, 0)), 0u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 5u);
    EXPECT_EQ(later->getAtlasIndex(), 3u);
    expectAtlasMatchesCells(layer);

    // A GID the tile set does not hold is refused.
    const std::string log = capturedLog([&] { layer->setTileGID(40, CCPoint(1, 0)); });
    // The refused GID leaves the cell's earlier GID 6 in place and writes a log line naming the
    // tile.
    EXPECT_EQ(layer->tileGIDAt(CCPoint(1, 0)), 6u);
    EXPECT_NE(log.find("holds no tile 40"), std::string::npos) << log;
}

TEST_F(TileMapTest, RemovingTilesTakesTheirQuadsAndSpritesOnly) {
    CCTMXLayer* layer = layerOf(4, 2, {1, 0, 2, 3, 0, 4, 0, 5});
    ASSERT_NE(layer, nullptr);
    // Cell (2,0) has atlas index 1. Cell (3,1), the last cell, has atlas index 4.
    CCSprite* removed = layer->tileAt(CCPoint(2, 0));
    CCSprite* kept = layer->tileAt(CCPoint(3, 1));
    // The retain keeps the removed sprite alive after the layer lets go of it, so its parent can
    // still be read.
    removed->retain();

    layer->removeTileAt(CCPoint(2, 0));
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(layer->tileGIDAt(CCPoint(2, 0)), 0u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 4u);
    // One quad before the kept sprite's is gone, so its index drops from 4 to 3.
    EXPECT_EQ(kept->getAtlasIndex(), 3u);
    expectAtlasMatchesCells(layer);
    removed->release();

    // A cell without a sprite: the quad goes, the sprites after it move down.
    layer->removeTileAt(CCPoint(0, 0));
    // Cell 0's quad was the first one, so the kept sprite's index drops again, from 3 to 2.
    EXPECT_EQ(kept->getAtlasIndex(), 2u);
    expectAtlasMatchesCells(layer);
    layer->removeTileAt(CCPoint(0, 0));  // already empty
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 3u);

    // Removing the sprite as a child clears its cell too.
    layer->removeChild(kept, true);
    // Removing the sprite empties cell (3,1) and takes its quad as well, which leaves 2 quads.
    EXPECT_EQ(layer->tileGIDAt(CCPoint(3, 1)), 0u);
    expectAtlasMatchesCells(layer);

    // Sprites of other nodes and added children are refused.
    CCSprite* stranger = CCSprite::create();
    stranger->setAtlasIndex(0);
    layer->removeChild(stranger, true);
    layer->addChild(CCSprite::create());
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    expectAtlasMatchesCells(layer);
}

TEST_F(TileMapTest, CoordinatesOutsideTheLayerAndAReleasedMapReadAsEmpty) {
    CCTMXLayer* layer = layerOf(4, 2, cells(8, 1));
    ASSERT_NE(layer, nullptr);
    // Negative, past-the-edge, fractional, NaN and huge coordinates all lie outside the 4 x 2
    // layer. Reads there give 0 and null, and the edits change nothing, so all 8 quads remain.
    const CCPoint outside[] = {CCPoint(-1, 0),    CCPoint(4, 0),   CCPoint(0, 2),
                               CCPoint(0, -0.5f), CCPoint(NAN, 0), CCPoint(1e30f, 1e30f)};
    for (const CCPoint& p : outside) {
        EXPECT_EQ(layer->tileGIDAt(p), 0u);
        EXPECT_EQ(layer->tileAt(p), nullptr);
        layer->setTileGID(2, p);
        layer->removeTileAt(p);
    }
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 8u);

    // After releaseMap the cell array is gone. Reads return empty and edits are ignored, while the
    // quads already built remain.
    layer->releaseMap();
    EXPECT_EQ(layer->getTiles(), nullptr);
    EXPECT_EQ(layer->tileGIDAt(CCPoint(0, 0)), 0u);
    EXPECT_EQ(layer->tileAt(CCPoint(0, 0)), nullptr);
    layer->setTileGID(3, CCPoint(0, 0));
    layer->removeTileAt(CCPoint(1, 0));
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 8u);  // what is drawn stays
}

TEST_F(TileMapTest, CellsNamingTilesOutsideTheTilesetStayEmpty) {
    CCTMXLayer* layer = nullptr;
    // 7 is past the image's 6 tiles; 0x1FFFFFFF is the largest tile number.
    const std::string log = capturedLog([&] { layer = layerOf(4, 1, {1, 7, 0x1FFFFFFFu, 2}); });
    ASSERT_NE(layer, nullptr);
    // Cells 1 and 2 name tiles the set lacks, so they read as 0 and only cells 0 and 3 get quads.
    // One log line counts both refused cells.
    EXPECT_EQ(layer->tileGIDAt(CCPoint(1, 0)), 0u);
    EXPECT_EQ(layer->tileGIDAt(CCPoint(2, 0)), 0u);
    EXPECT_EQ(layer->getTextureAtlas()->getTotalQuads(), 2u);
    expectAtlasMatchesCells(layer);
    EXPECT_NE(log.find("2 cells name tiles"), std::string::npos) << log;
}

// GID 6 is blue with a red top-left quadrant; each flag combination puts the red quadrant in
// one corner of the 32 x 32 cell drawn at the origin.
TEST_F(TileMapTest, FlaggedTilesAreMirroredOrTurnedOnScreen) {
    enum Corner { TL, TR, BL, BR };
    struct Case {
        uint32_t flags;
        Corner red;
    } cases[] = {
        {0, TL},
        {kCCTMXTileHorizontalFlag, TR},
        {kCCTMXTileVerticalFlag, BL},
        {kCCTMXTileHorizontalFlag | kCCTMXTileVerticalFlag, BR},
        {kCCTMXTileDiagonalFlag, TL},  // a mirror along the diagonal through the top-left corner
        {kCCTMXTileDiagonalFlag | kCCTMXTileHorizontalFlag, TR},  // a quarter turn clockwise
        {kCCTMXTileDiagonalFlag | kCCTMXTileVerticalFlag, BL},
        {kCCTMXTileAllFlags, BR},
    };
    // These are the centres of the four 16 px quadrants of the cell at the origin, in GL
    // coordinates with y up. They are listed in TL, TR, BL, BR order so that Corner indexes them.
    const CCPoint centres[] = {CCPoint(8, 24), CCPoint(24, 24), CCPoint(8, 8), CCPoint(24, 8)};
    for (const Case& c : cases) {
        // The flags are ORed onto GID 6 in the cell data, the way a map file stores them.
        CCTMXLayer* layer = layerOf(1, 1, {6u | c.flags});
        ASSERT_NE(layer, nullptr);
        // Clearing before each case keeps the previous case's drawing out of the check.
        glClear(GL_COLOR_BUFFER_BIT);
        layer->visit();
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_TRUE(
                pixelNear(int(centres[corner].x), int(centres[corner].y), corner == c.red ? kRed : kBlue))
                << std::hex << "flags 0x" << c.flags << " corner " << corner;
        }
        // The pixel at (40, 8) lies right of the 32 px cell and must stay clear.
        EXPECT_TRUE(pixelNear(40, 8, kClear));
    }
}

TEST_F(TileMapTest, LayerOpacityReachesEveryTile) {
    CCTMXLayer* layer = layerOf(2, 1, {2, 3}, 32, 32, "orthogonal");
    ASSERT_NE(layer, nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    layer->visit();
    // At full opacity, GID 2 draws green and GID 3 draws blue.
    EXPECT_TRUE(pixelNear(16, 16, kGreen));
    EXPECT_TRUE(pixelNear(48, 16, kBlue));

    CCTMXTiledMap* map =
        mapOf(mapText(tilesetElement() + layerElement("l", 2, 1, {2, 3}, " opacity=\"0.5\""), 2, 1));
    ASSERT_NE(map, nullptr);
    layer = map->layerNamed("l");
    // A layer opacity of 0.5 becomes alpha 127 on the quads: 0.5 * 255 = 127.5, cut down to 127.
    EXPECT_EQ(layer->getTextureAtlas()->getQuads()[0].bl.colors.a, 127);
}
