/*
 * Keeps two parallel arrays: the marbles in launch order and the number labels, where label k
 * reads k + 1. Labels are moved, not rewritten: placing a marble brings the next label to it, and
 * removing one shifts the later marbles down an entry while each label jumps to its successor's
 * place. Start has to run before labels can appear.
 */
#include "board/QueueControl.h"

#include "board/Marble.h"
#include "engine/render/TextRenderer.h"

using AreaConstants::MARBLE_AREA_LENGHT;

void QueueControl::Start() {
    GameObject* parent = CreateObject("Queue Numbers");
    queueNumbersParent = Ref<GameObject>(parent);
    for (int k = 0; k < MARBLE_AREA_LENGHT; ++k) {
        GameObject* label = Instantiate(templateQueueNumber, PARK_POSITION, 0);
        if (auto* text = label->GetComponent<TextRenderer>()) text->text = std::to_string(k + 1);
        label->transform.SetParent(&parent->transform, true);
        queueNumberObjects[k] = Ref<GameObject>(label);
    }
}

// queueNumber is the 0-based entry, so 0 moves the label "1". Without a label, as before Start,
// the call does nothing.
void QueueControl::SetNumberPosition(int queueNumber, Vec3 marblePosition, int indexX, int indexY) {
    GameObject* label = queueNumberObjects[queueNumber].Get();
    if (!label) return;
    constexpr float OFFSET = 1.2f * AreaConstants::PIXEL;
    // Outward from the board; on a marble cell exactly one test holds.
    if (indexX == 0) label->transform.SetPosition(marblePosition + Vec3{-OFFSET, 0, 0});
    if (indexX == AreaConstants::WIDTH - 1) label->transform.SetPosition(marblePosition + Vec3{OFFSET, 0, 0});
    if (indexY == 0) label->transform.SetPosition(marblePosition + Vec3{0, -OFFSET, 0});
    if (indexY == AreaConstants::HEIGHT - 1)
        label->transform.SetPosition(marblePosition + Vec3{0, OFFSET, 0});
}

// Returns the marble's 0-based entry, or -1 if it is not queued. Pass a live marble, because null
// compares equal to an empty entry.
int QueueControl::IndexOf(GameObject* marble) const {
    for (int k = 0; k < MARBLE_AREA_LENGHT; ++k)
        if (queueMarbleObjects[k].Get() == marble) return k;
    return -1;
}

void QueueControl::CreateNumber(GameObject* selectedMarble) {
    const int k = CurrentQueueNumber - 1;
    // With the queue full the call does nothing and the counter stays put. Otherwise a counter of
    // 3 fills entry 2 and places the label "3".
    if (k < 0 || k >= MARBLE_AREA_LENGHT) return;
    const Marble* m = selectedMarble->GetComponent<Marble>();
    SetNumberPosition(k, selectedMarble->transform.Position(), m->AreaIndex.x, m->AreaIndex.y);
    queueMarbleObjects[k] = Ref<GameObject>(selectedMarble);
    ++CurrentQueueNumber;
}

// For a queued marble that has moved on the board: it keeps its number and the label follows it.
void QueueControl::ReplaceNumber(GameObject* selectedMarble) {
    const int k = IndexOf(selectedMarble);
    if (k < 0) return;
    const Marble* m = selectedMarble->GetComponent<Marble>();
    SetNumberPosition(k, selectedMarble->transform.Position(), m->AreaIndex.x, m->AreaIndex.y);
}

void QueueControl::RemoveNumber(GameObject* selectedMarble) {
    const int i = IndexOf(selectedMarble);
    if (i < 0) return;
    // Ascending order matters: each label must read its successor's position before the successor
    // moves. Removing the second of four marbles sends "2" to the place of "3", "3" to that of
    // "4", and "4" to the parking position of "5".
    for (int k = i; k < MARBLE_AREA_LENGHT - 1; ++k) {
        GameObject* label = queueNumberObjects[k].Get();
        GameObject* next = queueNumberObjects[k + 1].Get();
        if (label && next) label->transform.SetPosition(next->transform.Position());
    }
    if (GameObject* last = queueNumberObjects[MARBLE_AREA_LENGHT - 1].Get())
        last->transform.SetPosition(PARK_POSITION);
    int j = i;
    // Entries close up until the next one is empty. In a full queue no empty entry ends the loop,
    // so j reaches the last index and the last entry is cleared below.
    for (; j < MARBLE_AREA_LENGHT - 1; ++j) {
        if (!queueMarbleObjects[j + 1]) {
            queueMarbleObjects[j].Reset();
            break;
        }
        queueMarbleObjects[j] = queueMarbleObjects[j + 1];
    }
    if (j == MARBLE_AREA_LENGHT - 1) queueMarbleObjects[MARBLE_AREA_LENGHT - 1].Reset();
    --CurrentQueueNumber;
}

void QueueControl::ResetNumbers() {
    if (!queueNumbersParent) return;  // the board can be built before this component's first frame
    for (auto& label : queueNumberObjects)
        if (GameObject* l = label.Get()) l->transform.SetPosition(PARK_POSITION);
    for (auto& entry : queueMarbleObjects)
        entry.Reset();
}

// Empty entries give no key. The cell indices become floats here, and SolutionControl::Place casts
// them back.
SolutionMap QueueControl::GetPlayerSolution() const {
    SolutionMap map;
    for (int k = 0; k < MARBLE_AREA_LENGHT; ++k)
        if (GameObject* o = queueMarbleObjects[k].Get())
            if (const Marble* m = o->GetComponent<Marble>())
                map[k] = Solution{m->MARBLE_INDEX,
                                  {static_cast<float>(m->AreaIndex.x), static_cast<float>(m->AreaIndex.y)}};
    return map;
}
