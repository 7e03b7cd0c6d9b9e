// The menu's layouts: a column, a row, and the two grids, in a 1136 x 640 window.
#include <gtest/gtest.h>

#include <vector>

#include "MenuTest.h"

using namespace tarra;

namespace {

class MenuLayout : public menu_test::MenuTest {
protected:
    // A menu of plain nodes of the given sizes: the layouts place every child node.
    CCMenu* menuOf(const std::vector<CCSize>& sizes) {
        CCMenu* menu = CCMenu::create();
        for (const CCSize& size : sizes) {
            CCNode* node = CCNode::create();
            node->setContentSize(size);
            menu->addChild(node);
        }
        return menu;
    }

    static std::vector<CCPoint> positions(CCMenu* menu) {
        std::vector<CCPoint> out;
        for (unsigned int i = 0; i < menu->getChildrenCount(); ++i)
            out.push_back(static_cast<CCNode*>(menu->getChildren()->objectAtIndex(i))->getPosition());
        return out;
    }

    static CCArray* counts(const std::vector<int>& values) {
        CCArray* array = CCArray::create();
        for (int v : values) array->addObject(CCInteger::create(v));
        return array;
    }
};

void expectPositions(const std::vector<CCPoint>& actual, const std::vector<CCPoint>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3);
    }
}

TEST_F(MenuLayout, ColumnAndRowAreCentredOnTheOriginWithScaledSizes) {
    CCMenu* column = menuOf({{100, 40}, {80, 60}});
    column->alignItemsVertically();
    expectPositions(positions(column), {{0, 32.5f}, {0, -22.5f}});

    column->alignItemsVerticallyWithPadding(15);
    expectPositions(positions(column), {{0, 37.5f}, {0, -27.5f}});

    // The scale enters: a 20-high item at scale Y 2 takes 40.
    CCMenu* scaled = menuOf({{10, 20}, {10, 60}});
    static_cast<CCNode*>(scaled->getChildren()->objectAtIndex(0))->setScaleY(2);
    scaled->alignItemsVertically();
    expectPositions(positions(scaled), {{0, 32.5f}, {0, -22.5f}});

    CCMenu* row = menuOf({{100, 40}, {50, 10}});
    row->alignItemsHorizontally();
    expectPositions(positions(row), {{-27.5f, 0}, {52.5f, 0}});

    static_cast<CCNode*>(row->getChildren()->objectAtIndex(1))->setScaleX(3);  // 150 wide
    row->alignItemsHorizontallyWithPadding(0);
    expectPositions(positions(row), {{-75, 0}, {50, 0}});
}

// Rows of 3 and 2 items: centres at the inner quarter and third points of the 1136-wide window;
// each item hangs half its height below its row's top line, the rows 5 apart below the tallest.
TEST_F(MenuLayout, ColumnsSpreadEachRowAcrossTheWindow) {
    CCMenu* menu = menuOf({{10, 40}, {10, 60}, {10, 30}, {10, 50}, {10, 20}});
    menu->alignItemsInColumns(3, 2, 0);
    // Total height -5 + 65 + 55 = 115; the block starts at the integer half, 57.
    const float third = 1136.0f / 3;
    expectPositions(positions(menu),
                    {{-284, 37}, {0, 27}, {284, 42}, {third - 568, -8 - 25}, {2 * third - 568, -8 - 10}});

    // The array form, and heights with fractions: maxima are truncated, the half is integral.
    CCMenu* fractional = menuOf({{10, 40.7f}, {10, 30.2f}});
    fractional->alignItemsInColumnsWithArray(counts({1, 1}));
    // Height -5 + 45 + 35 = 75, half 37; the second row's top is 37 - 45 = -8.
    expectPositions(positions(fractional), {{0, 37 - 40.7f / 2}, {0, -8 - 30.2f / 2}});
}

// Columns of 2 and 1 items: the totals count each item's height + 5 and 10 between columns; the
// placement steps an item's height + 10 down and the column width + 5 across, and halves a column
// width in whole numbers.
TEST_F(MenuLayout, RowsStackEachColumnFromItsTotalHeight) {
    CCMenu* menu = menuOf({{100, 40}, {60, 20}, {81, 30}});
    menu->alignItemsInRows(2, 1, 0);
    // Widths 100 and 81, total -10 + 110 + 91 = 191, start x = -95; column heights 65 and 30.
    expectPositions(positions(menu),
                    {{-95 + 50, 65 - 320}, {-95 + 50, 65 - 50 - 320}, {-95 + 105 + 40, 30 - 320}});
}

// Counts that do not match the items: never a read past the counts; zero counts are skipped.
TEST_F(MenuLayout, GridCountsThatDoNotAddUpAreSafe) {
    const CCPoint untouched(7, 7);
    struct Case {
        const char* name;
        std::vector<int> counts;
        bool columns;
        std::vector<CCPoint> expected;
    };
    const Case cases[] = {
        {"too few columns counts",
         {2},
         true,
         {{-568 + 1136.0f / 3, 0}, {-568 + 2 * 1136.0f / 3, 0}, untouched}},
        // A partial row keeps its declared spacing and its height.
        {"too many columns counts",
         {4},
         true,
         {{-568 + 227.2f, 0}, {-568 + 2 * 227.2f, 0}, {-568 + 3 * 227.2f, 0}}},
        {"zero count skipped",
         {1, 0, 2},
         true,
         {{0, 22}, {-568 + 1136.0f / 3, -23}, {-568 + 2 * 1136.0f / 3, -23}}},
        {"no counts", {}, true, {untouched, untouched, untouched}},
        {"too few rows counts", {1}, false, {{0, 40 - 320}, untouched, untouched}},
        {"too many rows counts", {5}, false, {{0, 130 - 320}, {0, 80 - 320}, {0, 30 - 320}}},
        {"negative count skipped", {-1, 3}, false, {{0, 130 - 320}, {0, 80 - 320}, {0, 30 - 320}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCMenu* menu = menuOf({{10, 40}, {10, 40}, {10, 40}});
        for (unsigned int i = 0; i < 3; ++i)
            static_cast<CCNode*>(menu->getChildren()->objectAtIndex(i))->setPosition(untouched);
        if (c.columns) {
            menu->alignItemsInColumnsWithArray(counts(c.counts));
        } else {
            menu->alignItemsInRowsWithArray(counts(c.counts));
        }
        std::vector<CCPoint> expected = c.expected;
        // The columns cases name only x; their y follows from one row of height 40 (y = 20 - 20).
        if (c.columns && c.counts.size() == 1) {
            for (CCPoint& p : expected)
                if (!p.equals(untouched)) p.y = 0;
        }
        expectPositions(positions(menu), expected);
    }
}

}  // namespace
