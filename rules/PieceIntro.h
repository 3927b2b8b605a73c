#pragma once
// The pieces a player meets on the inner field, and which level of a world introduces each: the first
// level of the world, in level order, whose board holds it. Computed from the level records, so a world
// re-authored introduces its pieces where it now first shows them.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "rules/LevelData.h"
#include "rules/MirrorKinds.h"

struct PieceKind {
    int code;               // the board model's code: a mirror kind (MirrorKinds.h) or WORMHOLE
    std::string_view name;  // the tools' name: "static", "rotate", ... "wormhole"
};

// Every mirror kind in table order, then the worm hole.
inline constexpr std::array<PieceKind, MIRROR_KIND_COUNT + 1> PIECE_KINDS = [] {
    std::array<PieceKind, MIRROR_KIND_COUNT + 1> kinds{};
    for (std::size_t k = 0; k < MIRROR_KINDS.size(); ++k)
        kinds[k] = {MIRROR_KINDS[k].code, MIRROR_KINDS[k].name};
    kinds[MIRROR_KINDS.size()] = {ItemConstants::WORMHOLE, "wormhole"};
    return kinds;
}();

// The row of a piece code; nullptr when the code is no piece.
const PieceKind* FindPieceKind(int code);
const PieceKind* FindPieceKindNamed(std::string_view name);

// Whether any cell of the level builds a piece of that code.
bool LevelHoldsPiece(const LevelData& level, int code);

// The piece codes (PIECE_KINDS order) first held, within `world` (its levels in level order, index i
// being level i), by level `levelIndex`. Empty for an index outside the world.
std::vector<int> PiecesIntroducedAt(std::span<const LevelData> world, int levelIndex);
