/*
 * Builds the tutorial's moving demonstration and its OK button. The template holds a hand and a
 * marble, both moved by a single Animator state whose function computes position, scale and
 * opacity from the elapsed time alone. BuildTutorial stores that template and a handle to the
 * button in TutorialControl, and the button calls back into the same control to end the tutorial.
 */
#include "content/GameHudPieces.h"
#include "content/GameScene.h"
#include "content/UiKit.h"
#include "content/art/BoardArt.h"
#include "content/art/UiArt.h"
#include "core/Constants.h"
#include "engine/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "flow/Tutorial.h"
#include "flow/TutorialControl.h"

using namespace UiKit;

namespace {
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
            // One above the demonstrated marble at 49, so the hand is drawn over the piece it
            // holds.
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
            // Positions are for the hand's centre, 0.35 below the point it touches. Adding the tip
            // offset further down puts the marble exactly on row slot 0, and later on the cell
            // five above cell (0, 0).
            const Vec3 from{ROW_ANCHOR_X, ROW_ANCHOR_Y - 0.35f, 0};
            const Vec3 to{BOARD_ANCHOR_X, BOARD_ANCHOR_Y + 5 * AreaConstants::PIXEL - 0.35f, 0};
            const Vec3 play{0, PLAY_ROW_Y - 0.35f, 0};
            auto* anim = o.AddComponent<Animator>();
            Ref<GameObject> handRef(handObj);
            // The length 3.6 is repeated as the time of the "Complete" event at the end, so
            // stretching the timeline means changing both.
            anim->AddState({"Run",
                            3.6f,
                            false,
                            [handRef, marbleRef, from, to, play](GameObject&, float t) {
                                GameObject* h = handRef.Get();
                                // The hand may be gone while the state still runs; the frame is
                                // then skipped. The marble has its own check below.
                                if (!h) return;
                                // Starts and stops gently: 0 gives 0, 0.25 gives about 0.16, 0.5
                                // gives 0.5 and 1 gives 1.
                                auto ease = [](float u) { return u * u * (3 - 2 * u); };
                                // Rest at the row until 0.5, carry until 1.7, rest at the cell
                                // until 2.2, move to the Play row until 3.0, then stay. Each
                                // divisor is the length of its phase, so at 1.1 the carry is (1.1
                                // - 0.5) / 1.2 = 0.5, exactly halfway. Changing a boundary without
                                // its divisor would make the hand jump.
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
                                    // From 1.7 on the marble uses the fixed target instead of the
                                    // hand's position, so it stays in the cell when the hand
                                    // leaves.
                                    const Vec3 mp = t < 1.7f ? p + tip : to + tip;
                                    m->transform.SetPosition(mp);
                                    // Enlarged to 1.2 while held, from the press at 0.35 to the
                                    // drop at 1.7.
                                    const float grow = t < 0.35f ? 1.0f : (t < 1.7f ? 1.2f : 1.0f);
                                    m->transform.localScale = {grow, grow, 1};
                                    // Fades in over the first quarter second; the clamp keeps it
                                    // fully opaque afterwards.
                                    if (auto* ms = m->GetComponent<SpriteRenderer>())
                                        ms->color.a = Clamp01(t / 0.25f);
                                }
                                // The hand shrinks while it presses: once for the drag, let go 0.1
                                // after the drop, and again from 3.1, just after it reaches the
                                // Play row.
                                const bool pressing = (t > 0.35f && t < 1.8f) || t > 3.1f;
                                const float s = pressing ? 0.88f : 1.0f;
                                h->transform.localScale = {s, s, 1};
                            },
                            {{3.6f, "Complete"}}});
        }};
}
}  // namespace

namespace GameHudPieces {
Dialog BuildTutorial(TutorialControl& tutorial) {
    // Converts world height to canvas units: 2.3 times 1920 / 10.6 is about 417.
    const float rowY = PLAY_ROW_Y * WORLD_TO_CANVAS;
    tutorial.templateTutorial = TutorialTemplate();
    GameObject* tutorialCanvas = MakeCanvas("Tutorial Canvas", "UI Front", 5);
    // The click handler keeps a Ref and not the reference itself, so a click after the control is
    // gone does nothing.
    Ref<TutorialControl> tutorialRef(&tutorial);
    // In the Play row, where the Hint button stands on later levels: clear of the caption and the badge.
    Button* ok = MakeButton(
        "TutorialControl.TutorialEnd", tutorialCanvas, {0.5f, 0.5f}, {340, rowY}, {160, 160},
        [tutorialRef] {
            if (TutorialControl* t = tutorialRef.Get()) t->TutorialEnd();
        },
        "OK", -1, GREEN);
    tutorial.buttonTutorialOk = Ref<GameObject>(&ok->gameObject());
    // Starts hidden, after its handle is stored so that TutorialControl can still reach it.
    ok->gameObject().SetActive(false);
    return {&ok->gameObject(), {ok}, {}};
}
}  // namespace GameHudPieces
