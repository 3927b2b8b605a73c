/*
 * Checks how PlainBoard turns level values into a code and a position per cell, and how its few
 * edits change them. Boards come from a LevelData or from MakeBoard's list of cells, and many
 * checks compare with a default PlainBoard, so that a stray change on another cell shows too.
 */
#include "rules/PlainBoard.h"

#include <gtest/gtest.h>

#include "TestLevels.h"

using namespace ItemConstants;

TEST(PlainBoard, BuildsWhatBoardConstructionBuilds) {
    LevelData level;
    // Row 2 is y = 9 - 2 = 7, and 131 splits into code 13 and position 1.
    level.areaValue.rows[2].row[5] = 131;  // cell (5, 7)
    level.areaValue.rows[9].row[0] = 452;  // a solution marble on (0, 0)
    level.areaValue.rows[4].row[4] = 101;
    level.areaValue.rows[4].row[6] = 100;
    level.areaValue.rows[0].row[3] = 4;
    level.areaValue.rows[1].row[1] = 20;
    const PlainBoard board(level);

    EXPECT_EQ(board.GetAreaValue(5, 7), MIRROR_MOVE);
    EXPECT_EQ(board.GetAreaPos(5, 7), 1);
    EXPECT_EQ(board.GetAreaValue(4, 5), MIRROR_STATIC);
    EXPECT_EQ(board.GetAreaPos(4, 5), 1);
    EXPECT_EQ(board.GetAreaValue(6, 5), MIRROR_STATIC);
    EXPECT_EQ(board.GetAreaPos(6, 5), 0);
    EXPECT_EQ(board.GetAreaValue(3, 9), NEST_BLUE);
    EXPECT_EQ(board.GetAreaValue(1, 8), WALL);
    EXPECT_EQ(board.GetAreaValue(0, 0), EMPTY) << "a marble cell stays empty: the marble waits in the row";
    EXPECT_EQ(board.WormHoleCount(), 0);
}

TEST(PlainBoard, CodesOutsideTheTableBuildNothing) {
    for (int value : {8, 19, 22, 99, -3}) {
        const PlainBoard board = MakeBoard({{{4, 4}, value}});
        EXPECT_EQ(board, PlainBoard()) << value;
    }
}

TEST(PlainBoard, WormHolesAreRecordedInGridOrder) {
    // Listed in reverse on purpose: (2, 6) is on the higher row and becomes hole 0.
    const PlainBoard board = MakeBoard({{{7, 3}, WORMHOLE}, {{2, 6}, WORMHOLE}});
    ASSERT_EQ(board.WormHoleCount(), 2);
    EXPECT_EQ(board.GetWormHole(0).INDEX, (BoardIndex{2, 6}));
    EXPECT_EQ(board.GetWormHole(1).INDEX, (BoardIndex{7, 3}));
    EXPECT_EQ(board.GetAreaValue(7, 3), WORMHOLE);
    // Two on one row: the left one first.
    const PlainBoard sameRow = MakeBoard({{{6, 4}, WORMHOLE}, {{3, 4}, WORMHOLE}});
    EXPECT_EQ(sameRow.GetWormHole(0).INDEX, (BoardIndex{3, 4}));
}

TEST(PlainBoard, MoveAndClearLeaveTheSourceEmptyWithDefaultPos) {
    PlainBoard board = MakeBoard({{{3, 4}, 141}});
    board.MoveAreaItem(3, 4, 3, 5);
    EXPECT_EQ(board.GetAreaValue(3, 5), MIRROR_TRANSPARENT);
    EXPECT_EQ(board.GetAreaPos(3, 5), 1);
    EXPECT_EQ(board.GetAreaValue(3, 4), EMPTY);
    // The position has to go back to 0 as well; otherwise the emptied cell would make the board
    // unequal to a default one.
    EXPECT_EQ(board.GetAreaPos(3, 4), 0);
    board.ClearAreaItem(3, 5);
    EXPECT_EQ(board, PlainBoard());
}

TEST(PlainBoard, SetAreaValueChangesOnlyTheCode) {
    PlainBoard board = MakeBoard({{{3, 5}, 111}});
    board.SetAreaValue(MIRROR_STATIC, 3, 5);
    EXPECT_EQ(board.GetAreaValue(3, 5), MIRROR_STATIC);
    // The position 1 from 111 survives the change of code, so code that replaces a piece must set
    // the position itself if it needs another.
    EXPECT_EQ(board.GetAreaPos(3, 5), 1);
}
