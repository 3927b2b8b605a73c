#pragma once
// The mirror kinds: the one table every reader of a kind goes through. A kind's code is its board-model
// code; a level stores it as code * 10 + orientation. The runtime keys each kind's component factory by
// the code (board/MirrorFactory.h) and the art its picture (content/art/BoardArt), and a table row
// without either fails the start-up and the tests. A new kind is a row here, its component file and its
// art function; its reaction is one of the board changes the run rules know (MirrorReaction).
#include <array>
#include <cstddef>
#include <string_view>

#include "core/Constants.h"

namespace RunRules {
enum class MirrorReaction { NONE, ROTATE, TERMINATE, MOVE, TRANSPARENT };
}  // namespace RunRules

struct MirrorKind {
    int code;               // board-model code, 10 and up in table order
    std::string_view name;  // the tools' name of the kind
    RunRules::MirrorReaction reaction;
    bool turns;          // the marble is reflected; otherwise it passes straight on
    int levelGenWeight;  // level-gen's weight for the kind when --kinds gives none
    // On a board that stands still, an arrival out of this kind's cell can be made from one arrival
    // only (a reflection is undone by the same mirror, a pass goes straight). The loop guard's shortcut
    // rests on it; a kind without it (a one-way pane) makes the guard compare every arrival.
    bool singlePredecessor;
};

inline constexpr std::array MIRROR_KINDS = {
    MirrorKind{ItemConstants::MIRROR_STATIC, "static", RunRules::MirrorReaction::NONE, true, 1, true},
    MirrorKind{ItemConstants::MIRROR_ROTATE, "rotate", RunRules::MirrorReaction::ROTATE, true, 1, true},
    MirrorKind{ItemConstants::MIRROR_TERMINATE, "terminate", RunRules::MirrorReaction::TERMINATE, true, 1,
               true},
    MirrorKind{ItemConstants::MIRROR_MOVE, "move", RunRules::MirrorReaction::MOVE, true, 1, true},
    MirrorKind{ItemConstants::MIRROR_TRANSPARENT, "transparent", RunRules::MirrorReaction::TRANSPARENT, false,
               1, true},
};
inline constexpr int MIRROR_KIND_COUNT = static_cast<int>(MIRROR_KINDS.size());

// The stored values that are mirrors: MIRROR_ROOT up to (not including) MIRROR_STORED_END.
inline constexpr int MIRROR_STORED_END = ItemConstants::MIRROR_ROOT + 10 * MIRROR_KIND_COUNT;

constexpr bool MirrorCodesAreDense() {
    for (int i = 0; i < MIRROR_KIND_COUNT; ++i)
        if (MIRROR_KINDS[static_cast<std::size_t>(i)].code != ItemConstants::MIRROR_STATIC + i) return false;
    return true;
}
static_assert(MirrorCodesAreDense(), "mirror codes run from MIRROR_STATIC in table order");
static_assert(MIRROR_STORED_END <= ItemConstants::WALL * 10, "mirror stored values run into other codes");

constexpr bool AllKindsHaveSinglePredecessor() {
    for (const MirrorKind& kind : MIRROR_KINDS)
        if (!kind.singlePredecessor) return false;
    return true;
}

// The row of a board-model code; nullptr when the code is no mirror.
constexpr const MirrorKind* FindMirrorKind(int code) {
    const int i = code - ItemConstants::MIRROR_STATIC;
    return i >= 0 && i < MIRROR_KIND_COUNT ? &MIRROR_KINDS[static_cast<std::size_t>(i)] : nullptr;
}

// The kind's place in MIRROR_KINDS, for arrays kept beside the table.
constexpr std::size_t MirrorKindRow(const MirrorKind& kind) {
    return static_cast<std::size_t>(kind.code - ItemConstants::MIRROR_STATIC);
}

constexpr bool IsMirrorCode(int code) {
    return FindMirrorKind(code) != nullptr;
}

// A mirror that reflects marbles (the transparent kind passes them until it turns fixed).
constexpr bool IsTurningMirrorCode(int code) {
    const MirrorKind* kind = FindMirrorKind(code);
    return kind && kind->turns;
}

// The row of a tools' name; nullptr when no kind has it.
constexpr const MirrorKind* FindMirrorKindNamed(std::string_view name) {
    for (const MirrorKind& kind : MIRROR_KINDS)
        if (kind.name == name) return &kind;
    return nullptr;
}
