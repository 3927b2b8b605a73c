/*
 * Moves marbles between the row and the board while keeping both item tables, each marble's own
 * indices, the placed count and the queue numbers in step. A player's drop enters at DropMarble,
 * which turns the world position into a launch cell or, failing that, a return to the row, and
 * then hands over to one of the move methods. Those write the new place, empty the old one and
 * tell the queue. A rebuild runs ResetArea, then SetAreaControl, then the Change methods for each
 * piece, and ends with ShuffleMarbleArea, which numbers the row and turns input back on.
 */
#include "board/AreaControl.h"

#include <algorithm>
#include <functional>

#include "board/InputControl.h"
#include "board/Marble.h"
#include "board/MarbleDragDrop.h"
#include "board/MarbleMovement.h"
#include "board/QueueControl.h"
#include "board/ScaleItem.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "rules/RunRules.h"

using AreaConstants::MARBLE_AREA_LENGHT;
using AreaConstants::PIXEL;

void AreaControl::Awake() {
    queueControl = Ref<QueueControl>(GetComponent<QueueControl>());
}

Vec3 AreaControl::AreaBottomLeft() const {
    return areaBottomLeft ? areaBottomLeft->transform.Position() : Vec3{};
}
Vec3 AreaControl::MarbleAreaCenterLeft() const {
    return marbleAreaCenterLeft ? marbleAreaCenterLeft->transform.Position() : Vec3{};
}
Vec3 AreaControl::CellPosition(int x, int y) const {
    return AreaBottomLeft() + Vec3{x * PIXEL, y * PIXEL, 0};
}
Vec3 AreaControl::SlotPosition(int slot) const {
    return MarbleAreaCenterLeft() + Vec3{slot * PIXEL, 0, 0};
}

// Must run before SetAreaControl, which overwrites GameItemsParent without destroying the old
// container and leaves both counters as they are. The item tables are not touched here;
// SetAreaControl empties them.
void AreaControl::ResetArea() {
    // A marble held across a rebuild would be dropped into the new board's model.
    if (InputControl* input = InputControl::Instance()) input->CancelDrag();
    if (GameObject* parent = GameItemsParent.Get()) Destroy(parent);
    if (QueueControl* q = queueControl.Get()) q->CurrentQueueNumber = 1;
    TOTAL_MARBLE = 0;
    MARBLE_ON_AREA = 0;
}

void AreaControl::SetAreaControl() {
    for (auto& column : AREA_ITEMS)
        for (auto& cell : column)
            cell = AreaItem{nullptr, ItemConstants::EMPTY, AreaConstants::POS_DEFAULT};
    for (auto& slot : MARBLE_AREA_ITEMS)
        slot = AreaItem{nullptr, ItemConstants::EMPTY, -1};
    WORM_HOLES.clear();
    GameItemsParent = Ref<GameObject>(CreateObject("GAME ITEMS"));
}

void AreaControl::ChangeAreaObject(int x, int y, GameObject* obj, int value, int pos) {
    if (obj && GameItemsParent) obj->transform.SetParent(&GameItemsParent->transform, true);
    AREA_ITEMS[x][y] = AreaItem{Ref<GameObject>(obj), value, pos};
}

// Unlike ChangeAreaObject, this leaves the slot's POS as it was. The marble's own MarbleAreaIndex
// is not set either; ShuffleMarbleArea does that for the whole row.
void AreaControl::ChangeMarbleAreaObject(int i, GameObject* obj, int value) {
    if (obj && GameItemsParent) obj->transform.SetParent(&GameItemsParent->transform, true);
    MARBLE_AREA_ITEMS[i].OBJECT = Ref<GameObject>(obj);
    MARBLE_AREA_ITEMS[i].VALUE = value;
}

// Source and target must differ: the item is copied first and the source emptied afterwards, so a
// move onto itself would erase it. Whatever the target held is overwritten, and its object is not
// destroyed here.
void AreaControl::MoveAreaItem(int fromX, int fromY, int toX, int toY) {
    AreaItem& from = AREA_ITEMS[fromX][fromY];
    AREA_ITEMS[toX][toY] = from;
    from = AreaItem{nullptr, ItemConstants::EMPTY, AreaConstants::POS_DEFAULT};
}

void AreaControl::ClearAreaItem(int x, int y) {
    AREA_ITEMS[x][y] = AreaItem{nullptr, ItemConstants::EMPTY, AreaConstants::POS_DEFAULT};
}

void AreaControl::SetCurrentPosition(GameObject* marble, Vec3 position) {
    if (auto* drag = marble->GetComponent<MarbleDragDrop>()) drag->CurrentPosition = position;
}

// The board is tried first, and the row only if no cell accepts the marble. False means that
// neither did, and that model and marble are unchanged.
bool AreaControl::DropMarble(GameObject* selectedMarble) {
    return DropArea(selectedMarble) || DropMarbleArea(selectedMarble);
}

bool AreaControl::DropArea(GameObject* selectedMarble) {
    const Vec3 p = selectedMarble->transform.Position();
    const Vec3 a = AreaBottomLeft();
    // Truncation toward zero, so the cell catches the square of side PIXEL around its centre.
    const int indexX = static_cast<int>((p.x - (a.x - 0.5f * PIXEL)) / PIXEL);
    // Example: a marble 2.4 PIXEL above the centre of row 0 gives 2.9, so row 2; at 2.6 PIXEL it
    // gives 3.1, so row 3.
    const int indexY = static_cast<int>((p.y - (a.y - 0.5f * PIXEL)) / PIXEL);
    // Has to pass before the indices are used, since they come straight from a world position and
    // may lie off the board.
    if (!IsTargetAreaAvailable(p.x, p.y, indexX, indexY)) return false;
    const Vec3 centre = CellPosition(indexX, indexY);
    selectedMarble->transform.SetPosition(centre);
    selectedMarble->transform.localScale = Vec3::One();
    // Stores the snapped centre as the drag's CurrentPosition too, so that it doesn't keep the
    // place the marble came from.
    SetCurrentPosition(selectedMarble, centre);
    // The marble's flag tells which table holds it now. A marble from the row also closes the gap
    // it leaves there.
    Marble* m = selectedMarble->GetComponent<Marble>();
    if (m->MarbleOnArea)
        MarbleMoveOnArea(AREA_ITEMS[m->AreaIndex.x][m->AreaIndex.y], indexX, indexY);
    else
        MarbleMoveMarbleAreaToArea(m->MarbleAreaIndex, indexX, indexY, true, false);
    return true;
}

bool AreaControl::IsTargetAreaAvailable(float pX, float pY, int indexX, int indexY) const {
    const Vec3 a = AreaBottomLeft();
    // Example: 0.9 PIXEL left of the centre of column 0 gives -0.4, which truncates to 0 and would
    // pass as a real column.
    if (pX < a.x - 0.5f * PIXEL)
        return false;  // truncation would map a cell's width left of the board to column 0
    if (pY < a.y - 0.5f * PIXEL) return false;
    // The right and top limits rest on this test, so it must come before AREA_ITEMS is read.
    if (!RunRules::IsLaunchCell({indexX, indexY})) return false;
    // A marble being dragged still has its code in its own cell, so that cell counts as taken.
    // This also keeps MarbleMoveOnArea from getting the same cell as source and target.
    return AREA_ITEMS[indexX][indexY].VALUE == ItemConstants::EMPTY;
}

bool AreaControl::DropMarbleArea(GameObject* selectedMarble) {
    Marble* m = selectedMarble->GetComponent<Marble>();
    if (!m->MarbleOnArea) return false;  // the row cannot be reordered by hand
    const Vec3 p = selectedMarble->transform.Position();
    const Vec3 c = MarbleAreaCenterLeft();
    // The position only decides whether the drop counts as the row: left, lower and upper edges
    // are tested, and a release further right at the row's height is accepted too.
    if (p.x < c.x - 0.5f * PIXEL || p.y < c.y - 0.5f * PIXEL || p.y > c.y + 0.5f * PIXEL) return false;
    // The marble takes the first empty slot, not the one under it. In a compacted row that is the
    // slot after the last marble, so no gap appears.
    for (int slot = 0; slot < MARBLE_AREA_LENGHT; ++slot) {
        if (MARBLE_AREA_ITEMS[slot].VALUE == ItemConstants::EMPTY) {
            MarbleMoveAreaToMarbleArea(m, slot);
            break;
        }
    }
    --MARBLE_ON_AREA;
    // Sent on each return to the row, whether or not the board was complete before it.
    allPlaced.Emit(false);
    return true;
}

void AreaControl::MarbleMoveOnArea(const AreaItem& areaItem, int targetIndexX, int targetIndexY) {
    GameObject* obj = areaItem.OBJECT.Get();
    Marble* m = obj->GetComponent<Marble>();
    // The old index is kept because it is needed to empty the cell left behind. MARBLE_ON_AREA
    // stays the same, as the marble doesn't leave the board.
    const BoardIndex old = m->AreaIndex;
    // `areaItem` is the marble's own cell, emptied last.
    AREA_ITEMS[targetIndexX][targetIndexY].OBJECT = areaItem.OBJECT;
    AREA_ITEMS[targetIndexX][targetIndexY].VALUE = areaItem.VALUE;
    AREA_ITEMS[old.x][old.y].OBJECT.Reset();
    AREA_ITEMS[old.x][old.y].VALUE = ItemConstants::EMPTY;
    m->AreaIndex = {targetIndexX, targetIndexY};
    if (QueueControl* q = queueControl.Get()) q->ReplaceNumber(obj);
}

// The slot passed in must match the marble's own MarbleAreaIndex: the object is read through the
// first, and the slot is emptied through the second. Without isSlideOtherMarble, the emptied slot
// stays as a gap in the row.
void AreaControl::MarbleMoveMarbleAreaToArea(int marbleAreaIndex, int targetIndexX, int targetIndexY,
                                             bool isSlideOtherMarble, bool isSlideFast) {
    AreaItem& target = AREA_ITEMS[targetIndexX][targetIndexY];
    target.OBJECT = MARBLE_AREA_ITEMS[marbleAreaIndex].OBJECT;
    target.VALUE = MARBLE_AREA_ITEMS[marbleAreaIndex].VALUE;
    GameObject* obj = target.OBJECT.Get();
    Marble* m = obj->GetComponent<Marble>();
    const int s = m->MarbleAreaIndex;
    MARBLE_AREA_ITEMS[s].OBJECT.Reset();
    MARBLE_AREA_ITEMS[s].VALUE = ItemConstants::EMPTY;
    // Each later marble moves one slot left until an empty slot is met. Example: with codes 41,
    // 42, 43 in slots 0 to 2, taking slot 0 puts 42 in slot 0 and 43 in slot 1; slot 3 is empty,
    // so slot 2 is cleared and the loop ends.
    if (isSlideOtherMarble) {
        int i = s;
        for (; i + 1 < MARBLE_AREA_LENGHT; ++i) {
            AreaItem& next = MARBLE_AREA_ITEMS[i + 1];
            if (next.VALUE == ItemConstants::EMPTY) {
                MARBLE_AREA_ITEMS[i].OBJECT.Reset();
                MARBLE_AREA_ITEMS[i].VALUE = ItemConstants::EMPTY;
                break;
            }
            MARBLE_AREA_ITEMS[i].VALUE = next.VALUE;
            MARBLE_AREA_ITEMS[i].OBJECT = next.OBJECT;
            if (GameObject* slid = next.OBJECT.Get()) {
                if (auto* mm = slid->GetComponent<MarbleMovement>()) mm->SlideToLeft(isSlideFast);
                // The marble's own index has to follow the table, or its next move would empty the
                // wrong slot.
                if (auto* sm = slid->GetComponent<Marble>()) --sm->MarbleAreaIndex;
            }
        }
        // Reached only when no empty slot stopped the loop, as with a full row. The last slot has
        // then been copied one to the left, and would show the same marble twice if it weren't
        // cleared.
        if (i + 1 == MARBLE_AREA_LENGHT) {
            MARBLE_AREA_ITEMS[MARBLE_AREA_LENGHT - 1].OBJECT.Reset();
            MARBLE_AREA_ITEMS[MARBLE_AREA_LENGHT - 1].VALUE = ItemConstants::EMPTY;
        }
    }
    m->MarbleOnArea = true;
    m->AreaIndex = {targetIndexX, targetIndexY};
    if (QueueControl* q = queueControl.Get()) q->CreateNumber(obj);
    ++MARBLE_ON_AREA;
    // Compared after the increment, so the signal goes out with the move that places the last
    // marble.
    if (MARBLE_ON_AREA == TOTAL_MARBLE) allPlaced.Emit(true);
}

void AreaControl::MarbleMoveAreaToMarbleArea(Marble* marble, int targetMarbleAreaIndex) {
    GameObject* obj = &marble->gameObject();
    const Vec3 targetPos = SlotPosition(targetMarbleAreaIndex);
    obj->transform.localScale = Vec3::One();
    if (auto* mm = obj->GetComponent<MarbleMovement>()) mm->StartReturn(targetPos);
    marble->MarbleAreaIndex = targetMarbleAreaIndex;
    marble->MarbleOnArea = false;
    // The cell is looked up through AreaIndex, so this must come before AreaIndex is reset below.
    AreaItem& cell = AREA_ITEMS[marble->AreaIndex.x][marble->AreaIndex.y];
    MARBLE_AREA_ITEMS[targetMarbleAreaIndex].VALUE = cell.VALUE;
    MARBLE_AREA_ITEMS[targetMarbleAreaIndex].OBJECT = cell.OBJECT;
    cell.VALUE = ItemConstants::EMPTY;
    cell.OBJECT.Reset();
    // A filler value: (0, 0) is also a real cell, so AreaIndex means something only while
    // MarbleOnArea is true.
    marble->AreaIndex = {0, 0};
    if (QueueControl* q = queueControl.Get()) q->RemoveNumber(obj);
}

void AreaControl::ShuffleMarbleArea(bool isFirstCreate) {
    // A level counting more marbles than the row holds has objects only for the first slots.
    const int inRow = std::min(TOTAL_MARBLE, MARBLE_AREA_LENGHT);
    // One pass over neighbouring pairs: a marble can be carried several slots to the right, but at
    // most one to the left. With fewer than two marbles nothing is swapped.
    for (int i = 0; i < inRow - 1; ++i)
        if (Random::Range(0, 2) == 0) SwitchMarbleAreaItems(i, i + 1);
    // Needed after the swaps, which exchange table entries and positions but leave each marble's
    // MarbleAreaIndex alone.
    for (int i = 0; i < inRow; ++i)
        if (GameObject* o = MARBLE_AREA_ITEMS[i].OBJECT.Get())
            if (auto* m = o->GetComponent<Marble>()) m->MarbleAreaIndex = i;
    // The last marble's pop-in hands input back; a level without marbles has none to wait for.
    if (isFirstCreate && inRow > 0) {
        // For a row of three, ScaleEffect gets 0.1, 0.2 and 0.3, and only the third call carries
        // the callback that enables input.
        for (int i = 1; i <= inRow; ++i) {
            std::function<void()> done;
            if (i == inRow) done = [] { InputControl::SetDisable(false); };
            if (GameObject* o = MARBLE_AREA_ITEMS[i - 1].OBJECT.Get())
                if (auto* s = o->GetComponent<ScaleItem>()) s->ScaleEffect(i * 0.1f, true, std::move(done));
        }
    } else {
        InputControl::SetDisable(false);
    }
}

// Swaps the world positions along with the entries, so the screen still matches the table. The
// caller must renumber the marbles afterwards.
void AreaControl::SwitchMarbleAreaItems(int a, int b) {
    GameObject* oa = MARBLE_AREA_ITEMS[a].OBJECT.Get();
    GameObject* ob = MARBLE_AREA_ITEMS[b].OBJECT.Get();
    if (oa && ob) {
        const Vec3 pa = oa->transform.Position();
        oa->transform.SetPosition(ob->transform.Position());
        ob->transform.SetPosition(pa);
    }
    std::swap(MARBLE_AREA_ITEMS[a].VALUE, MARBLE_AREA_ITEMS[b].VALUE);
    std::swap(MARBLE_AREA_ITEMS[a].OBJECT, MARBLE_AREA_ITEMS[b].OBJECT);
}
