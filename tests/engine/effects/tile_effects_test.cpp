// Tile effects: the quads each one writes at chosen progress values, and the shuffled orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "EffectsTest.h"
#include "effects/CCFadeOutBLTiles.h"
#include "effects/CCFadeOutDownTiles.h"
#include "effects/CCFadeOutTRTiles.h"
#include "effects/CCFadeOutUpTiles.h"
#include "effects/CCJumpTiles3D.h"
#include "effects/CCShakyTiles3D.h"
#include "effects/CCShatteredTiles3D.h"
#include "effects/CCShuffleTiles.h"
#include "effects/CCSplitCols.h"
#include "effects/CCSplitRows.h"
#include "effects/CCTurnOffTiles.h"
#include "effects/CCWavesTiles3D.h"

using namespace tarra;
using namespace effects_test;

namespace {

using TileEffectsTest = EffectsTest;

// A 4 x 2 grid over the window: tiles of 284 x 320.
const CCSize kGrid(4, 2);
// 1136 / 4 = 284.
constexpr float kStepX = kWinW / 4;
// 640 / 2 = 320.
constexpr float kStepY = kWinH / 2;

ccTileQuad rest(int i, int j) { return restQuad(i, j, kStepX, kStepY); }
// Value-initialised, with every corner at zero, which is how a hidden tile reads.
ccTileQuad off() { return ccTileQuad{}; }
// The rest tile shrunk about its centre by factor f (both axes, or only vertically).
ccTileQuad shrunk(int i, int j, float f, bool onlyY = false) {
    ccTileQuad q = rest(i, j);
    // a and b are the inset on each side; for example, f = 0.5 moves each side of a 284-wide tile
    // in by 71.
    const float a = onlyY ? 0 : kStepX / 2 * (1 - f), b = kStepY / 2 * (1 - f);
    // Bottom corners move up and top corners down, while left corners move right and right corners
    // left.
    q.bl.x += a, q.bl.y += b, q.br.x -= a, q.br.y += b;
    q.tl.x += a, q.tl.y -= b, q.tr.x -= a, q.tr.y -= b;
    return q;
}
ccTileQuad raised(ccTileQuad q, float z) {
    q.bl.z = q.br.z = q.tl.z = q.tr.z = z;
    return q;
}
ccTileQuad shifted(ccTileQuad q, float dx, float dy) {
    for (ccVertex3F* c : {&q.bl, &q.br, &q.tl, &q.tr}) c->x += dx, c->y += dy;
    return q;
}

TEST_F(TileEffectsTest, EffectsWriteTheExpectedQuadsAtProgress) {
    struct Case {
        const char* name;
        std::function<CCTiledGrid3DAction*()> make;
        float t;
        CCPoint tile;
        ccTileQuad expected;
    };
    const float pi = 3.1415927f;
    // Each factory makes a new action so one case cannot change another.
    const Case cases[] = {
        // Sweeps: n = (2, 1) at t = 0.5, m = (2, 1).
        {"TR start shows all", [] { return CCFadeOutTRTiles::create(1, kGrid); }, 0, CCPoint(0, 0),
         rest(0, 0)},
        {"TR origin off", [] { return CCFadeOutTRTiles::create(1, kGrid); }, 0.5f, CCPoint(0, 0), off()},
        {"TR shrinks", [] { return CCFadeOutTRTiles::create(1, kGrid); }, 0.5f, CCPoint(1, 1),
         shrunk(1, 1, std::pow(2 / 3.0f, 6))},
        {"TR far on", [] { return CCFadeOutTRTiles::create(1, kGrid); }, 0.5f, CCPoint(3, 1), rest(3, 1)},
        {"BL origin on", [] { return CCFadeOutBLTiles::create(1, kGrid); }, 0.5f, CCPoint(0, 0), rest(0, 0)},
        {"BL shrinks far", [] { return CCFadeOutBLTiles::create(1, kGrid); }, 0.5f, CCPoint(3, 1),
         shrunk(3, 1, std::pow(3 / 4.0f, 6))},
        {"Up bottom off", [] { return CCFadeOutUpTiles::create(1, kGrid); }, 0.5f, CCPoint(2, 0), off()},
        {"Up flattens", [] { return CCFadeOutUpTiles::create(1, kGrid); }, 0.75f, CCPoint(2, 1),
         shrunk(2, 1, std::pow(1 / 1.5f, 6), true)},
        {"Down keeps bottom", [] { return CCFadeOutDownTiles::create(1, kGrid); }, 1, CCPoint(3, 0),
         rest(3, 0)},
        {"Down top off", [] { return CCFadeOutDownTiles::create(1, kGrid); }, 1, CCPoint(3, 1), off()},
        {"TurnOff none at 0", [] { return CCTurnOffTiles::create(1, kGrid, 3); }, 0, CCPoint(1, 1),
         rest(1, 1)},
        {"TurnOff all at 1", [] { return CCTurnOffTiles::create(1, kGrid, 3); }, 1, CCPoint(1, 1), off()},
        // Waves replace z: sin(0.25 * pi * 2 * 2 + (bl.x + bl.y) * 0.01) * 10.
        {"Waves", [] { return CCWavesTiles3D::create(1, kGrid, 2, 10); }, 0.25f, CCPoint(1, 1),
         raised(rest(1, 1), std::sin(0.25f * pi * 2 * 2 + (kStepX + kStepY) * 0.01f) * 10)},
        // Jumps add +10 on even tiles and -10 on odd ones at a quarter of one jump.
        {"Jump even", [] { return CCJumpTiles3D::create(1, kGrid, 1, 10); }, 0.25f, CCPoint(1, 1),
         raised(rest(1, 1), 10)},
        {"Jump odd", [] { return CCJumpTiles3D::create(1, kGrid, 1, 10); }, 0.25f, CCPoint(2, 1),
         raised(rest(2, 1), -10)},
    };
    for (const Case& c : cases) {
        // A fresh node per case, so no grid is kept over from the previous case.
        CCNode* target = CCNode::create();
        CCTiledGrid3DAction* action = c.make();
        action->start(target);
        action->update(c.t);
        auto* grid = dynamic_cast<CCTiledGrid3D*>(target->getGrid());
        ASSERT_NE(grid, nullptr) << c.name;
        EXPECT_TRUE(quadNear(grid->tile(c.tile), c.expected)) << c.name;
    }
}

TEST_F(TileEffectsTest, SplitsMoveAlternateRowsAndColumnsByTheWindowInPixels) {
    CCSplitRows* rows = CCSplitRows::create(1, 2);
    rows->start(node);
    // At t = 1, even row 0 sits a whole window width to the left and odd row 1 a whole width to
    // the right.
    rows->update(1);
    CCTiledGrid3D* grid = tiledGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(0, 0)), shifted(restQuad(0, 0, kWinW, kWinH / 2), -kWinW, 0)));
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(0, 1)), shifted(restQuad(0, 1, kWinW, kWinH / 2), kWinW, 0)));

    // Started on the same node, which already holds a one-column tiled grid, so a 3 x 1 grid takes
    // its place.
    CCSplitCols* cols = CCSplitCols::create(1, 3);
    cols->start(node);
    // At half-way the columns move vertically by 320, with even columns going down and odd columns
    // up.
    cols->update(0.5f);
    grid = tiledGrid();
    const float w = kWinW / 3;
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(0, 0)), shifted(restQuad(0, 0, w, kWinH), 0, -kWinH / 2)));
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(1, 0)), shifted(restQuad(1, 0, w, kWinH), 0, kWinH / 2)));
    EXPECT_TRUE(quadNear(grid->tile(CCPoint(2, 0)), shifted(restQuad(2, 0, w, kWinH), 0, -kWinH / 2)));
}

TEST_F(TileEffectsTest, TurnOffSwitchesTheFirstTilesOfItsOrderAndBringsThemBack) {
    CCTurnOffTiles* action = CCTurnOffTiles::create(1, kGrid, 11);
    action->start(node);
    // A copy taken at start: eight entries, all distinct, so it names each tile once.
    const std::vector<unsigned int> order = action->getTilesOrder();
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(std::set<unsigned int>(order.begin(), order.end()).size(), 8u);

    action->update(0.5f);  // the first 4 of the order are off
    for (unsigned k = 0; k < 8; ++k) {
        // Entry e names tile (e / 2, e % 2), since the grid has two rows.
        const CCPoint pos(float(order[k] / 2), float(order[k] % 2));
        const ccTileQuad expected = k < 4 ? off() : rest(int(pos.x), int(pos.y));
        EXPECT_TRUE(quadNear(tiledGrid()->tile(pos), expected)) << "entry " << k;
    }
    // t = 0.125 covers one of the eight tiles, so the first entry stays off and the second is
    // shown again.
    action->update(0.125f);
    const CCPoint first(float(order[0] / 2), float(order[0] % 2));
    const CCPoint second(float(order[1] / 2), float(order[1] % 2));
    EXPECT_TRUE(quadNear(tiledGrid()->tile(first), off()));
    EXPECT_TRUE(quadNear(tiledGrid()->tile(second), rest(int(second.x), int(second.y))));

    // The two tile operations on their own, as a subclass's update would call them.
    action->showTile(first);
    action->hideTile(second);
    EXPECT_TRUE(quadNear(tiledGrid()->tile(first), rest(int(first.x), int(first.y))));
    EXPECT_TRUE(quadNear(tiledGrid()->tile(second), off()));
}

TEST_F(TileEffectsTest, SeededOrdersRepeatAndTheUnchangedSeedDoesNotReseed) {
    // Each call starts a new shuffle on the same node and returns its order.
    auto orderOf = [this](unsigned int seed) {
        CCShuffleTiles* shuffle = CCShuffleTiles::create(1, CCSize(8, 8), seed);
        shuffle->start(node);
        return shuffle->getTilesOrder();
    };
    // An equal seed gives an equal order.
    EXPECT_EQ(orderOf(42), orderOf(42));
    srand(5);
    // This seed does not reseed, so both shuffles draw on from srand(5) and get different numbers.
    const auto first = orderOf(0xFFFFFFFF);
    const auto second = orderOf(0xFFFFFFFF);
    EXPECT_NE(first, second);

    // Seed 0 on 2 x 1: entry 1 swaps with rand() % 2, entry 0 with itself.
    srand(0);
    // Repeats the one rand() draw the shuffle makes for entry 1.
    const unsigned int m = unsigned(rand()) % 2;
    CCShuffleTiles* small = CCShuffleTiles::create(1, CCSize(2, 1), 0);
    small->start(node);
    const std::vector<unsigned int> expected =
        m == 0 ? std::vector<unsigned int>{1, 0} : std::vector<unsigned int>{0, 1};
    EXPECT_EQ(small->getTilesOrder(), expected);
}

TEST_F(TileEffectsTest, ShuffleEndsWithEveryTileInThePlaceItsOrderNames) {
    CCShuffleTiles* shuffle = CCShuffleTiles::create(1, kGrid, 9);
    shuffle->start(node);
    // At t = 1, tile (i, j) shows the rest quad of the tile its order entry names.
    shuffle->update(1);
    const std::vector<unsigned int>& order = shuffle->getTilesOrder();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            const unsigned int e = order[unsigned(i * 2 + j)];
            EXPECT_TRUE(
                quadNear(tiledGrid()->tile(CCPoint(float(i), float(j))), rest(int(e / 2), int(e % 2))))
                << i << "," << j;
        }
    }
    // Going back to t = 0 restores each tile, here checked on the last one.
    shuffle->update(0);
    EXPECT_TRUE(quadNear(tiledGrid()->tile(CCPoint(3, 1)), rest(3, 1)));
}

TEST_F(TileEffectsTest, ShakesStayWithinTheRangeAndShatteringHappensOnce) {
    CCShakyTiles3D* shaky = CCShakyTiles3D::create(1, kGrid, 4, false);
    shaky->start(node);
    shaky->update(0.3f);
    const ccTileQuad q = tiledGrid()->tile(CCPoint(2, 1));
    const ccTileQuad r = rest(2, 1);
    for (auto [got, at] :
         {std::pair{q.bl, r.bl}, std::pair{q.br, r.br}, std::pair{q.tl, r.tl}, std::pair{q.tr, r.tr}}) {
        // With range 4 the test accepts offsets from -4 to 3 on x and y, and z stays 0 with the
        // last argument false.
        EXPECT_GE(got.x - at.x, -4);
        EXPECT_LE(got.x - at.x, 3);
        EXPECT_GE(got.y - at.y, -4);
        EXPECT_LE(got.y - at.y, 3);
        EXPECT_EQ(got.z, 0);
    }

    CCShatteredTiles3D* shattered = CCShatteredTiles3D::create(1, kGrid, 20, true);
    shattered->start(node);
    shattered->update(0.1f);
    const ccTileQuad once = tiledGrid()->tile(CCPoint(1, 0));
    // The later update leaves the tile as the first update shattered it.
    shattered->update(0.9f);
    EXPECT_TRUE(quadNear(tiledGrid()->tile(CCPoint(1, 0)), once));
}

TEST_F(TileEffectsTest, RangeBelowOneShakesNothingAndDrawsNoNumbers) {
    for (int range : {0, -3}) {
        CCShakyTiles3D* shaky = CCShakyTiles3D::create(1, kGrid, range, true);
        shaky->start(node);
        srand(7);
        // The first number that seed 7 gives.
        const int expectedNext = rand();
        srand(7);
        shaky->update(0.5f);
        // Getting that same number after the update shows the update drew no random numbers.
        EXPECT_EQ(rand(), expectedNext) << range;
        EXPECT_TRUE(quadNear(tiledGrid()->tile(CCPoint(1, 1)), rest(1, 1))) << range;
    }
}

}  // namespace
