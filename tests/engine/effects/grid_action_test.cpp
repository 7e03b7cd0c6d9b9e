// Grid actions: installing, replacing and reusing grids, stopping them, amplitude curves, copies
// and reverses.
#include <gtest/gtest.h>

#include "EffectsTest.h"
#include "effects/CCAccelAmplitude.h"
#include "effects/CCAccelDeccelAmplitude.h"
#include "effects/CCDeccelAmplitude.h"
#include "effects/CCGrid3D.h"
#include "effects/CCGrid3DAction.h"
#include "effects/CCJumpTiles3D.h"
#include "effects/CCReuseGrid.h"
#include "effects/CCSplitRows.h"
#include "effects/CCStopGrid.h"
#include "effects/CCWavesTiles3D.h"

using namespace tarra;
using namespace effects_test;

namespace {

using GridActionTest = EffectsTest;

// Four columns by two rows; over the window this gives tiles of 284 x 320.
const CCSize kGrid(4, 2);

TEST_F(GridActionTest, StartingInstallsAFreshActiveGridUnlessOneIsKeptForReuse) {
    CCJumpTiles3D::create(1, kGrid, 1, 10)->start(node);
    CCGridBase* first = node->getGrid();
    ASSERT_NE(tiledGrid(), nullptr);
    EXPECT_TRUE(first->isActive());
    EXPECT_TRUE(first->getGridSize().equals(kGrid));

    // No reuse count: the old grid is switched off and replaced.
    first->retain();
    // first was retained just above so it outlives its replacement and isActive can still be read;
    // it is released after the checks.
    CCJumpTiles3D* jump = CCJumpTiles3D::create(1, kGrid, 1, 10);
    jump->start(node);
    EXPECT_NE(node->getGrid(), first);
    EXPECT_FALSE(first->isActive());
    first->release();

    // A deformation kept through reuse becomes the next action's rest state.
    jump->update(0.25f);  // tile (0, 0) raised by 10
    // Per the comment above, at t = 0.25 tile (0, 0) is raised by 10, and that deformed grid is
    // the one being kept.
    CCGridBase* kept = node->getGrid();
    // Sets the active grid's reuse count to 1.
    CCReuseGrid::create(1)->start(node);
    EXPECT_EQ(kept->getReuseGrid(), 1);
    // The next start finds a kept grid of the same kind and size and takes it over instead of
    // making a new one. It counts the grid down to 0, and the raised z becomes the rest state that
    // originalTile reads.
    CCJumpTiles3D::create(1, kGrid, 1, 10)->start(node);
    EXPECT_EQ(node->getGrid(), kept);
    EXPECT_EQ(kept->getReuseGrid(), 0);
    EXPECT_FLOAT_EQ(tiledGrid()->originalTile(CCPoint(0, 0)).bl.z, 10);
}

TEST_F(GridActionTest, AKeptGridOfAnotherKindOrSizeIsReplacedNotAddressed) {
    struct Case {
        const char* name;
        CCGridBase* kept;
    };
    // The mesh grid is the wrong kind for a tiled effect, and the 2 x 1 tiled grid is the wrong
    // size for the 4 x 2 effect.
    const Case cases[] = {{"mesh grid", CCGrid3D::create(kGrid)},
                          {"smaller tiles", CCTiledGrid3D::create(CCSize(2, 1))}};
    for (const Case& c : cases) {
        ASSERT_NE(c.kept, nullptr);
        // Installed by hand as an active grid with three reuses left, as CCReuseGrid would leave
        // it.
        node->setGrid(c.kept);
        c.kept->setActive(true);
        c.kept->setReuseGrid(3);
        CCJumpTiles3D* jump = CCJumpTiles3D::create(1, kGrid, 1, 10);
        jump->start(node);
        EXPECT_NE(node->getGrid(), c.kept) << c.name;
        ASSERT_NE(tiledGrid(), nullptr) << c.name;
        EXPECT_TRUE(tiledGrid()->getGridSize().equals(kGrid)) << c.name;
        // Tile (3, 1) exists in the 4 x 2 grid but not in a 2 x 1 one, so a raised z there shows
        // the action writes to its new grid.
        jump->update(0.25f);
        EXPECT_FLOAT_EQ(tiledGrid()->tile(CCPoint(3, 1)).bl.z, 10) << c.name;
    }
}

TEST_F(GridActionTest, StopGridSwitchesOffOnlyAnActiveGrid) {
    CCStopGrid::create()->start(node);  // no grid: nothing
    EXPECT_EQ(node->getGrid(), nullptr);

    // Two rows, giving the node an active tiled grid.
    CCSplitRows::create(1, 2)->start(node);
    CCGridBase* grid = node->getGrid();
    CCStopGrid::create()->start(node);
    EXPECT_EQ(node->getGrid(), grid);
    EXPECT_FALSE(grid->isActive());
    CCReuseGrid::create(2)->start(node);  // inactive: not counted
    EXPECT_EQ(grid->getReuseGrid(), 0);
}

TEST_F(GridActionTest, BareAndMeshGridActionsGiveTheirOwnKinds) {
    CCGridAction* bare = CCGridAction::create(1, kGrid);
    // A bare grid action builds no grid of its own.
    EXPECT_EQ(bare->getGrid(), nullptr);
    bare->start(node);  // no grid to give: the node keeps none
    EXPECT_EQ(node->getGrid(), nullptr);

    CCGrid3DAction* mesh = CCGrid3DAction::create(1, kGrid);
    mesh->start(node);
    ASSERT_NE(dynamic_cast<CCGrid3D*>(node->getGrid()), nullptr);
    // With 4 x 2 cells the vertices run from (0, 0) to (4, 2), so (4, 2) is the top-right corner.
    // Its rest position stays at the window corner while the live vertex moves.
    mesh->setVertex(CCPoint(4, 2), ccVertex3F{1, 2, 3});
    EXPECT_TRUE(near(mesh->vertex(CCPoint(4, 2)), ccVertex3F{1, 2, 3}));
    EXPECT_TRUE(near(mesh->originalVertex(CCPoint(4, 2)), ccVertex3F{kWinW, kWinH, 0}));

    // Copies keep their class and settings.
    auto* copy = static_cast<CCGrid3DAction*>(mesh->copy());
    EXPECT_NE(dynamic_cast<CCGrid3D*>(copy->getGrid()), nullptr);
    EXPECT_TRUE(copy->getGridSize().equals(kGrid));
    copy->release();
}

TEST_F(GridActionTest, AmplitudeActionsDriveTheInnerAmplitudeOverTime) {
    struct Case {
        const char* name;
        // Wraps the inner action in the amplitude action under test.
        CCActionInterval* (*make)(CCAction*);
        float t;
        float rate;
    };
    // The expected rates are: accel gives 0 at the start and 1 at the end; deccel gives 1 at the
    // start and 1 - 0.75 = 0.25 at t = 0.75; accel-deccel gives 1 at the half and 0.5 at 0.75.
    const Case cases[] = {
        {"accel start", [](CCAction* a) -> CCActionInterval* { return CCAccelAmplitude::create(a, 1); }, 0,
         0},
        {"accel end", [](CCAction* a) -> CCActionInterval* { return CCAccelAmplitude::create(a, 1); }, 1, 1},
        {"deccel start", [](CCAction* a) -> CCActionInterval* { return CCDeccelAmplitude::create(a, 1); }, 0,
         1},
        {"deccel late", [](CCAction* a) -> CCActionInterval* { return CCDeccelAmplitude::create(a, 1); },
         0.75f, 0.25f},
        {"accel-deccel half",
         [](CCAction* a) -> CCActionInterval* { return CCAccelDeccelAmplitude::create(a, 1); }, 0.5f, 1},
        {"accel-deccel quarter",
         [](CCAction* a) -> CCActionInterval* { return CCAccelDeccelAmplitude::create(a, 1); }, 0.75f, 0.5f},
    };
    for (const Case& c : cases) {
        // A fresh inner action with amplitude 30 for each case, so no rate carries over.
        CCWavesTiles3D* waves = CCWavesTiles3D::create(1, kGrid, 1, 30);
        CCActionInterval* amplitude = c.make(waves);
        ASSERT_NE(amplitude, nullptr) << c.name;
        amplitude->start(node);  // installs the inner effect's grid
        ASSERT_NE(tiledGrid(), nullptr) << c.name;
        amplitude->update(c.t);
        EXPECT_NEAR(waves->getAmplitudeRate(), c.rate, 1e-6) << c.name;
        // Only a zero rate lets the z be checked without working out the wave, because the wave is
        // scaled to nothing and tile (2, 1) stays flat.
        if (c.rate == 0) {
            EXPECT_FLOAT_EQ(tiledGrid()->tile(CCPoint(2, 1)).tr.z, 0) << c.name;
        }
    }
    // A null inner action makes create give null.
    EXPECT_EQ(CCAccelAmplitude::create(nullptr, 1), nullptr);
}

TEST_F(GridActionTest, ReversePlaysTheEffectFromItsEnd) {
    CCSplitRows* split = CCSplitRows::create(1, 2);
    CCActionInterval* back = split->reverse();
    back->start(node);
    // At t = 0 the reversed action shows the split's end state: odd row 1 is moved right by the
    // full window width of 1136.
    back->update(0);
    EXPECT_TRUE(quadNear(tiledGrid()->tile(CCPoint(0, 1)), [] {
        ccTileQuad q = restQuad(0, 1, kWinW, kWinH / 2);
        for (ccVertex3F* c : {&q.bl, &q.br, &q.tl, &q.tr}) c->x += kWinW;
        return q;
    }()));
    // At t = 1 it is back at rest.
    back->update(1);
    EXPECT_TRUE(quadNear(tiledGrid()->tile(CCPoint(0, 1)), restQuad(0, 1, kWinW, kWinH / 2)));
}

}  // namespace
