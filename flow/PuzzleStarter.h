#pragma once
// Makes a puzzle from outside the packaged worlds current in the level loader: a day's puzzle or a
// random one from the generator. The caller then opens the game screen, which plays the loader's level.
#include <cstdint>
#include <string>

#include "core/Enums.h"

namespace PuzzleStarter {

// Today's UTC date as "YYYY-MM-DD".
std::string TodayUtc();

// The puzzle of a day ("YYYY-MM-DD"); it counts in the daily record only when day is today. False with
// a one-line reason when the date is malformed or no puzzle comes of it.
bool UseDaily(const std::string& day, std::string* error);

// A random puzzle of the world's mechanics at a difficulty. False with a reason when the world has no
// generated puzzles or the generator finds none.
bool UseRandom(ElementTypes world, Difficulty difficulty, uint32_t seed, std::string* error);

}  // namespace PuzzleStarter
