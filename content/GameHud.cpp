#include "content/GameHud.h"

#include <cmath>

#include "content/GameScene.h"
#include "content/UiKit.h"
#include "content/art/BoardArt.h"
#include "core/Constants.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/GameControl.h"
#include "flow/TutorialControl.h"
#include "screens/PanelFade.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "screens/PanelRateUs.h"

using namespace UiKit;

namespace {
const Color BLUE = Color::Hex(0x2f6df6);
const Color GREEN = Color::Hex(0x22a35a);
const Color AMBER = Color::Hex(0xe0902a);
const Color GREY = Color::Hex(0x4a5572);
const Color TEXT = Color::Hex(0xf4f1de);

// Breathes its object's scale: the attention effect behind an enabled Play button.
class Pulse : public Component {
public:
    float amount = 0.06f;
    void Update() override {
        const float s = 1.0f + amount * std::sin(static_cast<float>(Time::time) * 4.0f);
        transform().localScale = {s, s, 1};
        Runtime::Current().RequestRedraw();
    }
};

// A short brightening of the hint button: the "IsShine" trigger plays it once.
void AddShine(GameObject& button) {
    auto* anim = button.AddComponent<Animator>();
    anim->AddState({"Idle", 0, false, nullptr, {}});
    anim->AddState({"Shine",
                    0.6f,
                    false,
                    [](GameObject& o, float t) {
                        const float s = 1.0f + 0.12f * std::sin(t / 0.6f * 3.14159f);
                        o.transform.localScale = {s, s, 1};
                    },
                    {}});
    anim->AddTransition({"Idle", "Shine", "IsShine", true, false});
    anim->AddTransition({"Shine", "Idle", "", true, true});
    anim->SetTrigger("IsShine");
    anim->ResetTrigger("IsShine");
}

GameObject* Panel(const std::string& name, GameObject* parent, Vec2 size, Vec2 offset = {0, 0}) {
    GameObject* p = Element(name, parent, {0.5f, 0.5f}, offset, size);
    AddImage(p, PanelSprite());
    return p;
}

Label* Title(GameObject* panel, const std::string& name, const std::string& text, float y, float size = 76) {
    GameObject* t = Element(name, panel, {0.5f, 1}, {0, y},
                            {panel->GetComponent<UIRect>()->sizeDelta.x - 80, size * 1.5f});
    return AddLabel(t, text, size, TEXT);
}

Sprite SkipCaption(int left) {
    return MakeSprite("skip-caption" + std::to_string(left), {3, 1}, [left](int w, int h) {
        Pixmap out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
        const int size = h;
        for (int k = 0; k < 3; ++k) {
            const Pixmap icon = DrawIcon(Icon::SKIP, size);
            const int x0 = (w - 3 * size) / 2 + k * size;
            const float alpha = k < left ? 1.0f : 0.25f;
            for (int y = 0; y < size && y < h; ++y)
                for (int x = 0; x < size; ++x) {
                    const int dx = x0 + x;
                    if (dx < 0 || dx >= w) continue;
                    const uint8_t* s = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
                    uint8_t* d = &out.rgba[(static_cast<size_t>(y) * w + dx) * 4];
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    d[3] = static_cast<uint8_t>(s[3] * alpha);
                }
        }
        return out;
    });
}

// The Play face while Play cannot be pressed: the button drained of colour, so the tint barely shows.
Sprite DisabledButtonSprite() {
    static Sprite s = MakeSprite("button-disabled", {1, 1}, [](int w, int h) {
        Pixmap p = DrawButton(w, h, false);
        for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
            const int grey = (p.rgba[i] * 3 + p.rgba[i + 1] * 5 + p.rgba[i + 2] * 2) / 10;
            const uint8_t v = static_cast<uint8_t>(grey * 0.45f + 30);
            p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = v;
        }
        return p;
    });
    return s;
}

Template TutorialTemplate() {
    static Sprite hand =
        MakeSprite("hand", {0.9f, 0.9f}, [](int w, int h) { return DrawPointingHand(std::max(w, h)); });
    return Template{
        "Tutorial", [](GameObject& o) {
            o.AddComponent<Tutorial>();
            GameObject* handObj = CreateObject("Tutorial Hand", &o.transform);
            auto* sr = handObj->AddComponent<SpriteRenderer>();
            sr->sprite = hand;
            sr->sortingLayerName = "UI Front";
            sr->sortingOrder = 50;
            // The demonstrated marble: picked from the row, carried to the marked cell, left there.
            static Sprite marble = MakeSprite(
                "tutorial-marble", {AreaConstants::PIXEL, AreaConstants::PIXEL},
                [](int w, int h) { return DrawMarble(ItemConstants::MARBLE_BLUE, std::max(w, h)); });
            GameObject* marbleObj = CreateObject("Tutorial Marble", &o.transform);
            auto* mr = marbleObj->AddComponent<SpriteRenderer>();
            mr->sprite = marble;
            mr->sortingLayerName = "UI Front";
            mr->sortingOrder = 49;
            Ref<GameObject> marbleRef(marbleObj);
            const Vec3 from{ROW_ANCHOR_X, ROW_ANCHOR_Y - 0.35f, 0};
            const Vec3 to{BOARD_ANCHOR_X, BOARD_ANCHOR_Y + 5 * AreaConstants::PIXEL - 0.35f, 0};
            const Vec3 play{0, PLAY_ROW_Y - 0.35f, 0};
            auto* anim = o.AddComponent<Animator>();
            Ref<GameObject> handRef(handObj);
            anim->AddState({"Run",
                            3.6f,
                            false,
                            [handRef, marbleRef, from, to, play](GameObject&, float t) {
                                GameObject* h = handRef.Get();
                                if (!h) return;
                                auto ease = [](float u) { return u * u * (3 - 2 * u); };
                                Vec3 p = from;
                                if (t < 0.5f)
                                    p = from;
                                else if (t < 1.7f)
                                    p = from + (to - from) * ease((t - 0.5f) / 1.2f);
                                else if (t < 2.2f)
                                    p = to;
                                else if (t < 3.0f)
                                    p = to + (play - to) * ease((t - 2.2f) / 0.8f);
                                else
                                    p = play;
                                h->transform.SetPosition(p);
                                if (GameObject* m = marbleRef.Get()) {
                                    // The fingertip holds the marble from the press until the drop.
                                    const Vec3 tip{0, 0.35f, 0};
                                    const Vec3 mp = t < 1.7f ? p + tip : to + tip;
                                    m->transform.SetPosition(mp);
                                    const float grow = t < 0.35f ? 1.0f : (t < 1.7f ? 1.2f : 1.0f);
                                    m->transform.localScale = {grow, grow, 1};
                                    if (auto* ms = m->GetComponent<SpriteRenderer>())
                                        ms->color.a = Clamp01(t / 0.25f);
                                }
                                const bool pressing = (t > 0.35f && t < 1.8f) || t > 3.1f;
                                const float s = pressing ? 0.88f : 1.0f;
                                h->transform.localScale = {s, s, 1};
                            },
                            {{3.6f, "Complete"}}});
        }};
}
}  // namespace

void BuildGameHud(TutorialControl& tutorial) {
    GameObject* canvas = MakeCanvas("HUD Canvas", "UI", 0);
    auto* hud = canvas->AddComponent<PanelHUD>();
    Ref<PanelHUD> hudRef(hud);
    auto call = [hudRef](void (PanelHUD::*fn)()) {
        return [hudRef, fn] {
            if (PanelHUD* h = hudRef.Get()) (h->*fn)();
        };
    };

    GameObject* caption = Element("Level Caption", canvas, {0.5f, 1}, {0, -70}, {640, 120});
    hud->LabelLevelNumber = Ref<Label>(AddLabel(caption, "LEVEL 01", 84, TEXT));
    MakeButton("PanelHUD.BackToLevelElement", canvas, {0, 1}, {40, -40}, {150, 150},
               call(&PanelHUD::BackToLevelElement), "", static_cast<int>(Icon::BACK), GREY);
    // The run's speed, in the corner opposite Back: clear of the caption on every screen shape.
    Button* speed = MakeButton("PanelHUD.ToggleSpeed", canvas, {1, 1}, {-40, -40}, {150, 150},
                               call(&PanelHUD::ToggleSpeed), "1\u00d7", -1, GREY);
    hud->LabelSpeed = Ref<Label>(speed->gameObject().GetComponentInChildren<Label>());

    const float rowY = PLAY_ROW_Y * WORLD_TO_CANVAS;
    GameObject* effect = Element("Play Effect", canvas, {0.5f, 0.5f}, {0, rowY}, {360, 190});
    AddImage(effect, ButtonSprite(true), Color::Hex(0x7dffb0, 0.35f), false);
    effect->AddComponent<Pulse>();
    hud->buttonPlayEffect = Ref<GameObject>(effect);
    Button* play = MakeButton("PanelHUD.Play", canvas, {0.5f, 0.5f}, {0, rowY}, {320, 160},
                              call(&PanelHUD::Play), "PLAY", static_cast<int>(Icon::PLAY), GREEN);
    hud->imageButtonPlay = Ref<Image>(play->GetComponent<Image>());
    hud->spButtonPlay = {DisabledButtonSprite(), ButtonSprite(true)};
    MakeButton("PanelHUD.Restart", canvas, {0.5f, 0.5f}, {-340, rowY}, {160, 160}, call(&PanelHUD::Restart),
               "", static_cast<int>(Icon::RESTART), BLUE);
    Button* hint = MakeButton("PanelHUD.UseHint", canvas, {0.5f, 0.5f}, {340, rowY}, {160, 160},
                              call(&PanelHUD::UseHint), "", static_cast<int>(Icon::HINT), AMBER);
    AddShine(hint->gameObject());
    hud->buttonHint = Ref<GameObject>(&hint->gameObject());
    Button* solution = MakeButton("PanelHUD.ShowSolution", canvas, {0.5f, 0.5f}, {340, rowY}, {160, 160},
                                  call(&PanelHUD::ShowSolution), "", static_cast<int>(Icon::SOLUTION), AMBER);
    hud->buttonSolution = Ref<GameObject>(&solution->gameObject());
    hud->SetButtonPlayEnable(false);

    // Popup layer.
    GameObject* popupCanvas = MakeCanvas("Popup Canvas", "UI", 10);
    auto* popups = popupCanvas->AddComponent<PanelPopup>();
    Ref<PanelPopup> pop(popups);
    auto pcall = [pop](void (PanelPopup::*fn)()) {
        return [pop, fn] {
            if (PanelPopup* p = pop.Get()) (p->*fn)();
        };
    };
    GameObject* menu = Stretch("Popup Menu", popupCanvas);
    AddDim(menu, 0.62f);
    popups->popupMenu = Ref<GameObject>(menu);
    const Vec2 panelSize{820, 760};

    GameObject* complete = Panel("Popup Complete", menu, panelSize);
    Title(complete, "Popup Complete Title", "LEVEL COMPLETE!", -70, 66);
    GameObject* star = Element("Popup Complete Star", complete, {0.5f, 0.5f}, {0, 90}, {220, 220});
    AddImage(star, IconSprite(Icon::STAR), Color::Hex(0xffd24a), false);
    MakeButton("PanelPopup.NextLevel", complete, {0.5f, 0}, {0, 200}, {460, 140},
               pcall(&PanelPopup::NextLevel), "NEXT", static_cast<int>(Icon::PLAY), GREEN);
    MakeButton("PanelPopup.Restart", complete, {0.5f, 0}, {-150, 50}, {140, 120}, pcall(&PanelPopup::Restart),
               "", static_cast<int>(Icon::RESTART), BLUE);
    MakeButton("PanelPopup.BackToLevelElement", complete, {0.5f, 0}, {150, 50}, {140, 120},
               pcall(&PanelPopup::BackToLevelElement), "", static_cast<int>(Icon::BACK), GREY);
    popups->popupComplete = Ref<GameObject>(complete);

    GameObject* fail = Panel("Popup Fail", menu, panelSize);
    auto* popupFail = fail->AddComponent<PopupFail>();
    popupFail->LabelFailText.emplace_back(Title(fail, "Popup Fail Title", "TRY AGAIN!", -70));
    GameObject* reason = Element("Popup Fail Reason", fail, {0.5f, 1}, {0, -170}, {740, 70});
    popupFail->LabelFailReason = Ref<Label>(AddLabel(reason, "", 46, Color::Hex(0xffb3ba)));
    popupFail->LabelFailReason->bold = false;
    GameObject* smile = Element("Popup Fail Smile", fail, {0.5f, 0.5f}, {0, 90}, {200, 200});
    AddImage(smile, IconSprite(Icon::STAR), Color::Hex(0xff6b6b), false);
    smile->SetActive(false);
    popupFail->smileIcon = Ref<GameObject>(smile);
    MakeButton("PanelPopup.Restart", fail, {0.5f, 0}, {0, 330}, {460, 140}, pcall(&PanelPopup::Restart),
               "RETRY", static_cast<int>(Icon::RESTART), BLUE);
    Button* skip = MakeButton("PanelPopup.SkipLevel", fail, {0.5f, 0}, {-110, 160}, {360, 130},
                              pcall(&PanelPopup::SkipLevel), "", -1, AMBER);
    GameObject* skipCaption =
        Element("PanelPopup.SkipLevel Caption", &skip->gameObject(), {0.5f, 0.5f}, {0, 0}, {270, 80});
    popupFail->imageSkipText = Ref<Image>(AddImage(skipCaption, SkipCaption(3), Color::White(), false));
    for (int k = 0; k < 4; ++k)
        popupFail->spButtonSkip[static_cast<size_t>(k)] = SkipCaption(k);
    popupFail->buttonSkip = Ref<Button>(skip);
    MakeButton("PanelPopup.BackToLevelElement", fail, {0.5f, 0}, {200, 160}, {140, 130},
               pcall(&PanelPopup::BackToLevelElement), "", static_cast<int>(Icon::BACK), GREY);
    popups->popupFail = Ref<GameObject>(fail);

    GameObject* create = Panel("Popup Create", menu, {860, 980});
    auto* popupCreate = create->AddComponent<PopupCreate>();
    Title(create, "Popup Create Title", "ELEMENT CREATED", -60, 64);
    GameObject* icon = Element("Popup Create Icon", create, {0.5f, 0.5f}, {0, 90}, {380, 380});
    popupCreate->imageElementIcon = Ref<Image>(AddImage(icon, nullptr, Color::White(), false));
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
        const auto element = static_cast<ElementTypes>(e);
        popupCreate->spElements[static_cast<size_t>(e)] =
            MakeSprite(std::string("element") + std::to_string(e), {1, 1},
                       [element](int w, int h) { return DrawElementIcon(element, std::max(w, h)); });
    }
    GameObject* name = Element("Popup Create Name", create, {0.5f, 0.5f}, {0, -160}, {780, 120});
    popupCreate->LabelElementName.emplace_back(AddLabel(name, "EARTH", 90, Color::Hex(0xffd24a)));
    MakeButton("PanelPopup.BackToSelectElement", create, {0.5f, 0}, {0, 60}, {460, 140},
               pcall(&PanelPopup::BackToSelectElement), "CONTINUE", static_cast<int>(Icon::PLAY), GREEN);
    popups->popupCreate = Ref<GameObject>(create);

    GameObject* hintPopup = Panel("Popup Hint", menu, panelSize);
    Title(hintPopup, "Popup Hint Title", "NEED A HINT?", -70);
    GameObject* hintText = Element("Popup Hint Text", hintPopup, {0.5f, 0.5f}, {0, 70}, {720, 220});
    AddLabel(hintText, "Watch a short video\nand one more marble\nis placed for you.", 50, TEXT)->bold =
        false;
    MakeButton("PanelPopup.WatchAdsForHint", hintPopup, {0.5f, 0}, {0, 200}, {520, 140},
               pcall(&PanelPopup::WatchAdsForHint), "WATCH", static_cast<int>(Icon::PLAY), AMBER);
    MakeButton("PanelPopup.HideHintPopup", hintPopup, {0.5f, 0}, {0, 50}, {300, 110},
               pcall(&PanelPopup::HideHintPopup), "CLOSE", -1, GREY);
    popups->popupHint = Ref<GameObject>(hintPopup);
    popups->ShowHidePopups(false, false, false, false);
    menu->SetActive(false);

    // One-off panels.
    GameObject* panelCanvas = MakeCanvas("Panels Canvas", "UI", 20);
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
    MakeButton("PanelRateUs.HidePanelRateUs 2", ratePanel, {0.5f, 0}, {0, 225}, {520, 120}, rateCall(2),
               "LATER", -1, BLUE);
    MakeButton("PanelRateUs.HidePanelRateUs 1", ratePanel, {0.5f, 0}, {0, 70}, {520, 120}, rateCall(1),
               "NO THANKS", -1, GREY);
    rate->background = Ref<GameObject>(rateBack);
    rateBack->SetActive(false);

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
    MakeButton(
        "PanelGameInfo.HidePanelInfo", infoPanel, {0.5f, 0}, {0, 60}, {420, 130},
        [infoRef] {
            if (PanelGameInfo* i = infoRef.Get()) i->HidePanelInfo();
        },
        "OK", static_cast<int>(Icon::CHECK), GREEN);
    info->background = Ref<GameObject>(infoBack);
    infoBack->SetActive(false);

    // Tutorial: the demonstration runs in the world; its OK button sits above it.
    tutorial.templateTutorial = TutorialTemplate();
    GameObject* tutorialCanvas = MakeCanvas("Tutorial Canvas", "UI Front", 5);
    Ref<TutorialControl> tutorialRef(&tutorial);
    Button* ok = MakeButton(
        "TutorialControl.TutorialEnd", tutorialCanvas, {0.5f, 0.5f}, {0, 700}, {360, 140},
        [tutorialRef] {
            if (TutorialControl* t = tutorialRef.Get()) t->TutorialEnd();
        },
        "OK", static_cast<int>(Icon::CHECK), GREEN);
    tutorial.buttonTutorialOk = Ref<GameObject>(&ok->gameObject());
    ok->gameObject().SetActive(false);

    // Fade curtain, in front of everything.
    GameObject* fadeCanvas = MakeCanvas("Fade Canvas", "UI Front", 1000);
    GameObject* curtain = Stretch("Fade Curtain", fadeCanvas);
    auto* fade = fadeCanvas->AddComponent<PanelFade>();
    fade->imageFade = Ref<Image>(AddImage(curtain, nullptr, Color::Black(), true));
}
