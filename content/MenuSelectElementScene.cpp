// The element selection (scene MENU_SELECT_ELEMENT): the element circle, scaled to the screen, with
// Earth, Water, Air and Fire on its rim and Stone in its heart; the help finger, the Stone caption,
// the Fun button, the way back home, and at the foot the random puzzle and the code panels.
#include <cmath>

#include "content/MenuBob.h"
#include "content/MenuPulse.h"
#include "content/MenuSceneKit.h"
#include "content/MenuScenes.h"
#include "content/Persistent.h"
#include "content/PuzzlePanels.h"
#include "content/UiKit.h"
#include "content/art/ArtKit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "progress/PlayerDataControl.h"
#include "screens/ButtonItemsMenuSelectElement.h"
#include "screens/KeyboardButtons.h"
#include "screens/PanelEnterCode.h"
#include "screens/PanelMenuSelectElement.h"
#include "screens/PanelRandomPuzzle.h"
#include "screens/SpriteScaler.h"

using namespace MenuKit;
using namespace UiKit;

namespace {
const Color TEXT = Color::Hex(0xf4f1de);
constexpr float CIRCLE_Y = 0.45f;       // world units
constexpr float ANCHOR_RADIUS = 0.31f;  // of the circle's width
constexpr float BUTTON_SIZE = 250;      // canvas units
constexpr int CIRCLE_BAND_ROWS = 64;
constexpr float FOOT_BUTTON_BOTTOM = 120;  // canvas units above the screen's foot

// The element circle, one world unit across: a glowing ring with the paths joining the four rim
// elements through the heart.
Pixmap DrawElementCircle(int px) {
    using namespace ArtKit;
    if (px <= 0) return Pixmap::Blank(0, 0);
    // Drawn in bands: the whole float canvas of a large circle would be the menus' largest allocation.
    return Raster::DrawInBands(px, px, static_cast<float>(px), CIRCLE_BAND_ROWS, [](Raster& r) {
        const Vec2 c{0.5f, 0.5f};
        r.Fill(
            Sdf::Circle{c, 0.49f},
            Paint::Radial{
                c, 0.49f, {{0, Hex(0x8fa4ff, 0.16f)}, {0.7f, Hex(0x5a4fd8, 0.08f)}, {1, Hex(0x5a4fd8, 0)}}});
        const float ring = ANCHOR_RADIUS;
        r.Glow(Sdf::Stroke<Sdf::Circle>{{c, ring}, r.AtLeastPx(0.004f, 1.2f)}, Hex(0xbfd0ff, 0.55f), 0.03f, 1,
               Raster::Blend::ADD);
        r.Fill(Sdf::Stroke<Sdf::Circle>{{c, ring + 0.06f}, r.AtLeastPx(0.0015f, 0.7f)}, Hex(0xbfd0ff, 0.18f));
        r.Fill(Sdf::Stroke<Sdf::Circle>{{c, ring - 0.07f}, r.AtLeastPx(0.0015f, 0.7f)}, Hex(0xbfd0ff, 0.14f));
        for (int k = 0; k < 4; ++k) {
            const float a = k * 1.5708f;
            const Vec2 d{std::cos(a), std::sin(a)};
            r.Fill(Sdf::Capsule{c + d * 0.1f, c + d * (ring - 0.1f), r.AtLeastPx(0.003f, 0.8f)},
                   Hex(0xdfe6ff, 0.3f));
            // Small beads between the rim elements.
            const float b = a + 0.785f;
            r.Glow(Sdf::Circle{c + Vec2{std::cos(b), std::sin(b)} * ring, r.AtLeastPx(0.008f, 1.5f)},
                   Hex(0xffffff, 0.7f), 0.02f, 1, Raster::Blend::ADD);
        }
    });
}

// A looping glow for a completed element: the orb breathes and brightens, once in two seconds.
void AddCompletedGlow(GameObject& glow) {
    auto* pulse = glow.AddComponent<MenuPulse>();
    pulse->amount = 0.06f;
    pulse->fade = 0.42f;
    pulse->speed = 3.1416f;
}

// One element button: a plate catching the press, and its three looks.
GameObject* ElementButton(GameObject* parent, ElementTypes element, PanelMenuSelectElement& panel,
                          ButtonItemsMenuSelectElement** itemsOut) {
    const int index = static_cast<int>(element);
    GameObject* o = Element("PanelMenuSelectElement.SelectElement " + std::to_string(index), parent,
                            {0.5f, 0.5f}, {0, 0}, {BUTTON_SIZE, BUTTON_SIZE});
    AddImage(o, DiscSprite(Color::Hex(0x2a3566, 0.9f), Color::Hex(0x10152e, 0.9f)));
    auto* button = o->AddComponent<Button>();
    Ref<PanelMenuSelectElement> ref(&panel);
    button->onClick = [ref, index] {
        if (PanelMenuSelectElement* p = ref.Get()) p->SelectElement(index);
    };
    auto* items = o->AddComponent<ButtonItemsMenuSelectElement>();
    items->elementType = element;

    GameObject* lock =
        Element("Look Lock", o, {0.5f, 0.5f}, {0, 0}, {BUTTON_SIZE * 0.82f, BUTTON_SIZE * 0.82f});
    AddImage(lock, ElementLockedSprite(element), Color::White(), false);
    GameObject* icon =
        Element("Look Icon", o, {0.5f, 0.5f}, {0, 0}, {BUTTON_SIZE * 0.86f, BUTTON_SIZE * 0.86f});
    AddImage(icon, ElementSprite(element), Color::White(), false);
    GameObject* animate = Element("Look Animate", o, {0.5f, 0.5f}, {0, 0}, {BUTTON_SIZE, BUTTON_SIZE});
    GameObject* glow = Element("Look Animate Glow", animate, {0.5f, 0.5f}, {0, 0},
                               {BUTTON_SIZE * 1.45f, BUTTON_SIZE * 1.45f});
    // Its opacity pulses (AddCompletedGlow), so only the colour goes into the picture.
    AddImage(glow, GlowSprite(AccentOf(element).WithAlpha(1)), Color::White().WithAlpha(0.95f), false);
    AddCompletedGlow(*glow);
    GameObject* emblem = Element("Look Animate Emblem", animate, {0.5f, 0.5f}, {0, 0},
                                 {BUTTON_SIZE * 0.9f, BUTTON_SIZE * 0.9f});
    AddImage(emblem, ElementSprite(element), Color::White(), false);
    GameObject* seal = Element("Look Animate Seal", animate, {1, 0}, {-8, 8}, {78, 78});
    AddImage(seal, DiscSprite(Color::Hex(0xffe082), Color::Hex(0xd98a0b)), Color::White(), false);
    GameObject* check = Element("Look Animate Check", seal, {0.5f, 0.5f}, {0, 0}, {46, 46});
    AddImage(check, IconSprite(Icon::CHECK), Color::Hex(0x5a3600), false);
    items->spLock = Ref<GameObject>(lock);
    items->spIcon = Ref<GameObject>(icon);
    items->animateIcon = Ref<GameObject>(animate);
    items->ButtonItemsEnable(true, false, false);

    GameObject* name = Element("Name", o, {0.5f, 0}, {0, -58}, {300, 60});
    AddLabel(name, DisplayName(element), 40, TEXT)->outlineColor = Color{0, 0, 0, 0.6f};
    *itemsOut = items;
    return o;
}
}  // namespace

void BuildMenuSelectElementScene() {
    EnsurePersistentObjects();
    MenuCamera();
    MenuBackground(Theme::STONE);

    // The circle is world art, so the scaler can fit it to the screen; its anchors move with it.
    GameObject* circle = CreateObject("Element Circle");
    circle->transform.localPosition = {0, CIRCLE_Y, 0};
    auto* scaler = circle->AddComponent<SpriteScaler>();
    // The picture sits on a child that undoes the scaler's scale, with a sprite as large as the scaled
    // circle: at scale 1 it is one exact copy, which the renderer clips to what changed over it, rather
    // than a scaled copy redrawn whole whenever something on it moves.
    GameObject* art = CreateObject("Element Circle Art", &circle->transform);
    auto* circleRenderer = art->AddComponent<SpriteRenderer>();
    circleRenderer->sortingLayerName = "Board";
    scaler->SubscribeSpriteScaleCompleted([circle, art, circleRenderer] {
        const float s = circle->transform.localScale.x;
        if (s <= 0) return;
        art->transform.localScale = {1 / s, 1 / s, 1};
        circleRenderer->sprite = MakeSprite("element-circle", {s, s},
                                            [](int w, int h) { return DrawElementCircle(std::min(w, h)); });
    });
    // Earth at the foot (the ground), Air at the top (the sky), Water and Fire on either side.
    const ElementTypes order[] = {ElementTypes::EARTH, ElementTypes::WATER, ElementTypes::AIR,
                                  ElementTypes::FIRE, ElementTypes::STONE};
    const Vec3 anchors[] = {{0, -ANCHOR_RADIUS, 0},
                            {-ANCHOR_RADIUS, 0, 0},
                            {0, ANCHOR_RADIUS, 0},
                            {ANCHOR_RADIUS, 0, 0},
                            {0, 0, 0}};

    GameObject* canvas = MakeCanvas("Menu Select Element Canvas", "UI", 0);
    GameObject* root = Stretch("Element Buttons", canvas);
    auto* panel = canvas->AddComponent<PanelMenuSelectElement>();
    panel->spriteScalerElementCircle = Ref<SpriteScaler>(scaler);
    for (int i = 0; i < 5; ++i) {
        GameObject* anchor = CreateObject(std::string("Anchor ") + DisplayName(order[i]), &circle->transform);
        anchor->transform.localPosition = anchors[i];
        ButtonItemsMenuSelectElement* items = nullptr;
        GameObject* button = ElementButton(root, order[i], *panel, &items);
        panel->buttons.emplace_back(button);
        panel->buttonElements.emplace_back(items);
        panel->buttonPositions.emplace_back(anchor);
    }

    MenuTitle(canvas, "Select Element Title", "CHOOSE AN\nELEMENT", {0.5f, 1}, {0, -70}, {760, 220}, 82,
              TEXT);
    Ref<PanelMenuSelectElement> ref(panel);
    Button* back = MakeButton(
        "PanelMenuSelectElement.BackToMenuHome", Column("Select Element Column", canvas), {0, 1}, {40, -40},
        {150, 150},
        [ref] {
            if (PanelMenuSelectElement* p = ref.Get()) p->BackToMenuHome();
        },
        "", static_cast<int>(Icon::BACK), Color::Hex(0x4a5572));

    // Below the circle: the finger under Earth, then the Stone caption or the Fun button.
    const float earthY = (CIRCLE_Y - ANCHOR_RADIUS * 5.625f) * MENU_WORLD_TO_CANVAS;
    GameObject* finger =
        Element("Help Finger", canvas, {0.5f, 0.5f}, {0, earthY - BUTTON_SIZE / 2 - 175}, {170, 170});
    AddImage(finger, HandSprite(), Color::White(), false);
    finger->AddComponent<MenuBob>();
    finger->SetActive(false);
    panel->helpFinger = Ref<GameObject>(finger);

    GameObject* caption =
        Element("Label Select Stone Text", canvas, {0.5f, 0.5f}, {0, earthY - 300}, {960, 120});
    Label* captionLabel = AddLabel(caption, "NOW CREATE THE STONE!", 58, Color::Hex(0xffd24a));
    captionLabel->outlineColor = Color{0, 0, 0, 0.6f};
    caption->AddComponent<MenuPulse>()->amount = 0.04f;
    caption->SetActive(false);
    panel->LabelSelectStoneText = Ref<GameObject>(caption);

    Button* fun = MakeButton(
        "PanelMenuSelectElement.SelectElement 5", canvas, {0.5f, 0.5f}, {0, earthY - 330}, {520, 170},
        [ref] {
            if (PanelMenuSelectElement* p = ref.Get()) p->SelectElement(static_cast<int>(ElementTypes::FUN));
        },
        "", -1, Color::Hex(0xc23d9e));
    GameObject* funIcon = Element("Fun Icon", &fun->gameObject(), {0, 0.5f}, {30, 0}, {150, 150});
    funIcon->GetComponent<UIRect>()->pivot = {0, 0.5f};
    AddImage(funIcon, ElementSprite(ElementTypes::FUN), Color::White(), false);
    GameObject* funText = Element("Fun Label", &fun->gameObject(), {0.5f, 0.5f}, {70, 0}, {320, 120});
    AddLabel(funText, "FUN", 76, TEXT);
    fun->gameObject().AddComponent<MenuPulse>()->amount = 0.03f;
    fun->gameObject().SetActive(false);
    panel->buttonFun = Ref<GameObject>(&fun->gameObject());

    // At the foot, clear of the finger and the Fun button: puzzles beyond the levels.
    GameObject* panelsCanvas = MakeCanvas("Puzzle Panels Canvas", "UI", 20);
    auto* random = panelsCanvas->AddComponent<PanelRandomPuzzle>();
    auto* enterCode = panelsCanvas->AddComponent<PanelEnterCode>();
    Ref<PanelRandomPuzzle> randomRef(random);
    Ref<PanelEnterCode> codeRef(enterCode);
    Button* randomButton = MakeButton(
        "PanelRandomPuzzle.Show 1", canvas, {0.5f, 0}, {-255, FOOT_BUTTON_BOTTOM}, {480, 150},
        [randomRef] {
            if (PanelRandomPuzzle* p = randomRef.Get()) p->Show(true);
        },
        "RANDOM PUZZLE", -1, Color::Hex(0x8a4fd8));
    Button* codeButton = MakeButton(
        "PanelEnterCode.Show 1", canvas, {0.5f, 0}, {255, FOOT_BUTTON_BOTTOM}, {480, 150},
        [codeRef] {
            if (PanelEnterCode* p = codeRef.Get()) p->Show(true);
        },
        "ENTER CODE", -1, Color::Hex(0x2a8a9a));
    // One size for both captions, that of the longer.
    for (Button* b : {randomButton, codeButton})
        for (Label* l : b->gameObject().GetComponentsInChildren<Label>())
            l->fontSize = 50;
    const PuzzlePanelKeys randomKeys = BuildRandomPuzzlePanel(panelsCanvas, *random);
    const PuzzlePanelKeys codeKeys = BuildEnterCodePanel(panelsCanvas, *enterCode);

    // The focus starts on the element to play on: the first open one, else Earth.
    KeyboardButtons* keys = MenuKeys(back, [ref]() -> Button* {
        PanelMenuSelectElement* p = ref.Get();
        if (!p) return nullptr;
        const PlayerDataControl* player = PlayerDataControl::Instance();
        Button* first = nullptr;
        for (auto& items : p->buttonElements)
            if (ButtonItemsMenuSelectElement* i = items.Get()) {
                if (player->GetElementStatus(i->elementType) == ElementStatus::OPEN)
                    return i->GetComponent<Button>();
                if (!first) first = i->GetComponent<Button>();
            }
        return first;
    });
    for (const PuzzlePanelKeys& k : {randomKeys, codeKeys})
        keys->dialogs.push_back({Ref<GameObject>(k.root), {Ref<Button>(k.main)}, {Ref<Button>(k.close)}});
    // Under the foot buttons.
    AddLevelRefusedNotice(canvas, 20);
    MenuFadeCurtain();
}
