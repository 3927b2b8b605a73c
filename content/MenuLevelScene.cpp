// The level menus (scenes MENU_LEVEL_EARTH .. MENU_LEVEL_FIRE, 3 + element): the element's emblem and
// name, its 20 level buttons in a 4 x 5 grid, the skips left, and the way back to the elements.
#include <algorithm>

#include "content/MenuPulse.h"
#include "content/MenuSceneKit.h"
#include "content/MenuScenes.h"
#include "content/Persistent.h"
#include "content/UiKit.h"
#include "core/Constants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/PlayerDataControl.h"
#include "screens/ButtonLevel.h"
#include "screens/PanelLevelElement.h"

using namespace MenuKit;
using namespace UiKit;

namespace {
// Builds the level menu of one element from the player's saved progress. The heading and the skip
// count are worked out once, during the build, while each level button gets a ButtonLevel holding
// its index, sprites and references to its number, halo and stars. Every button starts with the
// completed face and with halo and stars hidden; its real status is not applied here. The back
// button and the keyboard focus reach the grid's PanelLevelElement through a Ref when they are
// used, not while the scene is being built.
const Color TEXT = Color::Hex(0xf4f1de);
constexpr int COLUMNS = 4;
constexpr float CELL = 240;    // canvas units between button centres
constexpr float BUTTON = 220;  // canvas units

// Makes a face the first time its status is asked for and then returns the same sprite for every
// button and every later menu. The status value is the array index, so it must stay within 0 to 3;
// a fifth status needs a larger array.
Sprite LevelFace(LevelStatus status) {
    static Sprite faces[4];
    Sprite& s = faces[static_cast<int>(status)];
    if (!s)
        s = MakeSprite("level-face" + std::to_string(static_cast<int>(status)), {1, 1},
                       [status](int w, int h) { return DrawLevelButton(status, std::min(w, h)); });
    return s;
}

// Skipped levels do not count as solved. The player data is used without a null check, so the
// instance must exist before this is called.
int CountCompleted(ElementTypes element) {
    const PlayerDataControl* player = PlayerDataControl::Instance();
    int n = 0;
    for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i)
        if (player->GetLevelStatus(element, i) == LevelStatus::COMPLETED) ++n;
    return n;
}
}  // namespace

void BuildMenuLevelScene(ElementTypes element) {
    EnsurePersistentObjects();
    MenuCamera();
    MenuBackground(ThemeOf(element));

    GameObject* canvas = MakeCanvas("Menu Level Canvas", "UI", 0);
    GameObject* glow = Element("Level Emblem Glow", canvas, {0.5f, 1}, {0, -20}, {420, 420});
    Color accent = AccentOf(element);
    // Changes this local copy alone; the progress line calls AccentOf again and so keeps the
    // accent's full alpha.
    accent.a = 0.55f;
    AddImage(glow, GlowSprite(accent), Color::White(), false);
    auto* glowPulse = glow->AddComponent<MenuPulse>();
    glowPulse->amount = 0;
    glowPulse->fade = 0.3f;
    glowPulse->stepsPerSecond = MenuPulse::GLOW_STEPS_PER_SECOND;
    GameObject* emblem = Element("Level Emblem", canvas, {0.5f, 1}, {0, -90}, {230, 230});
    AddImage(emblem, ElementSprite(element), Color::White(), false);
    MenuTitle(canvas, "Level Title", DisplayName(element), {0.5f, 1}, {0, -320}, {800, 120}, 96, TEXT);
    const PlayerDataControl* player = PlayerDataControl::Instance();
    // Falls below zero if more skips were used than the total allows, which is why the text below
    // clamps it to 0.
    const int skipsLeft = GameConstants::TOTAL_SKIP_COUNT_AT_AN_ELEMENT - player->GetUsedSkipCount(element);
    Label* progress = MenuTitle(canvas, "Level Progress",
                                std::to_string(CountCompleted(element)) + " / " +
                                    std::to_string(GameConstants::LEVELS_IN_MAIN_ELEMENT) + "  SOLVED",
                                {0.5f, 1}, {0, -430}, {800, 80}, 48, AccentOf(element));
    progress->bold = false;

    // The grid sits in the middle; taller screens gain room above and below it.
    GameObject* grid = Element("Level Grid", canvas, {0.5f, 0.5f}, {0, -150}, {COLUMNS * CELL, 5 * CELL});
    auto* panel = grid->AddComponent<PanelLevelElement>();
    for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i) {
        const int col = i % COLUMNS, row = i / COLUMNS;
        // Centres the grid on its parent: level 0 sits at (-360, 480) and level 19 at (360, -480).
        // The 2 is the middle of five rows, so another level count needs both this and the grid's
        // 5 * CELL changed. Buttons of 220 on a 240 step leave gaps of 20.
        const Vec2 at{(col - (COLUMNS - 1) / 2.0f) * CELL, (2 - row) * CELL};
        GameObject* o =
            Element("ButtonLevel.PlayLevel " + std::to_string(i), grid, {0.5f, 0.5f}, at, {BUTTON, BUTTON});
        // At 330 units the halo is wider than the 240 cell, so it spills over the neighbouring
        // buttons.
        GameObject* halo = Element("Current Glow", o, {0.5f, 0.5f}, {0, 0}, {BUTTON * 1.5f, BUTTON * 1.5f});
        AddImage(halo, GlowSprite(Color{0.45f, 0.85f, 1, 0.7f}), Color::White(), false);
        halo->AddComponent<MenuPulse>()->amount = 0.07f;
        halo->SetActive(false);
        // The completed face is the starting picture, and the ButtonLevel below is given sprites
        // for the other three statuses.
        AddImage(o, LevelFace(LevelStatus::COMPLETED));
        o->AddComponent<Button>();
        // Centred on every face; the status badge sits in the corner above it.
        GameObject* number = Element("Number", o, {0.5f, 0.5f}, {0, -4}, {BUTTON * 0.8f, BUTTON * 0.6f});
        // The player sees numbers from 1, while levelIndex below counts from 0.
        Label* label = AddLabel(number, std::to_string(i + 1), 86, TEXT);
        label->outlineColor = Color{0, 0, 0, 0.45f};
        auto* b = o->AddComponent<ButtonLevel>();
        // The stars a completed level earned, along the face's lower edge.
        GameObject* starsRow = Element("Stars", o, {0.5f, 0}, {0, 14}, {BUTTON * 0.7f, 44});
        for (int s = 0; s < LevelStars::MAX; ++s) {
            // Places the stars at -50, 0 and 50, which is centred for three. With a width of 44
            // they span 144 of the row's 154 units, so a higher MAX needs a new layout.
            GameObject* star =
                Element("Star " + std::to_string(s), starsRow, {0.5f, 0.5f}, {(s - 1) * 50.0f, 0}, {44, 44});
            b->imageStars[static_cast<size_t>(s)] =
                Ref<Image>(AddImage(star, IconSprite(Icon::STAR), Color::White(), false));
        }
        starsRow->SetActive(false);
        b->starsRow = Ref<GameObject>(starsRow);
        b->starLit = Color::Hex(0xffd24a);
        b->starDim = Color{0, 0, 0, 0.4f};
        b->elementType = element;
        b->levelIndex = i;
        b->spLock = LevelFace(LevelStatus::LOCKED);
        b->spSkip = LevelFace(LevelStatus::SKIPPED);
        b->spCurrent = LevelFace(LevelStatus::CURRENT);
        b->labelLevelNumber = Ref<Label>(label);
        b->currentGlow = Ref<GameObject>(halo);
    }

    // Comes to -880. The lowest buttons end at -150 - 480 - 110 = -740, so this 80-high line,
    // whose top is at -840, stays 100 below them.
    GameObject* skips = Element("Skips Left", canvas, {0.5f, 0.5f}, {0, -150 - 3 * CELL - 10}, {900, 80});
    GameObject* skipIcon = Element("Skips Left Icon", skips, {0.5f, 0.5f}, {-190, 0}, {70, 70});
    AddImage(skipIcon, IconSprite(Icon::SKIP), Color::Hex(0xffe2b0), false);
    AddLabel(Element("Skips Left Text", skips, {0.5f, 0.5f}, {40, 0}, {380, 80}),
             "SKIPS LEFT: " + std::to_string(std::max(0, skipsLeft)), 44, Color::Hex(0xffe2b0))
        ->bold = false;

    // The callbacks hold this Ref instead of the raw pointer and test what Get() returns, so they
    // do nothing, or give no button, once the panel is gone.
    Ref<PanelLevelElement> ref(panel);
    Button* back = MakeButton(
        "PanelLevelElement.BackToMenuSelectElement", Column("Level Column", canvas), {0, 1}, {40, -40},
        {150, 150},
        [ref] {
            if (PanelLevelElement* p = ref.Get()) p->BackToMenuSelectElement();
        },
        "", static_cast<int>(Icon::BACK), Color::Hex(0x4a5572));

    // The focus starts on the level to play next.
    MenuKeys(back, [ref]() -> Button* {
        PanelLevelElement* p = ref.Get();
        if (!p) return nullptr;
        // Fallback when no level is CURRENT, for instance with all of them completed: the first
        // button still present. If there is none, the result is null.
        Button* first = nullptr;
        for (auto& b : p->buttonLevels)
            if (ButtonLevel* level = b.Get()) {
                // Depends on buttonLevels and levelStatus, which this builder does not fill in.
                // That is why MenuKeys gets a function to call later rather than a button chosen
                // now.
                if (level->levelStatus == LevelStatus::CURRENT) return level->GetComponent<Button>();
                if (!first) first = level->GetComponent<Button>();
            }
        return first;
    });
    AddLevelRefusedNotice(canvas);
    MenuFadeCurtain();
}
