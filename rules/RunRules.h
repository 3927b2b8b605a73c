#pragma once
// The rules of a marble's run, written once: the animated components of the game and the level tool
// both call these on their own board model. Everything is decided from the board model alone, so the
// components add nothing but timing and animation.
//
// Board model contract (RunBoard): cell codes and orientations as in the game's board model (mirror
// kinds 10..14 with POS 0 or 1, nests 1..7, wall 20, worm hole 21, marble colours 41..47 on launch
// cells). MoveAreaItem moves the code, POS and any scene object riding on a cell to another cell and
// leaves the source EMPTY, POS_DEFAULT, without object; ClearAreaItem makes a cell EMPTY, POS_DEFAULT,
// without object. GetWormHole(i).INDEX is the cell of worm hole i (0 or 1, in construction order).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Constants.h"
#include "core/Enums.h"
#include "rules/BoardIndex.h"
#include "rules/MirrorKinds.h"

template <class B>
concept RunBoard = requires(B& board, const B& view, int value, int x, int y, int index) {
    { view.GetAreaValue(x, y) } -> std::convertible_to<int>;
    { view.GetAreaPos(x, y) } -> std::convertible_to<int>;
    board.SetAreaValue(value, x, y);
    board.SetAreaPos(value, x, y);
    board.MoveAreaItem(x, y, x, y);
    board.ClearAreaItem(x, y);
    { view.GetWormHole(index).INDEX.x } -> std::convertible_to<int>;
    { view.GetWormHole(index).INDEX.y } -> std::convertible_to<int>;
};

namespace RunRules {

constexpr BoardIndex StepOf(Directions heading) {
    switch (heading) {
        case Directions::UP:
            return {0, 1};
        case Directions::RIGHT:
            return {1, 0};
        case Directions::DOWN:
            return {0, -1};
        case Directions::LEFT:
            return {-1, 0};
    }
    return {0, 0};
}

constexpr BoardIndex Next(BoardIndex cell, Directions heading) {
    const BoardIndex step = StepOf(heading);
    return {cell.x + step.x, cell.y + step.y};
}

constexpr bool IsOnBoard(BoardIndex c) {
    return c.x >= 0 && c.y >= 0 && c.x < AreaConstants::WIDTH && c.y < AreaConstants::HEIGHT;
}

// The ring is the finish line of every run; the inner field is x and y from 1 to 8.
constexpr bool IsOnRing(BoardIndex c) {
    return c.x == 0 || c.y == 0 || c.x == AreaConstants::WIDTH - 1 || c.y == AreaConstants::HEIGHT - 1;
}

constexpr bool IsCorner(BoardIndex c) {
    return (c.x == 0 || c.x == AreaConstants::WIDTH - 1) && (c.y == 0 || c.y == AreaConstants::HEIGHT - 1);
}

// The 32 cells a marble may be put on (while empty): ring cells that are not corners.
constexpr bool IsLaunchCell(BoardIndex c) {
    return IsOnBoard(c) && IsOnRing(c) && !IsCorner(c);
}

inline constexpr int LAUNCH_CELL_COUNT = 32;

// Every launch cell, column by column from the left, each column bottom to top.
constexpr std::array<BoardIndex, LAUNCH_CELL_COUNT> LaunchCells() {
    std::array<BoardIndex, LAUNCH_CELL_COUNT> cells{};
    std::size_t n = 0;
    for (int x = 0; x < AreaConstants::WIDTH; ++x)
        for (int y = 0; y < AreaConstants::HEIGHT; ++y)
            if (IsLaunchCell({x, y})) cells[n++] = {x, y};
    return cells;
}

// POS_DEFAULT is a mirror from the cell's top-left to its bottom-right corner; any other POS the other
// diagonal.
constexpr Directions Reflect(Directions arrival, int pos) {
    constexpr Directions BY_DEFAULT_POS[] = {Directions::LEFT, Directions::DOWN, Directions::RIGHT,
                                             Directions::UP};
    constexpr Directions BY_OTHER_POS[] = {Directions::RIGHT, Directions::UP, Directions::LEFT,
                                           Directions::DOWN};
    const int h = static_cast<int>(arrival);
    return pos == AreaConstants::POS_DEFAULT ? BY_DEFAULT_POS[h] : BY_OTHER_POS[h];
}

// Heading from a launch cell into the board. The row test runs last, so a corner heads along its
// column; a cell off the ring keeps `previous`.
constexpr Directions StartDirection(BoardIndex start, Directions previous = Directions::UP) {
    Directions heading = previous;
    if (start.x == 0) heading = Directions::RIGHT;
    if (start.x == AreaConstants::WIDTH - 1) heading = Directions::LEFT;
    if (start.y == 0) heading = Directions::UP;
    if (start.y == AreaConstants::HEIGHT - 1) heading = Directions::DOWN;
    return heading;
}

// The nest code a marble colour belongs in (41 -> 1 ... 47 -> 7).
constexpr int TargetNestOf(int marbleColour) {
    return marbleColour - 40;
}

enum class ArrivalAction {
    FINISH,     // a ring cell: the run ends here (see IsNestOfMarble)
    CONTINUE,   // take the next step with Arrival::heading, after applying Arrival::reaction
    WORM_HOLE,  // carried to WormHoleExit, then the next step with the unchanged heading
    STUCK,      // an inner cell the run does not handle (nest, wall, marble): stops without result
};

// An exit hole on the ring can point the next step off the board: that run fails on the exit hole.
constexpr bool LeavesBoard(BoardIndex cell, Directions heading) {
    return !IsOnBoard(Next(cell, heading));
}

// What a marble does on the cell it has just arrived on, computed from the board before any reaction.
struct Arrival {
    ArrivalAction action = ArrivalAction::CONTINUE;
    Directions heading = Directions::UP;  // heading of the next step
    MirrorReaction reaction = MirrorReaction::NONE;
    bool mirrorSound = false;  // a mirror turned the marble
    constexpr bool operator==(const Arrival&) const = default;
};

template <RunBoard B>
constexpr Arrival EvaluateArrival(const B& board, BoardIndex cell, Directions arrivalHeading) {
    using namespace ItemConstants;
    if (IsOnRing(cell)) return {ArrivalAction::FINISH, arrivalHeading, MirrorReaction::NONE, false};
    const int value = board.GetAreaValue(cell.x, cell.y);
    auto turned = [&](MirrorReaction reaction) {
        return Arrival{ArrivalAction::CONTINUE, Reflect(arrivalHeading, board.GetAreaPos(cell.x, cell.y)),
                       reaction, true};
    };
    if (value == EMPTY) return {ArrivalAction::CONTINUE, arrivalHeading, MirrorReaction::NONE, false};
    if (const MirrorKind* kind = FindMirrorKind(value)) {
        if (kind->turns) return turned(kind->reaction);
        return {ArrivalAction::CONTINUE, arrivalHeading, kind->reaction, false};
    }
    if (value == WORMHOLE) return {ArrivalAction::WORM_HOLE, arrivalHeading, MirrorReaction::NONE, false};
    return {ArrivalAction::STUCK, arrivalHeading, MirrorReaction::NONE, false};
}

// A rotate mirror flips to the other diagonal: 0 becomes 1, anything else 0.
template <RunBoard B>
constexpr void RotateMirror(B& board, BoardIndex cell) {
    const int pos = board.GetAreaPos(cell.x, cell.y);
    board.SetAreaPos(pos == AreaConstants::POS_DEFAULT ? 1 : AreaConstants::POS_DEFAULT, cell.x, cell.y);
}

template <RunBoard B>
constexpr void TerminateMirror(B& board, BoardIndex cell) {
    board.ClearAreaItem(cell.x, cell.y);
}

// A push moves the mirror one cell in the marble's arrival heading; it never leaves the inner field
// and never enters a cell that holds anything.
template <RunBoard B>
constexpr bool CanPushMirror(const B& board, Directions arrivalHeading, BoardIndex cell) {
    const BoardIndex to = Next(cell, arrivalHeading);
    if (to.x < 1 || to.y < 1 || to.x > AreaConstants::WIDTH - 2 || to.y > AreaConstants::HEIGHT - 2)
        return false;
    return board.GetAreaValue(to.x, to.y) == ItemConstants::EMPTY;
}

// Returns whether the mirror moved; a blocked push changes nothing.
template <RunBoard B>
constexpr bool PushMirror(B& board, Directions arrivalHeading, BoardIndex cell) {
    if (!CanPushMirror(board, arrivalHeading, cell)) return false;
    const BoardIndex to = Next(cell, arrivalHeading);
    board.MoveAreaItem(cell.x, cell.y, to.x, to.y);
    return true;
}

// Only the code changes: the cell keeps its POS and object and turns marbles from now on.
template <RunBoard B>
constexpr void MakeTransparentStatic(B& board, BoardIndex cell) {
    board.SetAreaValue(ItemConstants::MIRROR_STATIC, cell.x, cell.y);
}

// The board change of an arrival's reaction; h is the heading the marble arrived with.
template <RunBoard B>
constexpr void ApplyReaction(B& board, MirrorReaction reaction, Directions arrivalHeading, BoardIndex cell) {
    switch (reaction) {
        case MirrorReaction::NONE:
            break;
        case MirrorReaction::ROTATE:
            RotateMirror(board, cell);
            break;
        case MirrorReaction::TERMINATE:
            TerminateMirror(board, cell);
            break;
        case MirrorReaction::MOVE:
            PushMirror(board, arrivalHeading, cell);
            break;
        case MirrorReaction::TRANSPARENT:
            MakeTransparentStatic(board, cell);
            break;
    }
}

// The hole a marble leaves by: the second when it entered the first, else the first.
template <RunBoard B>
constexpr BoardIndex WormHoleExit(const B& board, BoardIndex entered) {
    const auto first = board.GetWormHole(0).INDEX;
    if (entered.x == first.x && entered.y == first.y) {
        const auto second = board.GetWormHole(1).INDEX;
        return {static_cast<int>(second.x), static_cast<int>(second.y)};
    }
    return {static_cast<int>(first.x), static_cast<int>(first.y)};
}

// The finish test on the ring cell a run ended on: only the nest of the marble's colour is a success;
// an empty cell, a wall, another nest or a placed marble (its own start cell too) is a failure.
template <RunBoard B>
constexpr bool IsNestOfMarble(const B& board, BoardIndex end, int targetNestIndex) {
    return board.GetAreaValue(end.x, end.y) == targetNestIndex;
}

// Why a run failed: it ended in another colour's nest, on a ring cell without a nest (empty or a wall),
// on a placed marble (its own start cell too), it came back to an arrival it had made before, or a worm
// hole let it out on the ring heading off the board.
enum class FailReason { WRONG_NEST, RING, MARBLE, LOOP, OFF_BOARD };

// The reason of a run that ended on `end` without reaching its nest (a loop is known by LoopGuard).
template <RunBoard B>
constexpr FailReason FailReasonAt(const B& board, BoardIndex end) {
    using namespace ItemConstants;
    const int value = board.GetAreaValue(end.x, end.y);
    if (value >= NEST_RED && value <= NEST_PINK) return FailReason::WRONG_NEST;
    if (value >= MARBLE_RED && value <= MARBLE_PINK) return FailReason::MARBLE;
    return FailReason::RING;
}

// Tells when a run comes back to an arrival it made before: the same cell, the same heading and the
// same board (code and POS of every cell). The run is a function of that state, so from there it would
// repeat for ever; that arrival ends it as a loop.
//
// Kept cheap, since the solver runs every marble through it. The board changes only through mirror
// reactions, on the mirror's cell and, for a push, the next one: the guard keeps a hash of the board
// (an XOR of one mixed word per cell and content, relative to the board at launch) and updates it on
// those cells alone. Boards count as equal when their 64-bit hashes are, which for the few boards of one
// run errs with odds far below one in 10^15. Between two reactions the board stands still, and on a
// standing board every arrival has at most one arrival it can follow (a reflection is undone by the same
// mirror, and the worm hole pair swaps its two cells). So if neither of two equal arrivals began its
// stretch without reactions, the arrivals before them were equal too: the first repeat is always of, or
// by, the first arrival of a stretch. An arrival inside a stretch is therefore compared only with the
// first arrivals of the stretches on the same board, and only a stretch's first arrival is looked up
// among every earlier arrival on its board. That argument holds only while every kind on the board has
// MirrorKind::singlePredecessor; a board with a kind that lacks it is guarded exhaustively: each arrival
// is looked up among all earlier arrivals on its board. Fragile and ghost mirrors never come back, so
// their reactions end all history. Reset keeps the storage, so a reused guard does not allocate.
class LoopGuard {
public:
    void Reset(bool exhaustiveCheck = false) {
        arrivals.clear();
        stretches.clear();
        watch.clear();
        hash = 0;
        touchedCount = 0;
        stretchStarts = true;
        exhaustive = exhaustiveCheck;
    }

    // Reset for a run on `board`, exhaustive when one of its pieces breaks the shortcut's premise.
    template <RunBoard B>
    void ResetFor(const B& board) {
        if constexpr (AllKindsHaveSinglePredecessor()) {
            Reset();
            return;
        }
        bool premise = true;
        for (int y = 1; y < AreaConstants::HEIGHT - 1; ++y)
            for (int x = 1; x < AreaConstants::WIDTH - 1; ++x)
                if (const MirrorKind* kind = FindMirrorKind(board.GetAreaValue(x, y)))
                    premise = premise && kind->singlePredecessor;
        Reset(!premise);
    }

    // Every arrival on an inner cell, before it is judged; true when it repeats an earlier one.
    template <RunBoard B>
    bool Repeats(const B& board, BoardIndex cell, Directions heading) {
        const auto key =
            static_cast<uint16_t>((cell.y * AreaConstants::WIDTH + cell.x) * 4 + static_cast<int>(heading));
        if (stretchStarts) return StartStretch(board, key);
        if (key == stretchFirst) return true;
        for (uint16_t w : watch)
            if (w == key) return true;
        if (exhaustive)
            for (size_t k = stretches.back().begin; k < arrivals.size(); ++k)
                if (arrivals[k] == key) return true;
        arrivals.push_back(key);
        return false;
    }

    // Just before a mirror on `cell` reacts to a marble that arrived with `arrivalHeading`.
    template <RunBoard B>
    void Reacting(const B& board, MirrorReaction reaction, BoardIndex cell, Directions arrivalHeading) {
        if (reaction == MirrorReaction::NONE) return;
        stretchStarts = true;
        if (reaction == MirrorReaction::TERMINATE || reaction == MirrorReaction::TRANSPARENT) {
            // Nothing makes a fragile or a ghost mirror, so no board before this one can recur.
            arrivals.clear();
            stretches.clear();
            hash = 0;
            touchedCount = 0;
            return;
        }
        touchedCount = 0;
        touched[static_cast<size_t>(touchedCount++)] = cell;
        if (reaction == MirrorReaction::MOVE && IsOnBoard(Next(cell, arrivalHeading)))
            touched[static_cast<size_t>(touchedCount++)] = Next(cell, arrivalHeading);
        for (int i = 0; i < touchedCount; ++i)
            hash ^= CellWord(board, touched[static_cast<size_t>(i)]);
    }

private:
    template <RunBoard B>
    bool StartStretch(const B& board, uint16_t key) {
        stretchStarts = false;
        for (int i = 0; i < touchedCount; ++i)
            hash ^= CellWord(board, touched[static_cast<size_t>(i)]);
        touchedCount = 0;
        bool repeat = false;
        watch.clear();
        for (size_t s = 0; s < stretches.size(); ++s) {
            if (stretches[s].hash != hash) continue;
            const size_t end = s + 1 < stretches.size() ? stretches[s + 1].begin : arrivals.size();
            for (size_t k = stretches[s].begin; k < end; ++k) {
                repeat = repeat || arrivals[k] == key;
                if (exhaustive) watch.push_back(arrivals[k]);
            }
            if (!exhaustive) watch.push_back(arrivals[stretches[s].begin]);
        }
        stretches.push_back({hash, arrivals.size()});
        stretchFirst = key;
        arrivals.push_back(key);
        return repeat;
    }

    struct Stretch {
        uint64_t hash;  // of the board it stands on
        size_t begin;   // its first arrival in `arrivals`
    };

    // A well-mixed word for one cell holding one code and POS (the splitmix64 finaliser).
    template <RunBoard B>
    static uint64_t CellWord(const B& board, BoardIndex c) {
        uint64_t z = (static_cast<uint64_t>(c.y * AreaConstants::WIDTH + c.x) << 40) ^
                     (static_cast<uint64_t>(static_cast<uint32_t>(board.GetAreaValue(c.x, c.y))) << 20) ^
                     static_cast<uint64_t>(static_cast<uint32_t>(board.GetAreaPos(c.x, c.y)));
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::vector<uint16_t> arrivals;  // cell * 4 + heading, in order
    std::vector<Stretch> stretches;
    uint16_t stretchFirst = 0;    // first arrival of the current stretch
    std::vector<uint16_t> watch;  // first arrivals of the earlier stretches on the same board
    uint64_t hash = 0;
    std::array<BoardIndex, 2> touched{};
    int touchedCount = 0;
    bool stretchStarts = true;
    bool exhaustive = false;
};

const char* DirectionName(Directions heading);  // "UP", "RIGHT", ...
const char* FailReasonName(FailReason reason);  // "wrongNest", "ring", "marble", "loop", "offBoard"

}  // namespace RunRules
