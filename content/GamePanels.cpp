/*
 * Builds three one-off panels on a single canvas: the rate request, the game information and the
 * card that introduces a new piece. Each builder adds its controller component to the canvas
 * itself, hangs a dimmed background with the content under it, and ends by hiding that background,
 * so the controller stays on an active object while its panel is hidden. Button handlers hold a
 * Ref to the controller and look it up at press time. The Dialogs returned name the backgrounds
 * and the buttons meant for Enter and Esc.
 */
#include <algorithm>

#include "content/GameHudPieces.h"
#include "content/PieceGuide.h"
#include "content/UiKit.h"
#include "content/art/UiArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/PieceCardControl.h"
#include "screens/PanelGameInfo.h"
#include "screens/PanelPieceCard.h"
#include "screens/PanelRateUs.h"

using namespace UiKit;

namespace GameHudPieces {
namespace {
Dialog BuildRateUs(GameObject* panelCanvas) {
    auto* rate = panelCanvas->AddComponent<PanelRateUs>();
    GameObject* rateBack = Stretch("Rate Background", panelCanvas);
    AddDim(rateBack, 0.7f);
    GameObject* ratePanel = Panel("Rate Panel", rateBack, {860, 900});
    Title(ratePanel, "Rate Title", "ENJOYING THE GAME?", -70, 64);
    GameObject* rateText = Element("Rate Text", ratePanel, {0.5f, 0.5f}, {0, 150}, {760, 200});
    AddLabel(rateText, "A rating helps us a lot.", 50, TEXT)->bold = false;
    Ref<PanelRateUs> rateRef(rate);
    // One handler serves all three buttons, and the index says which was pressed: 0 for RATE NOW,
    // 1 for NO THANKS, 2 for LATER. From top to bottom the buttons stand in the order 0, 2, 1, so
    // do not number them by position.
    auto rateCall = [rateRef](int i) {
        return [rateRef, i] {
            if (PanelRateUs* r = rateRef.Get()) r->HidePanelRateUs(i);
        };
    };
    MakeButton("PanelRateUs.HidePanelRateUs 0", ratePanel, {0.5f, 0}, {0, 390}, {520, 140}, rateCall(0),
               "RATE NOW", static_cast<int>(Icon::STAR), AMBER);
    Button* later = MakeButton("PanelRateUs.HidePanelRateUs 2", ratePanel, {0.5f, 0}, {0, 225}, {520, 140},
                               rateCall(2), "LATER", -1, BLUE);
    MakeButton("PanelRateUs.HidePanelRateUs 1", ratePanel, {0.5f, 0}, {0, 72}, {520, 140}, rateCall(1),
               "NO THANKS", -1, GREY);
    rate->background = Ref<GameObject>(rateBack);
    rateBack->SetActive(false);
    // Leaving the request without an answer is asking again later.
    return {rateBack, {later}, {later}};
}

Dialog BuildGameInfo(GameObject* panelCanvas) {
    auto* info = panelCanvas->AddComponent<PanelGameInfo>();
    GameObject* infoBack = Stretch("Info Background", panelCanvas);
    AddDim(infoBack, 0.7f);
    GameObject* infoPanel = Panel("Info Panel", infoBack, {900, 1100});
    Title(infoPanel, "Info Title", "GOOD TO KNOW", -70, 70);
    GameObject* infoText = Element("Info Text", infoPanel, {0.5f, 0.5f}, {0, 60}, {800, 640});
    // The lines are broken by hand. There are nine with the two blank ones, so at size 46 they
    // take 414 units before any line spacing, within the box's 640.
    AddLabel(infoText,
             "From now on you can skip\nup to three levels per world.\n\nStuck? The bulb places\nthe first "
             "marbles of the\nsolution for you.\n\nSolved levels can show\ntheir solution.",
             46, TEXT)
        ->bold = false;
    Ref<PanelGameInfo> infoRef(info);
    Button* infoOk = MakeButton(
        "PanelGameInfo.HidePanelInfo", infoPanel, {0.5f, 0}, {0, 65}, {420, 140},
        [infoRef] {
            if (PanelGameInfo* i = infoRef.Get()) i->HidePanelInfo();
        },
        "OK", static_cast<int>(Icon::CHECK), GREEN);
    info->background = Ref<GameObject>(infoBack);
    infoBack->SetActive(false);
    // OK is the only way out, so Enter and Esc share it.
    return {infoBack, {infoOk}, {infoOk}};
}
Dialog BuildPieceCard(GameObject* panelCanvas) {
    auto* card = panelCanvas->AddComponent<PanelPieceCard>();
    Ref<PanelPieceCard> cardRef(card);
    auto dismiss = [cardRef] {
        if (PanelPieceCard* c = cardRef.Get()) c->Dismiss();
    };
    // A tap anywhere dismisses the card; the board shows under a light dim.
    GameObject* back = Stretch("PanelPieceCard.Background", panelCanvas);
    AddDim(back, 0.5f);
    // The background is itself a button with the same handler as OK. Only OK goes into the Dialog,
    // since one of the two is enough for the keys.
    back->AddComponent<Button>()->onClick = dismiss;
    // Above the board, which stays in sight with the new piece on it.
    GameObject* panel = Element("Piece Card Panel", back, {0.5f, 0.5f}, {0, 480}, {820, 860});
    AddImage(panel, PanelSprite(), Color::White(), false);
    Title(panel, "Piece Card Title", "NEW PIECE", -66, 56);
    Image* piece = nullptr;
    // The call hands back the picture's Image through its last argument; the card needs it to
    // change the picture later.
    AddPieceGuidePicture(panel, "Piece Card Picture", ItemConstants::MIRROR_ROTATE, {0.5f, 1}, {0, -150}, 240,
                         &piece);
    card->imagePiece = Ref<Image>(piece);
    GameObject* name = Element("Piece Card Name", panel, {0.5f, 0.5f}, {0, -40}, {740, 90});
    card->LabelName = Ref<Label>(AddLabel(name, "", 64, Color::Hex(0xffd24a)));
    GameObject* line = Element("Piece Card Line", panel, {0.5f, 0.5f}, {0, -150}, {720, 120});
    Label* lineLabel = AddLabel(line, "", 46, TEXT);
    lineLabel->bold = false;
    lineLabel->minFit = 0.85f;  // two lines of a readable size rather than one tiny one
    card->LabelLine = Ref<Label>(lineLabel);
    Button* ok = MakeButton("PanelPieceCard.Dismiss", panel, {0.5f, 0}, {0, 60}, {400, 130}, dismiss, "OK",
                            static_cast<int>(Icon::CHECK), GREEN);
    // Only kinds listed in CARD_KINDS get a face. The faces follow the guide's order, not that of
    // CARD_KINDS, and a card kind without a guide entry gets none, so a new kind has to be added
    // in both places.
    for (const PieceGuideEntry& entry : PieceGuide())
        if (std::find(PieceCardControl::CARD_KINDS.begin(), PieceCardControl::CARD_KINDS.end(),
                      entry.kindCode) != PieceCardControl::CARD_KINDS.end())
            card->faces.push_back(
                {entry.kindCode, PieceGuidePicture(entry.kindCode), entry.name, entry.line});
    card->background = Ref<GameObject>(back);
    back->SetActive(false);
    return {back, {ok}, {ok}};
}
}  // namespace

Panels BuildPanels() {
    // One-off panels.
    GameObject* panelCanvas = MakeCanvas("Panels Canvas", "UI", 20);
    const Dialog rate = BuildRateUs(panelCanvas);
    const Dialog info = BuildGameInfo(panelCanvas);
    const Dialog card = BuildPieceCard(panelCanvas);
    return {rate, info, card};
}
}  // namespace GameHudPieces
