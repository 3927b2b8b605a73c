#include <cmath>

#include "content/GameHudPieces.h"
#include "content/GameScene.h"
#include "content/UiKit.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "screens/PanelHUD.h"

using namespace UiKit;

namespace {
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

// The caption and the glyph MakeButton put on `button`.
template <class T>
T* Part(Button* button, const std::string& suffix) {
    for (Transform* c : button->transform().Children())
        if (c->Owner().name == button->gameObject().name + suffix) return c->Owner().GetComponent<T>();
    return nullptr;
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
}  // namespace

namespace GameHudPieces {
Hud BuildHud() {
    GameObject* canvas = MakeCanvas("HUD Canvas", "UI", 0);
    auto* hud = canvas->AddComponent<PanelHUD>();
    Ref<PanelHUD> hudRef(hud);
    auto call = [hudRef](void (PanelHUD::*fn)()) {
        return [hudRef, fn] {
            if (PanelHUD* h = hudRef.Get()) (h->*fn)();
        };
    };

    // The caption stands centred between the corner buttons, clear of Share beside the speed button.
    GameObject* caption = Element("Level Caption", canvas, {0.5f, 1}, {0, -70}, {380, 120});
    hud->LabelLevelNumber = Ref<Label>(AddLabel(caption, "LEVEL 01", 84, TEXT));
    GameObject* column = Column("HUD Column", canvas);
    Button* back = MakeButton("PanelHUD.BackToLevelElement", column, {0, 1}, {40, -40}, {150, 150},
                              call(&PanelHUD::BackToLevelElement), "", static_cast<int>(Icon::BACK), GREY);
    // The run's speed, in the corner opposite Back: clear of the caption on every screen shape.
    Button* speed = MakeButton("PanelHUD.ToggleSpeed", column, {1, 1}, {-40, -40}, {150, 150},
                               call(&PanelHUD::ToggleSpeed), "1\u00d7", -1, GREY);
    hud->LabelSpeed = Ref<Label>(speed->gameObject().GetComponentInChildren<Label>());
    // Share, beside the speed: 132 units are 44 CSS pixels on a phone 360 pixels wide.
    Button* share = MakeButton("PanelHUD.Share", column, {1, 1}, {-206, -49}, {132, 132},
                               call(&PanelHUD::Share), "", static_cast<int>(Icon::SHARE), GREY);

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
    return {canvas, play, restart, hint, solution, back, share};
}
}  // namespace GameHudPieces
