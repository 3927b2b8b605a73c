#include "board/KeyboardControl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/Marble.h"
#include "board/MarbleDragDrop.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "rules/RunRules.h"

using AreaConstants::MARBLE_AREA_LENGHT;

namespace {
using CellTest = std::function<bool(BoardIndex)>;

// The launch cells in clockwise order round the board: sorted by their bearing from the centre, which
// on a square ring grows steadily along it.
const std::array<BoardIndex, RunRules::LAUNCH_CELL_COUNT>& Ring() {
    static const auto ring = [] {
        auto cells = RunRules::LaunchCells();
        const float cx = (AreaConstants::WIDTH - 1) * 0.5f, cy = (AreaConstants::HEIGHT - 1) * 0.5f;
        auto bearing = [&](BoardIndex c) { return std::atan2(c.x - cx, c.y - cy); };
        std::sort(cells.begin(), cells.end(),
                  [&](BoardIndex a, BoardIndex b) { return bearing(a) < bearing(b); });
        return cells;
    }();
    return ring;
}

int RingIndex(BoardIndex cell) {
    const auto& ring = Ring();
    return static_cast<int>(std::find(ring.begin(), ring.end(), cell) - ring.begin());
}

Directions Opposite(Directions d) {
    return static_cast<Directions>((static_cast<int>(d) + 2) % 4);
}

// The next cell passing `test` from `from` in the direction of the arrow `key`, if any. Along its side
// an arrow walks the ring (round the corners onto the next side); the arrow pointing into the board
// jumps to the nearest passing cell of the far side; the one pointing out does nothing.
std::optional<BoardIndex> Step(BoardIndex from, Directions key, const CellTest& test) {
    const auto& ring = Ring();
    const int n = static_cast<int>(ring.size());
    const int at = RingIndex(from);
    if (at == n) return std::nullopt;
    const Directions inward = RunRules::StartDirection(from);
    if (key == Opposite(inward)) return std::nullopt;
    if (key == inward) {
        std::optional<BoardIndex> best;
        int bestDistance = 0;
        for (BoardIndex c : ring) {
            if (RunRules::StartDirection(c) != Opposite(inward) || !test(c)) continue;
            const int d = std::abs(c.x - from.x) + std::abs(c.y - from.y);
            if (!best || d < bestDistance) best = c, bestDistance = d;
        }
        return best;
    }
    // Clockwise is the arrow a quarter turn anticlockwise of the inward heading (Right on the top row).
    const int dir = static_cast<int>(key) == (static_cast<int>(inward) + 3) % 4 ? 1 : -1;
    for (int k = 1; k < n; ++k) {
        const BoardIndex c = ring[static_cast<size_t>(((at + dir * k) % n + n) % n)];
        if (test(c)) return c;
    }
    return std::nullopt;
}

// The passing launch cell nearest to a world position, if any.
std::optional<BoardIndex> Nearest(const AreaControl& area, Vec3 position, const CellTest& test) {
    std::optional<BoardIndex> best;
    float bestDistance = 0;
    for (BoardIndex c : Ring()) {
        if (!test(c)) continue;
        const float d = Distance(area.CellPosition(c.x, c.y), position);
        if (!best || d < bestDistance) best = c, bestDistance = d;
    }
    return best;
}

bool KeyDown(const std::string& name, const std::string& keypadName = {}) {
    return Input::UseKeyDown(name) || (!keypadName.empty() && Input::UseKeyDown(keypadName));
}
}  // namespace

void KeyboardControl::Awake() {
    area = Ref<AreaControl>(FindFirst<AreaControl>());
    input = Ref<InputControl>(GetComponent<InputControl>());
}

Marble* KeyboardControl::Held() const {
    MarbleDragDrop* drag = input ? input->HeldByKeys() : nullptr;
    return drag ? drag->GetComponent<Marble>() : nullptr;
}

int KeyboardControl::HeldColour() const {
    const Marble* m = Held();
    return m ? m->MARBLE_INDEX : 0;
}

bool KeyboardControl::IsFreeFor(BoardIndex cell, const Marble* held) const {
    // The held marble's own cell counts as free, so it can be carried back there.
    if (held && held->MarbleOnArea && held->AreaIndex == cell) return true;
    return area->GetAreaValue(cell.x, cell.y) == ItemConstants::EMPTY;
}

bool KeyboardControl::HasPlacedMarble(BoardIndex cell) const {
    const GameObject* o = area->GetAreaObject(cell.x, cell.y);
    return o && o->GetComponent<Marble>();
}

KeyboardControl::Focus KeyboardControl::CurrentFocus() const {
    if (!input || input->IsDisable || !area) return {};
    if (const Marble* held = Held()) {
        if (target) return {Focus::Kind::CELL, -1, *target};
        return {Focus::Kind::ROW, held->MarbleAreaIndex, {}};
    }
    if (focus.kind == Focus::Kind::ROW && focus.slot >= 0 && focus.slot < MARBLE_AREA_LENGHT &&
        area->MARBLE_AREA_ITEMS[static_cast<size_t>(focus.slot)].OBJECT)
        return focus;
    if (focus.kind == Focus::Kind::CELL && HasPlacedMarble(focus.cell)) return focus;
    return {};
}

void KeyboardControl::Update() {
    if (input && area && !input->IsDisable && !input->IsDragging()) {
        for (int k = 1; k <= MARBLE_AREA_LENGHT; ++k) {
            const std::string digit = std::to_string(k);
            if (KeyDown(digit, "Keypad " + digit)) PickUpSlot(k - 1);
        }
        if (KeyDown("Tab")) WalkRow();
        if (KeyDown("Left")) Arrow(Directions::LEFT);
        if (KeyDown("Right")) Arrow(Directions::RIGHT);
        if (KeyDown("Up")) Arrow(Directions::UP);
        if (KeyDown("Down")) Arrow(Directions::DOWN);
        if (KeyDown("Return", "Keypad Enter")) Enter();
        if (KeyDown("Backspace")) PutBack();
    }
    ShowFocus();
}

void KeyboardControl::PickUpSlot(int slot) {
    GameObject* marble = area->MARBLE_AREA_ITEMS[static_cast<size_t>(slot)].OBJECT.Get();
    if (!marble) return;
    // Switching marbles keeps the cell chosen so far.
    const std::optional<BoardIndex> kept = Held() ? target : std::nullopt;
    input->HoldByKeys(*marble);
    const Marble* held = Held();
    if (!held) return;
    const CellTest free = [this, held](BoardIndex c) { return IsFreeFor(c, held); };
    target = kept && free(*kept) ? kept : Nearest(*area, marble->transform.Position(), free);
    PlaceHeld();
}

void KeyboardControl::WalkRow() {
    const Marble* held = Held();
    int from = focus.kind == Focus::Kind::ROW ? focus.slot : -1;
    if (held && !held->MarbleOnArea) from = held->MarbleAreaIndex;
    for (int k = 1; k <= MARBLE_AREA_LENGHT; ++k) {
        const int slot = ((from + k) % MARBLE_AREA_LENGHT + MARBLE_AREA_LENGHT) % MARBLE_AREA_LENGHT;
        if (!area->MARBLE_AREA_ITEMS[static_cast<size_t>(slot)].OBJECT) continue;
        if (held)
            PickUpSlot(slot);
        else
            focus = {Focus::Kind::ROW, slot, {}};
        return;
    }
}

void KeyboardControl::Arrow(Directions key) {
    if (const Marble* held = Held()) {
        if (!target) return;
        if (auto next = Step(*target, key, [this, held](BoardIndex c) { return IsFreeFor(c, held); })) {
            target = next;
            PlaceHeld();
        }
        return;
    }
    const CellTest placed = [this](BoardIndex c) { return HasPlacedMarble(c); };
    const Focus now = CurrentFocus();
    if (now.kind == Focus::Kind::CELL) {
        if (auto next = Step(now.cell, key, placed)) focus = {Focus::Kind::CELL, -1, *next};
        return;
    }
    // From the row (or from nothing) the first arrow lands on the placed marble nearest the row.
    if (auto first = Nearest(*area, area->SlotPosition(std::max(now.slot, 0)), placed))
        focus = {Focus::Kind::CELL, -1, *first};
}

void KeyboardControl::Enter() {
    if (Marble* held = Held()) {
        input->DropHeldByKeys();
        FocusOn(*held);
        return;
    }
    const Focus now = CurrentFocus();
    if (now.kind == Focus::Kind::ROW) {
        PickUpSlot(now.slot);
    } else if (now.kind == Focus::Kind::CELL) {
        input->HoldByKeys(*area->GetAreaObject(now.cell.x, now.cell.y));
        if (Held()) {
            target = now.cell;
            PlaceHeld();
        }
    }
}

void KeyboardControl::PutBack() {
    Marble* held = Held();
    if (!held) {
        // A focused placed marble goes back without being picked up first.
        const Focus now = CurrentFocus();
        if (now.kind != Focus::Kind::CELL) return;
        input->HoldByKeys(*area->GetAreaObject(now.cell.x, now.cell.y));
        held = Held();
        if (!held) return;
    }
    if (held->MarbleOnArea) {
        // Taken back as a pointer takes it back: let go over the row, where the rules find it a slot.
        for (int slot = 0; slot < MARBLE_AREA_LENGHT; ++slot)
            if (area->MARBLE_AREA_ITEMS[static_cast<size_t>(slot)].VALUE == ItemConstants::EMPTY) {
                held->transform().SetPosition(area->SlotPosition(slot));
                break;
            }
        input->DropHeldByKeys();
    } else {
        input->CancelDrag();
    }
    FocusOn(*held);
}

void KeyboardControl::FocusOn(const Marble& marble) {
    if (marble.MarbleOnArea)
        focus = {Focus::Kind::CELL, -1, marble.AreaIndex};
    else
        focus = {Focus::Kind::ROW, marble.MarbleAreaIndex, {}};
}

void KeyboardControl::PlaceHeld() {
    Marble* held = Held();
    if (!held) return;
    held->transform().SetPosition(target ? area->CellPosition(target->x, target->y)
                                         : area->SlotPosition(held->MarbleAreaIndex));
    focus =
        target ? Focus{Focus::Kind::CELL, -1, *target} : Focus{Focus::Kind::ROW, held->MarbleAreaIndex, {}};
    Runtime::Current().RequestRedraw();
}

void KeyboardControl::ShowFocus() {
    GameObject* marker = focusMarker.Get();
    if (!marker) return;
    const Focus now = CurrentFocus();
    const bool shown = now.kind != Focus::Kind::NONE;
    if (shown) {
        const Vec3 at = now.kind == Focus::Kind::CELL ? area->CellPosition(now.cell.x, now.cell.y)
                                                      : area->SlotPosition(now.slot);
        // The ring circles a held marble at its drag size.
        const float scale = Held() ? MarbleDragDrop::DRAG_SCALE : 1.0f;
        if (!(marker->transform.Position() == at) || marker->transform.localScale.x != scale) {
            marker->transform.SetPosition(at);
            marker->transform.localScale = {scale, scale, 1};
            Runtime::Current().RequestRedraw();
        }
    }
    if (marker->ActiveSelf() != shown) {
        marker->SetActive(shown);
        Runtime::Current().RequestRedraw();
    }
}
