/*
 * Decodes the stored level grid entry by entry and builds the matching piece for each, recording
 * it in the AreaControl on the same game object. Nests, mirrors, walls and worm holes go to the
 * board cell of their entry, while marbles fill the row from the left whatever their entry's
 * place. The order in CreateArea matters: SetAreaControl empties the tables and makes the
 * container, the grid pass fills them, and ShuffleMarbleArea then needs the finished row and
 * marble count.
 */
#include "board/AreaCreator.h"

#include "board/AreaControl.h"
#include "board/LevelLoader.h"
#include "board/ScaleItem.h"

using AreaConstants::PIXEL;
using AreaConstants::WIDTH;

void AreaCreator::Awake() {
    areaControl = Ref<AreaControl>(GetComponent<AreaControl>());
}

void AreaCreator::CreateArea(bool firstCreate) {
    isFirstCreate = firstCreate;
    AreaControl* area = areaControl.Get();
    area->SetAreaControl();
    const LevelLoader* loader = LevelLoader::Instance();
    // Without a level the board stays empty, but the shuffle below still runs, and with no marbles
    // counted it enables input at once.
    if (loader->LevelData) {
        const auto& rows = loader->LevelData->areaValue.rows;
        for (int r = 0; r < WIDTH; ++r) {
            for (int c = 0; c < AreaConstants::HEIGHT; ++c) {
                const StoredCell cell = ReadStoredCell(rows[r].row[c]);
                switch (cell.piece) {
                    case CellPiece::NOTHING:
                        break;
                    case CellPiece::MARBLE:
                        CreateMarble(cell.code, cell.queueDigit, r, c);
                        break;
                    case CellPiece::MIRROR:
                        CreateMirror(cell.code, cell.pos, r, c);
                        break;
                    case CellPiece::NEST:
                        CreateNest(cell.code, r, c);
                        break;
                    case CellPiece::WALL:
                        CreateWall(cell.code, r, c);
                        break;
                    case CellPiece::WORM_HOLE:
                        CreateWormHole(cell.code, r, c);
                        break;
                }
            }
        }
    }
    area->ShuffleMarbleArea(isFirstCreate);
}

// The grid is stored from the top row down, while board rows count from the bottom, so the row is
// flipped. Example: row 0, entry 3 lands on cell (3, 9), in the top row.
GameObject* AreaCreator::PlacePiece(const Template& t, int x, int y) {
    GameObject* obj = Instantiate(t, {}, 0);
    obj->transform.SetPosition(areaControl->AreaBottomLeft() + Vec3{y * PIXEL, (WIDTH - 1 - x) * PIXEL, 0});
    return obj;
}

void AreaCreator::CreateMirror(int value, int pos, int x, int y) {
    const MirrorKind* kind = FindMirrorKind(value);
    if (!kind) return;  // ReadStoredCell reads only the table's kinds as mirrors
    GameObject* obj = PlacePiece(templateMirrors[MirrorKindRow(*kind)], x, y);
    // Every orientation but the drawn one is the other diagonal, as the run reads it.
    if (pos != AreaConstants::POS_DEFAULT) obj->transform.Rotate(90);
    if (isFirstCreate)
        if (auto* s = obj->GetComponent<ScaleItem>()) s->ScaleEffect(0, false);
    // Uses the same flip as PlacePiece; if the two differed, the model would hold the mirror in
    // another cell than the one it is drawn on.
    areaControl->ChangeAreaObject(y, WIDTH - 1 - x, obj, value, pos);
}

void AreaCreator::CreateNest(int value, int x, int y) {
    // Nest codes start at 1, so code 1 takes template 0; the code must lie within 1 to 7.
    GameObject* obj = PlacePiece(templateNests[value - 1], x, y);
    if (isFirstCreate)
        if (auto* s = obj->GetComponent<ScaleItem>()) s->ScaleEffect(0, false);
    areaControl->ChangeAreaObject(y, WIDTH - 1 - x, obj, value, 0);
}

void AreaCreator::CreateWall(int value, int x, int y) {
    GameObject* obj = PlacePiece(templateWall, x, y);
    if (isFirstCreate)
        if (auto* s = obj->GetComponent<ScaleItem>()) s->ScaleEffect(0, false);
    areaControl->ChangeAreaObject(y, WIDTH - 1 - x, obj, value, 0);
}

void AreaCreator::CreateWormHole(int value, int x, int y) {
    GameObject* obj = PlacePiece(templateWormHole, x, y);
    if (isFirstCreate)
        if (auto* s = obj->GetComponent<ScaleItem>()) s->ScaleEffect(0, false);
    // Holes are listed in grid order, top row first and left to right, and GetWormHole indexes
    // this list, so changing the scan order would renumber them.
    areaControl->WORM_HOLES.push_back({{y, WIDTH - 1 - x}, obj->transform.Position()});
    areaControl->ChangeAreaObject(y, WIDTH - 1 - x, obj, value, 0);
}

// The queue digit and the grid place are ignored: they belong to the level's solution, and the
// marble starts in the row instead.
void AreaCreator::CreateMarble(int value, int, int, int) {
    AreaControl* area = areaControl.Get();
    // Keeps the template index in range: code 41 gives 0 and code 47 gives 6.
    if (value >= ItemConstants::MARBLE_RED && value <= ItemConstants::MARBLE_PINK) {
        for (int i = 0; i < AreaConstants::MARBLE_AREA_LENGHT; ++i) {
            if (area->MARBLE_AREA_ITEMS[i].VALUE != ItemConstants::EMPTY) continue;
            GameObject* marble = Instantiate(templateMarbles[value - ItemConstants::MARBLE_RED], {}, 0);
            marble->transform.SetPosition(area->SlotPosition(i));
            // Starts at no size, so the marble stays unseen until ShuffleMarbleArea starts its
            // pop-in.
            if (isFirstCreate) marble->transform.localScale = {0, 0, 0};
            area->ChangeMarbleAreaObject(i, marble, value);
            break;
        }
    }
    // Counted even when no slot was free, which is why ShuffleMarbleArea limits its loops to the
    // row's length.
    ++area->TOTAL_MARBLE;
}
