#pragma once
// Share codes: a level (its board, its marbles' colours, world, difficulty, index) as a short text a
// person can read aloud and type. The code holds the board itself, not a seed, so it stays valid when
// the generator changes. Form: a version character, the payload in Crockford's base 32 (digits and
// capitals without I, L, O, U) and a Luhn mod 32 check character. The payload is one mixed-radix
// number of the board's pieces, sets of places written by their rank among the sets of their size.
#include <optional>
#include <string>
#include <string_view>

#include "rules/LevelData.h"

namespace PuzzleCode {

// The version this build writes: the board without its marbles' places, which the reader finds with
// the game's solver. A playable board the solver finds no placement for keeps VERSION_PLACED, the
// board with its marbles standing where the stored solution has them; both are read.
inline constexpr char VERSION = '2';
inline constexpr char VERSION_PLACED = '1';

struct DecodeResult {
    std::optional<LevelData> level;
    std::string error;  // one line for the player when there is no level
    explicit operator bool() const { return level.has_value(); }
};

// The code of a playable level; empty when ValidateLevel refuses it (or a level outside the four worlds
// has an index). Mirror orientations other than 0 are written as 1 and values that build nothing are
// left out, as the board plays them the same. Runs the solver on the board.
std::string Encode(const LevelData& level);

// The code's alphabet, in digit order.
inline constexpr std::string_view ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The code character a typed one stands for (case does not matter, I and L read as 1 and O as 0), or
// '\0' when it stands for none.
char CodeCharacter(char typed);

// Reads a code: case does not matter, '-' and spaces are skipped, I and L read as 1 and O as 0. Every
// fault (a foreign character, a wrong check character, an unknown version, a payload that is no board,
// a board the level format refuses, a board the solver finds no placement for within its limit) gives
// no level and a one-line reason. A version 2 code's marbles stand where the solver's first solution
// puts them, the same on every platform.
DecodeResult Decode(std::string_view code);

}  // namespace PuzzleCode
