/*
 * Walks MIRROR_KINDS and checks that the name lookup, the decoding of stored values and the
 * arrival rule agree with each row. Afterwards it probes the edges of the table, where lookups
 * must find nothing.
 */
#include "rules/MirrorKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rules/LevelData.h"
#include "rules/PlainBoard.h"
#include "rules/RunRules.h"

namespace {
using RunRules::MirrorReaction;
using D = Directions;

// Every reader of a kind goes through the table: the level's stored values, the arrival, the tools' names.
TEST(MirrorKinds, EveryRowIsReadAsItStands) {
    std::set<std::string> names;
    for (const MirrorKind& kind : MIRROR_KINDS) {
        SCOPED_TRACE(kind.code);
        EXPECT_TRUE(names.insert(std::string(kind.name)).second) << "name " << kind.name << " twice";
        // Compares addresses: the lookup must return the table's own row, not an equal one.
        EXPECT_EQ(FindMirrorKindNamed(kind.name), &kind);
        EXPECT_GT(kind.levelGenWeight, 0);
        for (int pos = 0; pos < 10; ++pos) {
            // The last digit is the position: code 13 with position 4 is stored as 134.
            const StoredCell cell = ReadStoredCell(kind.code * 10 + pos);
            EXPECT_EQ(cell.piece, CellPiece::MIRROR);
            EXPECT_EQ(cell.code, kind.code);
            EXPECT_EQ(cell.pos, pos);
        }
        PlainBoard board;
        board.SetAreaValue(kind.code, 4, 4);
        // With position 1 a marble heading RIGHT is reflected UP, so a kind that turns differs
        // visibly from one that lets it pass.
        board.SetAreaPos(1, 4, 4);
        const RunRules::Arrival arrival = RunRules::EvaluateArrival(board, {4, 4}, D::RIGHT);
        EXPECT_EQ(arrival.action, RunRules::ArrivalAction::CONTINUE);
        EXPECT_EQ(arrival.reaction, kind.reaction);
        EXPECT_EQ(arrival.heading, kind.turns ? D::UP : D::RIGHT);
        EXPECT_EQ(arrival.mirrorSound, kind.turns);
    }
    EXPECT_EQ(ReadStoredCell(MIRROR_STORED_END).piece, CellPiece::NOTHING);
    EXPECT_EQ(FindMirrorKind(ItemConstants::MIRROR_STATIC - 1), nullptr);
    // Codes run without gaps from MIRROR_STATIC, so this is the first one past the table.
    EXPECT_EQ(FindMirrorKind(ItemConstants::MIRROR_STATIC + MIRROR_KIND_COUNT), nullptr);
    EXPECT_EQ(FindMirrorKindNamed("wall"), nullptr);
}

}  // namespace
