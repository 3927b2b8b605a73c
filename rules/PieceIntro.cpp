/*
 * Looks up piece kinds by code or name and finds which pieces a level shows for the first time in
 * its world, by scanning the boards of that level and the ones before it.
 */
#include "rules/PieceIntro.h"

const PieceKind* FindPieceKind(int code) {
    for (const PieceKind& kind : PIECE_KINDS)
        if (kind.code == code) return &kind;
    return nullptr;
}

const PieceKind* FindPieceKindNamed(std::string_view name) {
    for (const PieceKind& kind : PIECE_KINDS)
        if (kind.name == name) return &kind;
    return nullptr;
}

bool LevelHoldsPiece(const LevelData& level, int code) {
    for (int y = 0; y < AreaConstants::HEIGHT; ++y)
        for (int x = 0; x < AreaConstants::WIDTH; ++x) {
            // The code counts only for mirrors and worm holes, so another sort of cell with an
            // equal code does not match.
            const StoredCell cell = ReadStoredCell(level.ValueAt(x, y));
            if ((cell.piece == CellPiece::MIRROR || cell.piece == CellPiece::WORM_HOLE) && cell.code == code)
                return true;
        }
    return false;
}

// Walking PIECE_KINDS outside gives table order and lists a piece once however many cells hold it.
// At index 0 there is no earlier level, so each piece on the board is new.
std::vector<int> PiecesIntroducedAt(std::span<const LevelData> world, int levelIndex) {
    std::vector<int> introduced;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(world.size())) return introduced;
    for (const PieceKind& kind : PIECE_KINDS) {
        if (!LevelHoldsPiece(world[static_cast<std::size_t>(levelIndex)], kind.code)) continue;
        bool earlier = false;
        for (int i = 0; i < levelIndex && !earlier; ++i)
            earlier = LevelHoldsPiece(world[static_cast<std::size_t>(i)], kind.code);
        if (!earlier) introduced.push_back(kind.code);
    }
    return introduced;
}
