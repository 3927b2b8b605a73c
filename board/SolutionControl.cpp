/*
 * Places marbles from solution entries. LoadSolution and SetHintMarbles walk the entries by launch
 * index and pass each one found to Place, which checks the cell, finds a marble of the right
 * colour in the row, puts its object on the cell and has AreaControl move it in the model.
 * ShowsHintMarbles places nothing; it compares the board with the stored solution.
 */
#include "board/SolutionControl.h"

#include "board/AreaControl.h"
#include "board/LevelLoader.h"
#include "board/Marble.h"
#include "board/MarbleDragDrop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void SolutionControl::Awake() {
    areaControl = Ref<AreaControl>(GetComponent<AreaControl>());
}

bool SolutionControl::Place(const Solution& entry, bool isSlideOtherMarble, bool isSlideFast) {
    AreaControl* area = areaControl.Get();
    if (!area) return false;
    const int x = static_cast<int>(entry.AreaIndex.x), y = static_cast<int>(entry.AreaIndex.y);
    // The range tests come first, so GetAreaValue is never asked about a cell outside the board.
    if (x < 0 || y < 0 || x >= AreaConstants::WIDTH || y >= AreaConstants::HEIGHT ||
        area->GetAreaValue(x, y) != ItemConstants::EMPTY) {
        Log::Warning("Solution entry skipped: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                     ") is not free");
        return false;
    }
    // Marbles of one colour are interchangeable: the leftmost one in the row is used.
    for (int slot = 0; slot < AreaConstants::MARBLE_AREA_LENGHT; ++slot) {
        GameObject* obj = area->MARBLE_AREA_ITEMS[slot].OBJECT.Get();
        Marble* m = obj ? obj->GetComponent<Marble>() : nullptr;
        if (!m || m->MARBLE_INDEX != entry.marbleIndex) continue;
        const Vec3 centre = area->CellPosition(x, y);
        obj->transform.SetPosition(centre);
        obj->transform.localScale = Vec3::One();
        // The cell becomes the marble's rest position; otherwise a later refused drop would still
        // refer to its slot in the row.
        if (auto* drag = obj->GetComponent<MarbleDragDrop>()) drag->CurrentPosition = centre;
        area->MarbleMoveMarbleAreaToArea(m->MarbleAreaIndex, x, y, isSlideOtherMarble, isSlideFast);
        return true;
    }
    Log::Warning("Solution entry skipped: no marble " + std::to_string(entry.marbleIndex) +
                 " left in the row");
    return false;
}

void SolutionControl::LoadSolution(const SolutionMap& solutionList) {
    const int count = static_cast<int>(solutionList.size());
    // Looking entries up by index, from 0 upwards, makes the placing order the launch order. An
    // index without an entry is passed over.
    for (int k = 0; k < count; ++k) {
        auto it = solutionList.find(k);
        if (it != solutionList.end()) Place(it->second, false, false);
    }
}

void SolutionControl::SetHintMarbles(int usedHint) {
    LevelLoader* loader = LevelLoader::Instance();
    const auto& original = loader->GetOriginalSolution();
    SolutionMap hints;
    for (int k = 0; k < usedHint; ++k)
        if (auto it = original.find(k); it != original.end()) hints[k] = it->second;
    // The chosen entries are copied first, so this loop reads its own list while the board
    // changes. Both slide flags are set here, whereas LoadSolution leaves both off.
    for (int k = 0; k < usedHint; ++k)
        if (auto it = hints.find(k); it != hints.end()) Place(it->second, true, true);
}

// Compares the value of each hinted cell with the entry's colour. Launch order is not looked at,
// extra marbles elsewhere do not matter, and a count of 0 gives true. Asking for more hints than
// the solution has entries gives false.
bool SolutionControl::ShowsHintMarbles(int usedHint) const {
    const AreaControl* area = areaControl.Get();
    if (!area) return false;
    const auto& original = LevelLoader::Instance()->GetOriginalSolution();
    for (int k = 0; k < usedHint; ++k) {
        const auto it = original.find(k);
        if (it == original.end()) return false;
        const int x = static_cast<int>(it->second.AreaIndex.x), y = static_cast<int>(it->second.AreaIndex.y);
        if (x < 0 || y < 0 || x >= AreaConstants::WIDTH || y >= AreaConstants::HEIGHT ||
            area->GetAreaValue(x, y) != it->second.marbleIndex)
            return false;
    }
    return true;
}
