#include "content/GameHudPieces.h"
#include "content/UiKit.h"
#include "content/art/UiArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/PanelGameInfo.h"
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
    auto rateCall = [rateRef](int i) {
        return [rateRef, i] {
            if (PanelRateUs* r = rateRef.Get()) r->HidePanelRateUs(i);
        };
    };
    MakeButton("PanelRateUs.HidePanelRateUs 0", ratePanel, {0.5f, 0}, {0, 390}, {520, 130}, rateCall(0),
               "RATE NOW", static_cast<int>(Icon::STAR), AMBER);
    Button* later = MakeButton("PanelRateUs.HidePanelRateUs 2", ratePanel, {0.5f, 0}, {0, 225}, {520, 120},
                               rateCall(2), "LATER", -1, BLUE);
    MakeButton("PanelRateUs.HidePanelRateUs 1", ratePanel, {0.5f, 0}, {0, 70}, {520, 120}, rateCall(1),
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
    AddLabel(infoText,
             "From now on you can skip\nup to three levels per world.\n\nStuck? The bulb places\nthe first "
             "marbles of the\nsolution for you.\n\nSolved levels can show\ntheir solution.",
             46, TEXT)
        ->bold = false;
    Ref<PanelGameInfo> infoRef(info);
    Button* infoOk = MakeButton(
        "PanelGameInfo.HidePanelInfo", infoPanel, {0.5f, 0}, {0, 60}, {420, 130},
        [infoRef] {
            if (PanelGameInfo* i = infoRef.Get()) i->HidePanelInfo();
        },
        "OK", static_cast<int>(Icon::CHECK), GREEN);
    info->background = Ref<GameObject>(infoBack);
    infoBack->SetActive(false);
    return {infoBack, {infoOk}, {infoOk}};
}
}  // namespace

Panels BuildPanels() {
    // One-off panels.
    GameObject* panelCanvas = MakeCanvas("Panels Canvas", "UI", 20);
    const Dialog rate = BuildRateUs(panelCanvas);
    const Dialog info = BuildGameInfo(panelCanvas);
    return {rate, info};
}
}  // namespace GameHudPieces
