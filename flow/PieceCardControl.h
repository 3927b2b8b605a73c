#pragma once
// The cards that introduce the board's pieces. The first time a player meets a turning, fragile, push or
// ghost mirror or a worm hole, on the level of a world that introduces it (rules/PieceIntro.h, read from
// the packaged levels), a card shows the piece before the board takes input, one kind after another,
// each until dismissed. A kind is shown once: the kinds shown are kept in the key-value store under
// SHOWN_KEY (never in the save files). The game controller queues a level's cards at its entry gate and
// shows them once the board is built; the screen draws the card and follows `cardChanged`. One per game
// scene, beside the game controller.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"

class PieceCardControl : public Component {
public:
    static constexpr const char* SHOWN_KEY = "PieceCardsShown";
    // The kinds with a card, by board code. Fixed mirrors are taught by the tutorial.
    static constexpr std::array<int, 5> CARD_KINDS{
        ItemConstants::MIRROR_ROTATE, ItemConstants::MIRROR_TERMINATE, ItemConstants::MIRROR_MOVE,
        ItemConstants::MIRROR_TRANSPARENT, ItemConstants::WORMHOLE};

    // The card shown changed (a kind, or none).
    Event<> cardChanged;

    // The cards of that level not shown before, to come at the next ShowQueued.
    void QueueFor(ElementTypes element, int levelIndex);
    // Shows the queued cards once the board hands input to the player.
    void ShowQueued();
    // The card shown is done: it is recorded, and the next one, or the board, follows.
    void Dismiss();
    // Shows the card of a kind at once, recorded when dismissed.
    void Show(int kindCode);

    std::optional<int> Current() const { return current; }
    const std::vector<int>& Queued() const { return queued; }

    // The kinds recorded as shown, and the record itself (a fixture may pre-record every kind).
    static std::vector<std::string> ShownKinds();
    static void RecordShown(int kindCode);
    static void RecordAllShown();

private:
    Sequence ShowWhenBoardReady();
    std::vector<int> queued;
    std::optional<int> current;
};
