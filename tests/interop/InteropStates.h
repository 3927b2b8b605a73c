/*
 * Builds a map from state name to save record by replaying fixed list operations on empty or
 * first-run records. The prefix of a name tells which alternative the variant holds: dflt for
 * DefaultData, plyr for PlayerData and hnts for HintsData. What counts is the sequence of calls,
 * not just the final contents, since a list carries a capacity and a version beside its items.
 * Assigning a record to the map copies it, so a local record can be changed further and stored
 * again under another name.
 */
#pragma once
// The named save-file states that the interop check writes on both sides (see MarbleElements.cs, which
// builds each by the very same list operations) and that the unit tests compare with the reference files
// the platform's formatter wrote (tests/interop/reference/<name>.dat).
#include <climits>
#include <map>
#include <string>
#include <variant>

#include "savefile/DefaultData.h"
#include "savefile/FirstRunData.h"
#include "savefile/HintsData.h"
#include "savefile/PlayerData.h"

namespace InteropStates {

using State = std::variant<QEN::DefaultData, QEN::PlayerData, QEN::HintsData>;

inline std::map<std::string, State> All() {
    using namespace QEN;
    constexpr int LEVELS = 20;
    std::map<std::string, State> s;
    s["dflt_first"] = FirstRunDefaultData();
    s["dflt_new"] = DefaultData{};
    // Starts with sound and music on and the helper flags off, so the lines below turn each of the
    // five flags over.
    DefaultData changed = FirstRunDefaultData();
    changed.IS_SOUND_ON = false;
    changed.IS_MUSIC_ON = false;
    changed.IS_TUTORIAL_SHOWED = true;
    changed.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED = true;
    changed.IS_PANEL_INFO_SHOWED = true;
    changed.RATE_STATUS = RateStatus::COMPLETED;
    changed.RATE_SHOW_ELEMENT = ElementTypes::FIRE;
    s["dflt_changed"] = changed;
    DefaultData mixed = FirstRunDefaultData();
    // In hexadecimal this is 075BCD15: four different non-zero bytes, so a wrong byte order or a
    // cut-off field would show.
    mixed.VERSION = 123456789;
    mixed.IS_MUSIC_ON = false;
    mixed.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED = true;
    mixed.RATE_SHOW_ELEMENT = ElementTypes::AIR;
    s["dflt_mixed"] = mixed;
    DefaultData unnamed = FirstRunDefaultData();  // values outside the named ones
    unnamed.RATE_STATUS = static_cast<RateStatus>(2);
    unnamed.RATE_SHOW_ELEMENT = static_cast<ElementTypes>(6);
    s["dflt_unnamed"] = unnamed;

    s["plyr_first"] = FirstRunPlayerData();
    s["plyr_new"] = PlayerData{};
    PlayerData progress = FirstRunPlayerData();
    for (int i = 0; i < LEVELS; i++)
        progress.LEVEL_STATUSES_EARTH.Set(
            i, (i == 4 || i == 11) ? LevelStatus::SKIPPED : LevelStatus::COMPLETED);
    // Level 4 was SKIPPED in the loop and is now written a second time; level 11 stays the only
    // skipped one.
    progress.LEVEL_STATUSES_EARTH.Set(4, LevelStatus::COMPLETED);
    progress.ELEMENT_STATUSES.Set(0, ElementStatus::COMPLETED);
    progress.ELEMENT_STATUSES.Set(1, ElementStatus::OPEN);
    // The second identical call leaves the contents alone but is still an operation: a .NET list
    // raises its version on each indexer write.
    progress.LEVEL_STATUSES_WATER.Set(0, LevelStatus::CURRENT);
    progress.LEVEL_STATUSES_WATER.Set(0, LevelStatus::CURRENT);
    progress.LEVEL_STATUSES_WATER.Set(1, LevelStatus::SKIPPED);
    progress.LEVEL_STATUSES_WATER.Set(2, LevelStatus::CURRENT);
    s["plyr_progress"] = progress;
    PlayerData done = FirstRunPlayerData();
    for (int e = 0; e < 6; e++)
        done.ELEMENT_STATUSES.Set(e, ElementStatus::COMPLETED);
    for (int i = 0; i < LEVELS; i++) {
        done.LEVEL_STATUSES_EARTH.Set(i, LevelStatus::COMPLETED);
        done.LEVEL_STATUSES_WATER.Set(i, LevelStatus::COMPLETED);
        done.LEVEL_STATUSES_AIR.Set(i, LevelStatus::COMPLETED);
        done.LEVEL_STATUSES_FIRE.Set(i, LevelStatus::SKIPPED);
    }
    s["plyr_all_done"] = done;
    PlayerData edited = FirstRunPlayerData();
    // Appends after the first-run entries instead of replacing them, so the list grows by 20.
    for (int i = 0; i < LEVELS; i++)
        edited.LEVEL_STATUSES_FIRE.Add(LevelStatus::COMPLETED);
    // The entry just changed is removed again and a new one goes in front: old entries 0 to 4 move
    // to 1 to 5, later ones return to their places, and the count ends as it began.
    edited.LEVEL_STATUSES_AIR.Set(5, LevelStatus::SKIPPED);
    edited.LEVEL_STATUSES_AIR.RemoveAt(5);
    edited.LEVEL_STATUSES_AIR.Insert(0, LevelStatus::COMPLETED);
    // A cleared .NET list keeps its capacity, so this is not the same as a list that never held
    // anything.
    edited.LEVEL_STATUSES_WATER.Clear();
    edited.ELEMENT_STATUSES.Add(ElementStatus::COMPLETED);
    edited.ELEMENT_STATUSES.Add(ElementStatus::OPEN);
    edited.ELEMENT_STATUSES.Add(ElementStatus::LOCKED);
    s["plyr_edited"] = edited;
    PlayerData unnamedLevels = FirstRunPlayerData();
    unnamedLevels.ELEMENT_STATUSES.Set(1, static_cast<ElementStatus>(3));
    unnamedLevels.LEVEL_STATUSES_EARTH.Set(1, static_cast<LevelStatus>(4));
    unnamedLevels.LEVEL_STATUSES_EARTH.Set(2, static_cast<LevelStatus>(-1));
    // The smallest 32-bit value, in the last of the 20 level entries.
    unnamedLevels.LEVEL_STATUSES_FIRE.Set(19, static_cast<LevelStatus>(INT_MIN));
    s["plyr_unnamed"] = unnamedLevels;
    // Lists shorter than the game's, as read and as the game pads them on reading.
    PlayerData shortLists;
    // Gives COMPLETED, OPEN, OPEN, OPEN: four entries where the game has six elements.
    for (int e = 0; e < 4; e++)
        shortLists.ELEMENT_STATUSES.Add(e == 0 ? ElementStatus::COMPLETED : ElementStatus::OPEN);
    for (int i = 0; i < 10; i++) {
        shortLists.LEVEL_STATUSES_EARTH.Add(LevelStatus::COMPLETED);
        shortLists.LEVEL_STATUSES_WATER.Add(i == 0 ? LevelStatus::CURRENT : LevelStatus::LOCKED);
    }
    // One entry more than LEVELS, while the Fire list is left empty, so the record mixes short,
    // empty and overlong lists.
    for (int i = 0; i < 21; i++)
        shortLists.LEVEL_STATUSES_AIR.Add(LevelStatus::SKIPPED);
    // Must be stored before the padding below, which changes the same local record in place.
    s["plyr_short"] = shortLists;
    PadToGameLengths(shortLists);
    s["plyr_short_padded"] = shortLists;

    s["hnts_first"] = FirstRunHintsData();
    s["hnts_new"] = HintsData{};
    HintsData hints = FirstRunHintsData();
    // Reads and writes back one step at a time, so entry 5 ends two higher after two separate
    // writes, as two used hints would leave it.
    hints.USED_HINTS_AIR.Set(5, hints.USED_HINTS_AIR[5] + 1);
    hints.USED_HINTS_AIR.Set(5, hints.USED_HINTS_AIR[5] + 1);
    for (int k = 0; k < 3; k++)
        hints.USED_HINTS_EARTH.Set(3, hints.USED_HINTS_EARTH[3] + 1);
    hints.USED_HINTS_FIRE.Set(19, 7);
    hints.USED_HINTS_WATER.Set(0, 0);
    s["hnts_progress"] = hints;
    HintsData hedited = FirstRunHintsData();
    hedited.USED_HINTS_EARTH.Clear();
    for (int k = 0; k < 13; k++)
        hedited.USED_HINTS_WATER.Add(5);
    hedited.USED_HINTS_AIR.RemoveAt(0);
    // The largest and smallest 32-bit values and a negative count: the contents go beyond what
    // play could produce.
    hedited.USED_HINTS_FIRE.Set(0, INT_MAX);
    hedited.USED_HINTS_FIRE.Set(1, -5);
    hedited.USED_HINTS_FIRE.Set(2, INT_MIN);
    s["hnts_edited"] = hedited;
    HintsData hshort;
    // Stores 0 to 9, so each value equals its index and a shifted or swapped entry is visible.
    for (int i = 0; i < 10; i++)
        hshort.USED_HINTS_EARTH.Add(i);
    hshort.USED_HINTS_WATER.Add(2);
    s["hnts_short"] = hshort;
    PadToGameLengths(hshort);
    s["hnts_short_padded"] = hshort;
    return s;
}

}  // namespace InteropStates
