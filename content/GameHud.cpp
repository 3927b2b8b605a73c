/*
 * Assembles the game screen's interface and wires the parts that span several canvases: the key
 * bindings, the share toast and the fade curtain. BuildHud, BuildPopups, BuildPanels and
 * BuildTutorial return plain pointers to what they made, and BuildKeys turns those into Refs held
 * by a KeyboardButtons on the HUD canvas. BuildKeys therefore has to run after these four, while
 * the toast and the curtain use nothing returned earlier. Panel and Title are helpers shared with
 * the popups and the one-off panels.
 */
#include "content/GameHud.h"

#include "content/GameHudPieces.h"
#include "content/UiKit.h"
#include "content/art/UiArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "screens/KeyboardButtons.h"
#include "screens/PanelFade.h"
#include "screens/ShareToast.h"

using namespace UiKit;

void BuildGameHud(TutorialControl& tutorial) {
    using namespace GameHudPieces;
    // These structs last only for this call; whatever must outlive it is copied into Refs by
    // BuildKeys.
    const Hud hud = BuildHud();
    const Popups popups = BuildPopups();
    const Panels panels = BuildPanels();
    const Dialog tutorialOk = BuildTutorial(tutorial);
    BuildKeys(hud, popups, panels, tutorialOk);
    BuildShareToast();
    BuildFade();
}

namespace GameHudPieces {
GameObject* Panel(const std::string& name, GameObject* parent, Vec2 size, Vec2 offset) {
    GameObject* p = Element(name, parent, {0.5f, 0.5f}, offset, size);
    AddImage(p, PanelSprite());
    return p;
}

// Hangs the title from the panel's top centre, so a negative y moves it down into the panel. The
// panel must carry a UIRect, as its width sets the title's: 820 wide with size 66 gives a box of
// 670 by 99.
Label* Title(GameObject* panel, const std::string& name, const std::string& text, float y, float size) {
    // Clear of the panel's bevelled frame on either side.
    GameObject* t = Element(name, panel, {0.5f, 1}, {0, y},
                            {panel->GetComponent<UIRect>()->sizeDelta.x - 150, size * 1.5f});
    return AddLabel(t, text, size, TEXT);
}

void BuildKeys(const Hud& hud, const Popups& popups, const Panels& panels, const Dialog& tutorialOk) {
    // Keys: Space, R and H on the HUD; Enter on the main button of whatever is open. The rate request
    // takes it for LATER: a stray Enter must not leave the game for the store.
    auto* keys = hud.canvas->AddComponent<KeyboardButtons>();
    auto refs = [](std::initializer_list<Button*> buttons) {
        std::vector<Ref<Button>> out;
        for (Button* b : buttons)
            out.emplace_back(b);
        return out;
    };
    // H lists both Hint and Solution, which BuildHud places on the same spot of the Play row.
    keys->bindings = {{"Space", refs({hud.play})},
                      {"R", refs({hud.restart})},
                      {"H", refs({hud.hint, hud.solution})},
                      {"C", refs({hud.share})}};
    keys->backButtons = refs({hud.back});
    auto toRefs = [](const std::vector<Button*>& buttons) {
        return std::vector<Ref<Button>>(buttons.begin(), buttons.end());
    };
    // The order inside each list is kept, as the first button is the main one.
    for (const Dialog* d : {&popups.complete, &popups.fail, &popups.create, &popups.hint, &panels.rate,
                            &panels.info, &panels.card, &tutorialOk})
        keys->dialogs.push_back({Ref<GameObject>(d->shown), toRefs(d->buttons), toRefs(d->close)});
    GameObject* frame = Stretch("Key Focus Frame", popups.canvas, -22);
    static Sprite frameSprite =
        MakeSprite("key-focus-frame", {1, 1}, [](int w, int h) { return DrawFocusFrame(w, h); });
    AddImage(frame, frameSprite, Color::White(), false);
    frame->SetActive(false);
    keys->focusFrame = Ref<GameObject>(frame);
}

void BuildShareToast() {
    // Over the popups (the complete popup shares too), under the panels; it takes no presses.
    GameObject* canvas = MakeCanvas("Toast Canvas", "UI", 15);
    auto* toast = canvas->AddComponent<ShareToast>();
    GameObject* pill = Element("Share Toast", canvas, {0.5f, 1}, {0, -194}, {560, 92});
    AddImage(pill, ButtonSprite(false), Color::Hex(0x111a33, 0.92f), false);
    GameObject* line = Element("Share Toast Text", pill, {0.5f, 0.5f}, {0, 0}, {500, 80});
    toast->label = Ref<Label>(AddLabel(line, "", 46, TEXT));
    toast->panel = Ref<GameObject>(pill);
    // Only the pill is hidden: the ShareToast sits on the canvas, which stays active, and reaches
    // the pill and its label through the two Refs.
    pill->SetActive(false);
}

void BuildFade() {
    // Fade curtain, in front of everything.
    GameObject* fadeCanvas = MakeCanvas("Fade Canvas", "UI Front", 1000);
    GameObject* curtain = Stretch("Fade Curtain", fadeCanvas);
    auto* fade = fadeCanvas->AddComponent<PanelFade>();
    fade->imageFade = Ref<Image>(AddImage(curtain, nullptr, Color::Black(), true));
}
}  // namespace GameHudPieces
