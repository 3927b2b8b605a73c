#pragma once
// The records the storage component writes when a save file is missing or on a reset. Built by the
// same Add and indexer calls the game has always used, so capacities and modification counters match
// earlier files: element list capacity 8 (6 in use), level and hint lists capacity 32 (20 in use).
#include "savefile/DefaultData.h"
#include "savefile/HintsData.h"
#include "savefile/PlayerData.h"

namespace QEN {

DefaultData FirstRunDefaultData();  // VERSION 0, sound and music on, flags off, LATER, EARTH
PlayerData FirstRunPlayerData();    // EARTH OPEN, others LOCKED; Earth level 0 CURRENT, all others LOCKED
HintsData FirstRunHintsData();      // 20 zeros per main element

// A record as read from a file, with every list shorter than the game's counts (6 elements, 20 levels of
// each main element) grown by Add of the first-run default (LOCKED, 0), so that every element and level
// can be recorded. Longer lists are kept as they are.
void PadToGameLengths(DefaultData& data);  // nothing to pad
void PadToGameLengths(PlayerData& data);
void PadToGameLengths(HintsData& data);

}  // namespace QEN
