/*
 * Looks up the piece PieceCardControl currently names in `faces` and shows its card. Refresh runs
 * only on the cardChanged signal. Dismiss does not hide the card itself: it tells the control, and
 * the card goes when a later Refresh finds no face to show.
 */
#include "screens/PanelPieceCard.h"

#include "audio/SoundControl.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/PieceCardControl.h"

void PanelPieceCard::Awake() {
    if (!ClaimInstance()) return;
    cards = Ref<PieceCardControl>(FindFirst<PieceCardControl>());
    if (PieceCardControl* c = cards.Get()) c->cardChanged.Connect(this, [this] { Refresh(); });
}

void PanelPieceCard::Refresh() {
    const PieceCardControl* c = cards.Get();
    const Face* face = nullptr;
    // The loop runs on after a match, so of two faces with the same code the later one is shown.
    if (c && c->Current())
        for (const Face& f : faces)
            if (f.kindCode == *c->Current()) face = &f;
    if (face) {
        if (imagePiece) imagePiece->sprite = face->picture;
        if (LabelName) LabelName->text = face->name;
        if (LabelLine) LabelLine->text = face->line;
    }
    // A kind without a face shows no card, and the board is not held back for it.
    if (background) background->SetActive(face != nullptr);
    if (c && c->Current() && !face) cards->Dismiss();
}

void PanelPieceCard::Dismiss() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    if (PieceCardControl* c = cards.Get()) c->Dismiss();
}
