/*
 * Queues the cards a level calls for and steps through them one at a time, holding the board's
 * input while a card is up. QueueFor fills `queued`, ShowQueued starts a wait for the board, Show
 * makes a kind `current`, and Dismiss records it, then shows the next kind or gives input back. A
 * kind is recorded only on dismissal, so a card that was shown but never dismissed can be queued
 * again.
 */
#include "flow/PieceCardControl.h"

#include <algorithm>
#include <map>

#include "board/InputControl.h"
#include "engine/platform/Platform.h"
#include "progress/SaveLoad.h"
#include "rules/LevelData.h"
#include "rules/PieceIntro.h"

namespace {
// A world's packaged levels in level order, read once; a level that is refused holds no piece.
const std::vector<LevelData>& WorldLevels(ElementTypes element) {
    static std::map<ElementTypes, std::vector<LevelData>> worlds;
    // `added` is true only on a world's first request; map nodes do not move, so references
    // returned earlier stay valid as other worlds are added.
    auto [it, added] = worlds.try_emplace(element);
    if (added)
        for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i) {
            LevelLoadResult result = LoadLevelResource(Platform::AssetDir(), LevelResourcePath(element, i));
            // A refused level still takes a slot, keeping positions in the vector equal to level
            // indices.
            it->second.push_back(result ? *result.level : LevelData{});
        }
    return it->second;
}

bool IsShown(const std::vector<std::string>& shown, int kindCode) {
    const PieceKind* kind = FindPieceKind(kindCode);
    return kind && std::find(shown.begin(), shown.end(), kind->name) != shown.end();
}
}  // namespace

std::vector<std::string> PieceCardControl::ShownKinds() {
    QEN::SaveLoad* store = QEN::SaveLoad::Instance();
    return store ? store->LoadList<std::string>(SHOWN_KEY) : std::vector<std::string>{};
}

void PieceCardControl::RecordShown(int kindCode) {
    QEN::SaveLoad* store = QEN::SaveLoad::Instance();
    const PieceKind* kind = FindPieceKind(kindCode);
    if (!store || !kind) return;
    std::vector<std::string> shown = ShownKinds();
    if (IsShown(shown, kindCode)) return;
    shown.emplace_back(kind->name);
    store->SaveList(SHOWN_KEY, shown);
}

void PieceCardControl::RecordAllShown() {
    for (const int kind : CARD_KINDS)
        RecordShown(kind);
}

void PieceCardControl::QueueFor(ElementTypes element, int levelIndex) {
    // Stops a wait left from an earlier call, which could otherwise show a card from the new
    // queue.
    StopAllSequences();
    queued.clear();
    if (!IsMainElement(element)) return;
    const std::vector<std::string> shown = ShownKinds();
    for (const int kind : PiecesIntroducedAt(WorldLevels(element), levelIndex))
        if (std::find(CARD_KINDS.begin(), CARD_KINDS.end(), kind) != CARD_KINDS.end() &&
            !IsShown(shown, kind))
            queued.push_back(kind);
}

void PieceCardControl::ShowQueued() {
    if (queued.empty() || current) return;
    StopAllSequences();
    StartSequence(ShowWhenBoardReady());
}

Sequence PieceCardControl::ShowWhenBoardReady() {
    // The board's pop-in hands input back at its end; the card takes it from there.
    co_await WaitUntil([] {
        const InputControl* input = InputControl::Instance();
        return !input || !input->IsDisable;
    });
    // Checked again because a card may have been shown directly, or the queue emptied, during the
    // wait.
    if (queued.empty() || current) co_return;
    const int kind = queued.front();
    queued.erase(queued.begin());
    Show(kind);
}

void PieceCardControl::Show(int kindCode) {
    current = kindCode;
    InputControl::SetDisable(true);
    cardChanged.Emit();
}

void PieceCardControl::Dismiss() {
    if (!current) return;
    RecordShown(*current);
    current.reset();
    // Input stays disabled between cards; Show emits `cardChanged` itself, hence the early return.
    if (!queued.empty()) {
        const int next = queued.front();
        queued.erase(queued.begin());
        Show(next);
        return;
    }
    InputControl::SetDisable(false);
    cardChanged.Emit();
}
