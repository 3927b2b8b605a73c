/*
 * Builds the popup layer: a canvas with a PanelPopup, a dimmed menu stretched over it, and under
 * that menu the popups for a completed level, a failed one, a created element and a hint. Each
 * builder fills its popup, leaves Refs in the components that change it later, and returns a
 * Dialog with the buttons for Enter and Esc. Button presses reach the PanelPopup through the
 * handlers made by Call. Spark effects hang under their popup, so they run only while it shows.
 * BuildPopups hides the popups and the menu once everything is in place.
 */
#include "content/GameHudPieces.h"
#include "content/UiKit.h"
#include "content/art/BoardArt.h"
#include "content/art/UiArt.h"
#include "core/Enums.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "screens/PanelPopup.h"
#include "screens/PopupCreate.h"
#include "screens/PopupFail.h"
#include "screens/PopupHint.h"

using namespace UiKit;

namespace {
// Sparks thrown from the world point under a UI element while its popup shows: a burst each time it
// opens, then `rate` a second.
class Celebration : public Component {
public:
    // Where the sparks come from. It is read anew each frame, so the source follows the element if
    // the layout moves.
    Ref<UIRect> anchor;
    // Sparks thrown at once on opening; the steady rate is kept by the ParticleSystem instead.
    int burst = 24;

    // Moves the object to the world point under the anchor's centre, then decides whether the
    // popup has just opened. A screen rect at 300, 500 of 200 by 160 gives the point 400, 580.
    void Update() override {
        ParticleSystem* particles = GetComponent<ParticleSystem>();
        Camera* cam = Camera::Main();
        // Leaving here does not touch lastFrame, so the opening burst is not lost: it comes in the
        // first frame in which all three are there.
        if (!particles || !cam || !anchor) return;
        const Rect r = anchor->ScreenRect();
        // Set before the burst below, so that the sparks start from the anchor's present place and
        // not from the last one.
        transform().SetPosition(cam->ScreenToWorldPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
        // A frame skipped means the popup was hidden in between: it has just opened again.
        if (Time::frameCount != lastFrame + 1) particles->Emit(burst);
        // With 100 stored here, an Update in frame 101 goes on quietly, while one in frame 250
        // bursts. This must be stored each frame, or every frame would count as an opening.
        lastFrame = Time::frameCount;
    }

private:
    // Zero until the first Update, so an effect first shown in frame 500 bursts, 500 not being 1.
    uint64_t lastFrame = 0;
};

// The colours and motion that set one celebration apart; size, lifetime and sorting are the same
// for all and are set in AddCelebration. A negative gravity y pulls the sparks down, a positive
// one lifts them. The styles here end at alpha 0, so that sparks fade out instead of vanishing at
// full strength.
struct SparkStyle {
    Color start, end;
    Vec3 gravity;
    float speedMin, speedMax;
};

// A celebration over `anchor`, shown with its popup (a child of it, so it is active exactly then).
GameObject* AddCelebration(const std::string& name, GameObject* popup, GameObject* anchor,
                           const SparkStyle& s, int burst, float rate) {
    // Made on the first call and shared by all celebrations; the colours come from the particle
    // system, not from the picture.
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
    // Zero leaves just the opening burst, as on the complete popup. At 14 a second, with lifetimes
    // of 0.8 to 1.5 seconds, some 11 to 21 sparks stay in the air after the burst has died.
    p->emitRate = rate;
    // In front of the popup layer, behind the tutorial and the fade.
    p->sortingLayerName = "UI Front";
    p->sortingOrder = 1;
    auto* c = o->AddComponent<Celebration>();
    c->anchor = Ref<UIRect>(anchor->GetComponent<UIRect>());
    c->burst = burst;
    return o;
}

// Draws three skip marks in a row, the first `left` of them at full strength and the others at a
// quarter. With 0 all are faint, with 3 all are lit. The count is part of the sprite's name, which
// keeps the four pictures apart.
Sprite SkipCaption(int left) {
    return MakeSprite("skip-caption" + std::to_string(left), {3, 1}, [left](int w, int h) {
        // The vector starts at zero, so pixels that no icon covers stay transparent.
        Pixmap out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
        const int size = h;
        for (int k = 0; k < 3; ++k) {
            const Pixmap icon = DrawIcon(Icon::SKIP, size);
            // Centres the row of square icons: at 330 by 100 they start at 15, 115 and 215.
            const int x0 = (w - 3 * size) / 2 + k * size;
            const float alpha = k < left ? 1.0f : 0.25f;
            for (int y = 0; y < size && y < h; ++y)
                for (int x = 0; x < size; ++x) {
                    const int dx = x0 + x;
                    // A picture narrower than three squares makes x0 negative: at 280 by 100 the
                    // row starts at -10, and ten columns are dropped at either end instead of
                    // being written outside their row.
                    if (dx < 0 || dx >= w) continue;
                    const uint8_t* s = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
                    uint8_t* d = &out.rgba[(static_cast<size_t>(y) * w + dx) * 4];
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    // Only alpha is scaled, so a faint mark keeps its colour: alpha 200 becomes
                    // 50.
                    d[3] = static_cast<uint8_t>(s[3] * alpha);
                }
        }
        return out;
    });
}

// The complete and hint popups' size; the fail popup is as wide.
const Vec2 POPUP_SIZE{820, 760};

// A button's handler: the popup layer's operation, while the layer lives.
std::function<void()> Call(PanelPopup& popups, void (PanelPopup::*fn)()) {
    // The Ref is resolved at each press, so a handler that outlives the layer does nothing.
    return [pop = Ref<PanelPopup>(&popups), fn] {
        if (PanelPopup* p = pop.Get()) (p->*fn)();
    };
}
}  // namespace

namespace GameHudPieces {
namespace {
// Builds what a level shows and what a puzzle from outside the worlds shows into one popup: the
// stars and the line of runs take the same area, and the line starts hidden.
Dialog BuildCompletePopup(PanelPopup& popups, GameObject* menu) {
    GameObject* complete = Panel("Popup Complete", menu, POPUP_SIZE);
    popups.labelCompleteTitle =
        Ref<Label>(Title(complete, "Popup Complete Title", "LEVEL COMPLETE!", -70, 66));
    // The stars the solve earned, the middle one raised.
    popups.starLit = Color::Hex(0xffd24a);
    popups.starDim = Color{0.05f, 0.07f, 0.16f, 0.55f};
    GameObject* star = nullptr;
    for (int i = 0; i < LevelStars::MAX; ++i) {
        const bool middle = i == 1;
        // Indices 0, 1 and 2 land at x -200, 0 and 200. The middle star is 40 units higher and 210
        // across against 160.
        GameObject* s =
            Element("Popup Complete Star " + std::to_string(i), complete, {0.5f, 0.5f},
                    {(i - 1) * 200.0f, middle ? 110.0f : 70.0f}, Vec2{1, 1} * (middle ? 210.0f : 160.0f));
        popups.imageCompleteStars[static_cast<size_t>(i)] =
            Ref<Image>(AddImage(s, IconSprite(Icon::STAR), popups.starLit, false));
        // The celebration below uses this star's UIRect without a null check, so the loop has to
        // reach index 1.
        if (middle) star = s;
    }
    // A short burst of gold as it opens.
    AddCelebration("Popup Complete Celebration", complete, star,
                   {Color::Hex(0xfff3c4), Color::Hex(0xffb347, 0), {0, -1.6f, 0}, 1.8f, 3.6f}, 48, 0);
    Button* next =
        MakeButton("PanelPopup.NextLevel", complete, {0.5f, 0}, {0, 215}, {460, 140},
                   Call(popups, &PanelPopup::NextLevel), "NEXT", static_cast<int>(Icon::PLAY), GREEN);
    MakeButton("PanelPopup.Restart", complete, {0.5f, 0}, {-190, 60}, {140, 140},
               Call(popups, &PanelPopup::Restart), "", static_cast<int>(Icon::RESTART), BLUE);
    Button* back =
        MakeButton("PanelPopup.BackToLevelElement", complete, {0.5f, 0}, {190, 60}, {140, 140},
                   Call(popups, &PanelPopup::BackToLevelElement), "", static_cast<int>(Icon::BACK), GREY);
    // A puzzle from outside the worlds says how many runs it took where a level shows its stars; every
    // level can be shared.
    GameObject* runs = Element("Popup Complete Runs", complete, {0.5f, 0.5f}, {0, 90}, {700, 80});
    popups.labelCompleteRuns = Ref<Label>(AddLabel(runs, "", 52, Color::Hex(0xffd24a)));
    runs->SetActive(false);
    // Fits between the two corner buttons: Restart ends at -120, Share runs from -100 to 100 and
    // Back begins at 120.
    MakeButton("PanelPopup.Share", complete, {0.5f, 0}, {0, 60}, {200, 140}, Call(popups, &PanelPopup::Share),
               "SHARE", -1, BLUE);
    popups.popupComplete = Ref<GameObject>(complete);
    // Enter goes on to the next level and Esc goes back; Restart and Share are in neither list.
    return {complete, {next}, {back}};
}

Dialog BuildFailPopup(PanelPopup& popups, GameObject* menu) {
    // Title, room for a line under it, the Fun level's face, Retry, then Skip and Back.
    GameObject* fail = Panel("Popup Fail", menu, {POPUP_SIZE.x, 860});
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
    Button* retry =
        MakeButton("PanelPopup.Restart", fail, {0.5f, 0}, {0, 330}, {460, 140},
                   Call(popups, &PanelPopup::Restart), "RETRY", static_cast<int>(Icon::RESTART), BLUE);
    // Made without a caption, because the word and the marks are added below as two children of
    // the button.
    Button* skip = MakeButton("PanelPopup.SkipLevel", fail, {0.5f, 0}, {-110, 160}, {360, 140},
                              Call(popups, &PanelPopup::SkipLevel), "", -1, AMBER);
    // The word, then the skips left of the element as three marks.
    AddLabel(Element("PanelPopup.SkipLevel Label", &skip->gameObject(), {0, 0.5f}, {28, 0}, {140, 80}),
             "SKIP", 50);
    // 165 by 55 keeps the three to one shape that SkipCaption draws, so the marks are not
    // stretched.
    GameObject* skipCaption =
        Element("PanelPopup.SkipLevel Caption", &skip->gameObject(), {1, 0.5f}, {-24, 0}, {165, 55});
    popupFail->imageSkipText = Ref<Image>(AddImage(skipCaption, SkipCaption(3), Color::White(), false));
    // The index is the number of skips left, from 0 to 3, so the array needs four entries for
    // three marks.
    for (int k = 0; k < 4; ++k)
        popupFail->spButtonSkip[static_cast<size_t>(k)] = SkipCaption(k);
    popupFail->buttonSkip = Ref<Button>(skip);
    Button* back =
        MakeButton("PanelPopup.BackToLevelElement", fail, {0.5f, 0}, {200, 160}, {140, 140},
                   Call(popups, &PanelPopup::BackToLevelElement), "", static_cast<int>(Icon::BACK), GREY);
    popups.popupFail = Ref<GameObject>(fail);
    // Skip is in neither list, so Enter retries and does not spend a skip.
    return {fail, {retry}, {back}};
}

Dialog BuildCreatePopup(PanelPopup& popups, GameObject* menu) {
    GameObject* create = Panel("Popup Create", menu, {860, 980});
    auto* popupCreate = create->AddComponent<PopupCreate>();
    Title(create, "Popup Create Title", "ELEMENT CREATED", -60, 64);
    GameObject* icon = Element("Popup Create Icon", create, {0.5f, 0.5f}, {0, 90}, {380, 380});
    popupCreate->imageElementIcon = Ref<Image>(AddImage(icon, nullptr, Color::White(), false));
    // One picture per element type, stored under the enum's value; the image above has no sprite
    // until one of these is chosen. The lambda copies `element`, as the loop's variable is gone
    // once the loop ends.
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
    // The index is both the row in elementSparks and the slot in elementEffects, so the rows must
    // keep the order of the main elements.
    for (int e = 0; e < 4; ++e) {
        GameObject* fx = AddCelebration("Popup Create Effect " + std::to_string(e), create, icon,
                                        elementSparks[e], 36, 14);
        // Unlike the complete popup's celebration, each effect is switched off by itself.
        // Otherwise opening the popup would set off all four at once.
        fx->SetActive(false);
        popupCreate->elementEffects[static_cast<size_t>(e)] = Ref<GameObject>(fx);
    }
    GameObject* name = Element("Popup Create Name", create, {0.5f, 0.5f}, {0, -160}, {780, 120});
    popupCreate->LabelElementName.emplace_back(AddLabel(name, "EARTH", 90, Color::Hex(0xffd24a)));
    Button* proceed = MakeButton("PanelPopup.BackToSelectElement", create, {0.5f, 0}, {0, 60}, {460, 140},
                                 Call(popups, &PanelPopup::BackToSelectElement), "CONTINUE",
                                 static_cast<int>(Icon::PLAY), GREEN);
    popups.popupCreate = Ref<GameObject>(create);
    // CONTINUE is the only button, so it answers both Enter and Esc.
    return {create, {proceed}, {proceed}};
}

Dialog BuildHintPopup(PanelPopup& popups, GameObject* menu) {
    GameObject* hintPopup = Panel("Popup Hint", menu, POPUP_SIZE);
    Title(hintPopup, "Popup Hint Title", "NEED A HINT?", -70);
    GameObject* hintText = Element("Popup Hint Text", hintPopup, {0.5f, 0.5f}, {0, 108}, {720, 220});
    AddLabel(hintText, "Watch a short video\nand one more marble\nis placed for you.", 50, TEXT)->bold =
        false;
    auto* popupHint = hintPopup->AddComponent<PopupHint>();
    GameObject* noVideo = Element("Popup Hint No Video", hintPopup, {0.5f, 0.5f}, {0, 0}, {760, 60});
    AddLabel(noVideo, "No videos can be shown here.", 38, Color::Hex(0xff9b8a))->bold = false;
    // Hidden at first; PopupHint gets a Ref to this line and one to the Watch button.
    noVideo->SetActive(false);
    popupHint->noVideoText = Ref<GameObject>(noVideo);
    Button* watch =
        MakeButton("PanelPopup.WatchAdsForHint", hintPopup, {0.5f, 0}, {0, 210}, {520, 140},
                   Call(popups, &PanelPopup::WatchAdsForHint), "WATCH", static_cast<int>(Icon::PLAY), AMBER);
    popupHint->buttonWatch = Ref<Button>(watch);
    Button* close = MakeButton("PanelPopup.HideHintPopup", hintPopup, {0.5f, 0}, {0, 58}, {300, 140},
                               Call(popups, &PanelPopup::HideHintPopup), "CLOSE", -1, GREY);
    popups.popupHint = Ref<GameObject>(hintPopup);
    // Close follows Watch in the Enter list, the only popup here with two entries there; Esc has
    // Close alone.
    return {hintPopup, {watch, close}, {close}};
}
}  // namespace

Popups BuildPopups() {
    // Popup layer.
    GameObject* popupCanvas = MakeCanvas("Popup Canvas", "UI", 10);
    auto* popups = popupCanvas->AddComponent<PanelPopup>();
    // Parent of all four popups, so hiding it takes the dim and whatever popup is open off the
    // screen together.
    GameObject* menu = Stretch("Popup Menu", popupCanvas);
    AddDim(menu, 0.62f);
    popups->popupMenu = Ref<GameObject>(menu);

    const Dialog complete = BuildCompletePopup(*popups, menu);
    const Dialog fail = BuildFailPopup(*popups, menu);
    const Dialog create = BuildCreatePopup(*popups, menu);
    const Dialog hint = BuildHintPopup(*popups, menu);
    // Each popup is hidden as well as the menu, so that showing the menu does not bring up all
    // four.
    for (const Dialog* d : {&complete, &fail, &create, &hint})
        d->shown->SetActive(false);
    menu->SetActive(false);
    return {popupCanvas, complete, fail, create, hint};
}
}  // namespace GameHudPieces
