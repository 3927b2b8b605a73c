#include "content/GameHud.h"

#include <cmath>

#include "content/GameScene.h"
#include "content/UiKit.h"
#include "content/art/BoardArt.h"
#include "content/art/UiArt.h"
#include "core/Constants.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/GameControl.h"
#include "flow/TutorialControl.h"
#include "screens/KeyboardButtons.h"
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

// Sparks thrown from the world point under a UI element while its popup shows: a burst each time it
// opens, then `rate` a second.
class Celebration : public Component {
public:
    Ref<UIRect> anchor;
    int burst = 24;

    void Update() override {
        ParticleSystem* particles = GetComponent<ParticleSystem>();
        Camera* cam = Camera::Main();
        if (!particles || !cam || !anchor) return;
        const Rect r = anchor->ScreenRect();
        transform().SetPosition(cam->ScreenToWorldPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
        // A frame skipped means the popup was hidden in between: it has just opened again.
        if (Time::frameCount != lastFrame + 1) particles->Emit(burst);
        lastFrame = Time::frameCount;
    }

private:
    uint64_t lastFrame = 0;
};

struct SparkStyle {
    Color start, end;
    Vec3 gravity;
    float speedMin, speedMax;
};

// A celebration over `anchor`, shown with its popup (a child of it, so it is active exactly then).
GameObject* AddCelebration(const std::string& name, GameObject* popup, GameObject* anchor,
                           const SparkStyle& s, int burst, float rate) {
    static Sprite spark =
        MakeSprite("spark", {0.22f, 0.22f}, [](int w, int h) { return DrawSpark(std::max(w, h)); });
    GameObject* o = CreateObject(name, &popup->transform);
    auto* p = o->AddComponent<ParticleSystem>();
    p->sprite = spark;
    p->lifetimeMin = 0.8f;
    p->lifetimeMax = 1.5f;
    p->speedMin = s.speedMin;
    p->speedMax = s.speedMax;
    p->gravity = s.gravity;
    p->startSize = 1.7f;
    p->startColor = s.start;
    p->endColor = s.end;
    p->emitRate = rate;
    // In front of the popup layer, behind the tutorial and the fade.
    p->sortingLayerName = "UI Front";
    p->sortingOrder = 1;
    auto* c = o->AddComponent<Celebration>();
    c->anchor = Ref<UIRect>(anchor->GetComponent<UIRect>());
    c->burst = burst;
    return o;
}

// The caption and the glyph MakeButton put on `button`.
template <class T>
T* Part(Button* button, const std::string& suffix) {
    for (Transform* c : button->transform().Children())
        if (c->Owner().name == button->gameObject().name + suffix) return c->Owner().GetComponent<T>();
    return nullptr;
}

GameObject* Panel(const std::string& name, GameObject* parent, Vec2 size, Vec2 offset = {0, 0}) {
    GameObject* p = Element(name, parent, {0.5f, 0.5f}, offset, size);
    AddImage(p, PanelSprite());
    return p;
}

Label* Title(GameObject* panel, const std::string& name, const std::string& text, float y, float size = 76) {
    // Clear of the panel's bevelled frame on either side.
    GameObject* t = Element(name, panel, {0.5f, 1}, {0, y},
                            {panel->GetComponent<UIRect>()->sizeDelta.x - 150, size * 1.5f});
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
    GameObject* effect = Element("Play Effect", canvas, {0.5f, 0.5f}, {0, rowY}, {400, 190});
    AddImage(effect, ButtonSprite(true), Color::Hex(0x7dffb0, 0.35f), false);
    effect->AddComponent<Pulse>();
    hud->buttonPlayEffect = Ref<GameObject>(effect);
    Button* play = MakeButton("PanelHUD.Play", canvas, {0.5f, 0.5f}, {0, rowY}, {360, 160},
                              call(&PanelHUD::Play), "PLAY", static_cast<int>(Icon::PLAY), GREEN);
    hud->imageButtonPlay = Ref<Image>(play->GetComponent<Image>());
    hud->labelButtonPlay = Ref<Label>(Part<Label>(play, " Label"));
    hud->iconButtonPlay = Ref<Image>(Part<Image>(play, " Icon"));
    hud->spButtonPlay = {DisabledButtonSprite(), ButtonSprite(true)};
    Button* restart = MakeButton("PanelHUD.Restart", canvas, {0.5f, 0.5f}, {-340, rowY}, {160, 160},
                                 call(&PanelHUD::Restart), "", static_cast<int>(Icon::RESTART), BLUE);
    Button* hint = MakeButton("PanelHUD.UseHint", canvas, {0.5f, 0.5f}, {340, rowY}, {160, 160},
                              call(&PanelHUD::UseHint), "", static_cast<int>(Icon::HINT), AMBER);
    AddShine(hint->gameObject());
    hud->buttonHint = Ref<GameObject>(&hint->gameObject());
    Button* solution = MakeButton("PanelHUD.ShowSolution", canvas, {0.5f, 0.5f}, {340, rowY}, {160, 160},
                                  call(&PanelHUD::ShowSolution), "", static_cast<int>(Icon::SOLUTION), AMBER);
    hud->buttonSolution = Ref<GameObject>(&solution->gameObject());
    hud->SetButtonPlayEnable(false);

    // The difficulty in a word, beside the badge's pips (the badge itself is world art).
    const float badge = BADGE_HEIGHT * WORLD_TO_CANVAS;
    GameObject* word = Element("Level Difficulty Word", canvas, {0.5f, 0.5f},
                               {0.45f * badge, BADGE_Y * WORLD_TO_CANVAS}, {2.9f * badge, 0.66f * badge});
    // Empty until a level is set up, as the badge has no picture until then.
    Label* wordLabel = AddLabel(word, "", 0.5f * badge, Color::White());
    wordLabel->outlineColor = Color{0, 0, 0, 0.45f};
    hud->LabelDifficulty = Ref<Label>(wordLabel);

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
    // A short burst of gold as it opens.
    AddCelebration("Popup Complete Celebration", complete, star,
                   {Color::Hex(0xfff3c4), Color::Hex(0xffb347, 0), {0, -1.6f, 0}, 1.8f, 3.6f}, 48, 0);
    Button* next = MakeButton("PanelPopup.NextLevel", complete, {0.5f, 0}, {0, 200}, {460, 140},
                              pcall(&PanelPopup::NextLevel), "NEXT", static_cast<int>(Icon::PLAY), GREEN);
    MakeButton("PanelPopup.Restart", complete, {0.5f, 0}, {-150, 50}, {140, 120}, pcall(&PanelPopup::Restart),
               "", static_cast<int>(Icon::RESTART), BLUE);
    MakeButton("PanelPopup.BackToLevelElement", complete, {0.5f, 0}, {150, 50}, {140, 120},
               pcall(&PanelPopup::BackToLevelElement), "", static_cast<int>(Icon::BACK), GREY);
    popups->popupComplete = Ref<GameObject>(complete);

    // Title, room for a line under it, the Fun level's face, Retry, then Skip and Back.
    GameObject* fail = Panel("Popup Fail", menu, {panelSize.x, 860});
    auto* popupFail = fail->AddComponent<PopupFail>();
    popupFail->LabelFailText.emplace_back(Title(fail, "Popup Fail Title", "TRY AGAIN!", -70));
    GameObject* reason = Element("Popup Fail Reason", fail, {0.5f, 1}, {0, -158}, {740, 58});
    popupFail->LabelFailReason = Ref<Label>(AddLabel(reason, "", 44, Color::Hex(0xffb3ba)));
    popupFail->LabelFailReason->bold = false;
    static Sprite face =
        MakeSprite("mocking-face", {1, 1}, [](int w, int h) { return DrawMockingFace(std::min(w, h)); });
    GameObject* smile = Element("Popup Fail Smile", fail, {0.5f, 0.5f}, {0, 140}, {160, 160});
    AddImage(smile, face, Color::White(), false);
    smile->SetActive(false);
    popupFail->smileIcon = Ref<GameObject>(smile);
    Button* retry = MakeButton("PanelPopup.Restart", fail, {0.5f, 0}, {0, 330}, {460, 140},
                               pcall(&PanelPopup::Restart), "RETRY", static_cast<int>(Icon::RESTART), BLUE);
    Button* skip = MakeButton("PanelPopup.SkipLevel", fail, {0.5f, 0}, {-110, 160}, {360, 130},
                              pcall(&PanelPopup::SkipLevel), "", -1, AMBER);
    // The word, then the skips left of the element as three marks.
    AddLabel(Element("PanelPopup.SkipLevel Label", &skip->gameObject(), {0, 0.5f}, {28, 0}, {140, 80}),
             "SKIP", 50);
    GameObject* skipCaption =
        Element("PanelPopup.SkipLevel Caption", &skip->gameObject(), {1, 0.5f}, {-24, 0}, {165, 55});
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
    // One celebration per main element, in its colours: earth's motes settle, water's drops fall, air's
    // sparks drift up, fire's embers rise.
    const SparkStyle elementSparks[] = {
        {Color::Hex(0xb6f07a), Color::Hex(0xc8a85a, 0), {0, -1.2f, 0}, 1.4f, 3.0f},
        {Color::Hex(0x9fe0ff), Color::Hex(0x3aa0e8, 0), {0, -3.2f, 0}, 1.6f, 3.2f},
        {Color::Hex(0xffffff), Color::Hex(0xbfd8ff, 0), {0, 1.0f, 0}, 1.2f, 2.6f},
        {Color::Hex(0xffe08a), Color::Hex(0xff5a1a, 0), {0, 2.0f, 0}, 1.2f, 2.8f},
    };
    for (int e = 0; e < 4; ++e) {
        GameObject* fx = AddCelebration("Popup Create Effect " + std::to_string(e), create, icon,
                                        elementSparks[e], 36, 14);
        fx->SetActive(false);
        popupCreate->elementEffects[static_cast<size_t>(e)] = Ref<GameObject>(fx);
    }
    GameObject* name = Element("Popup Create Name", create, {0.5f, 0.5f}, {0, -160}, {780, 120});
    popupCreate->LabelElementName.emplace_back(AddLabel(name, "EARTH", 90, Color::Hex(0xffd24a)));
    Button* proceed =
        MakeButton("PanelPopup.BackToSelectElement", create, {0.5f, 0}, {0, 60}, {460, 140},
                   pcall(&PanelPopup::BackToSelectElement), "CONTINUE", static_cast<int>(Icon::PLAY), GREEN);
    popups->popupCreate = Ref<GameObject>(create);

    GameObject* hintPopup = Panel("Popup Hint", menu, panelSize);
    Title(hintPopup, "Popup Hint Title", "NEED A HINT?", -70);
    GameObject* hintText = Element("Popup Hint Text", hintPopup, {0.5f, 0.5f}, {0, 88}, {720, 220});
    AddLabel(hintText, "Watch a short video\nand one more marble\nis placed for you.", 50, TEXT)->bold =
        false;
    auto* popupHint = hintPopup->AddComponent<PopupHint>();
    GameObject* noVideo = Element("Popup Hint No Video", hintPopup, {0.5f, 0.5f}, {0, -30}, {760, 60});
    AddLabel(noVideo, "No videos can be shown here.", 38, Color::Hex(0xff9b8a))->bold = false;
    noVideo->SetActive(false);
    popupHint->noVideoText = Ref<GameObject>(noVideo);
    Button* watch =
        MakeButton("PanelPopup.WatchAdsForHint", hintPopup, {0.5f, 0}, {0, 176}, {520, 130},
                   pcall(&PanelPopup::WatchAdsForHint), "WATCH", static_cast<int>(Icon::PLAY), AMBER);
    popupHint->buttonWatch = Ref<Button>(watch);
    Button* close = MakeButton("PanelPopup.HideHintPopup", hintPopup, {0.5f, 0}, {0, 48}, {300, 100},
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
    Button* later = MakeButton("PanelRateUs.HidePanelRateUs 2", ratePanel, {0.5f, 0}, {0, 225}, {520, 120},
                               rateCall(2), "LATER", -1, BLUE);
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
    Button* infoOk = MakeButton(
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
    // In the Play row, where the Hint button stands on later levels: clear of the caption and the badge.
    Button* ok = MakeButton(
        "TutorialControl.TutorialEnd", tutorialCanvas, {0.5f, 0.5f}, {340, rowY}, {160, 160},
        [tutorialRef] {
            if (TutorialControl* t = tutorialRef.Get()) t->TutorialEnd();
        },
        "OK", -1, GREEN);
    tutorial.buttonTutorialOk = Ref<GameObject>(&ok->gameObject());
    ok->gameObject().SetActive(false);

    // Keys: Space, R and H on the HUD; Enter on the main button of whatever is open. The rate request
    // takes it for LATER: a stray Enter must not leave the game for the store.
    auto* keys = canvas->AddComponent<KeyboardButtons>();
    auto refs = [](std::initializer_list<Button*> buttons) {
        std::vector<Ref<Button>> out;
        for (Button* b : buttons)
            out.emplace_back(b);
        return out;
    };
    keys->bindings = {{"Space", refs({play})}, {"R", refs({restart})}, {"H", refs({hint, solution})}};
    keys->dialogs = {
        {Ref<GameObject>(complete), refs({next})},       {Ref<GameObject>(fail), refs({retry})},
        {Ref<GameObject>(create), refs({proceed})},      {Ref<GameObject>(hintPopup), refs({watch, close})},
        {Ref<GameObject>(rateBack), refs({later})},      {Ref<GameObject>(infoBack), refs({infoOk})},
        {Ref<GameObject>(&ok->gameObject()), refs({ok})}};
    GameObject* frame = Stretch("Key Focus Frame", popupCanvas, -22);
    static Sprite frameSprite =
        MakeSprite("key-focus-frame", {1, 1}, [](int w, int h) { return DrawFocusFrame(w, h); });
    AddImage(frame, frameSprite, Color::White(), false);
    frame->SetActive(false);
    keys->focusFrame = Ref<GameObject>(frame);

    // Fade curtain, in front of everything.
    GameObject* fadeCanvas = MakeCanvas("Fade Canvas", "UI Front", 1000);
    GameObject* curtain = Stretch("Fade Curtain", fadeCanvas);
    auto* fade = fadeCanvas->AddComponent<PanelFade>();
    fade->imageFade = Ref<Image>(AddImage(curtain, nullptr, Color::Black(), true));
}
