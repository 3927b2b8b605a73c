// The home menu (scene MENU_HOME): title over orbiting emblems, the Play button to the element
// selection, the sound switch, the information screen, and the overlay that lifts on the first
// arrival from the splash.
#include "content/MenuOrbit.h"
#include "content/MenuPulse.h"
#include "content/MenuSceneKit.h"
#include "content/MenuScenes.h"
#include "content/Persistent.h"
#include "content/PieceGuide.h"
#include "content/UiKit.h"
#include "content/art/BoardArt.h"
#include "core/Constants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/FadeControl.h"
#include "screens/PanelDailyRecord.h"
#include "screens/PanelInfo.h"
#include "screens/PanelMenuHome.h"

using namespace MenuKit;
using namespace UiKit;

namespace {
// Builds the home menu as several canvases and wires its buttons to three components:
// PanelMenuHome, PanelInfo and PanelDailyRecord. All three sit on the main canvas, while two
// helpers lay out the dialogs on a second canvas, hide them, and store in PanelInfo and
// PanelDailyRecord the references they need. Each helper returns its CLOSE button so that MenuKeys
// can pair it with the dialog it closes. The order matters: a component must exist before a button
// can capture it, and both dialogs must be built before their backgrounds are read for MenuKeys.
const Color TEXT = Color::Hex(0xf4f1de);

// The screen's CLOSE button.
Button* BuildInfoScreen(GameObject* canvas, PanelInfo& info) {
    GameObject* back = Stretch("Info Screen", canvas);
    AddDim(back, 0.72f);
    // Nearly the screen's height, so the piece list fits; it covers the game's title whole.
    GameObject* panel = Element("Info Screen Panel", back, {0.5f, 0.5f}, {0, 0}, {920, 1780});
    AddImage(panel, PanelSprite());
    MenuTitle(panel, "Info Screen Title", "HOW TO PLAY", {0.5f, 1}, {0, -70}, {820, 110}, 72, TEXT);
    GameObject* text = Element("Info Screen Text", panel, {0.5f, 1}, {0, -165}, {800, 320});
    AddLabel(text,
             "Drag the marbles from the row\nonto the edge of the board.\nThe order you place them is\nthe "
             "order they roll. Every marble\nmust end in the nest of its own\ncolour. Complete a world to "
             "\ncreate its element.",
             42, TEXT)
        ->bold = false;
    // Every piece, with the picture and the line of its card on the game screen.
    constexpr float ROW_TOP = -520, ROW_HEIGHT = 150;
    // Rows step down by 150 from -520: the first at -520, then -670, then -820. Nothing caps the
    // count and the panel has a fixed height, so a longer piece guide grows down towards the MORE
    // GAMES button.
    int row = 0;
    for (const PieceGuideEntry& entry : PieceGuide()) {
        const std::string name = "Info Screen Piece " + std::to_string(entry.kindCode);
        GameObject* line =
            Element(name, panel, {0.5f, 1}, {0, ROW_TOP - ROW_HEIGHT * static_cast<float>(row++)},
                    {800, ROW_HEIGHT - 10});
        // The row's 800 units are shared by a 120 picture at the left and 660 of text at the
        // right, which leaves 20 between them. The name (56) and the line (80) together take 136
        // of the row's 140 in height.
        AddPieceGuidePicture(line, name + " Picture", entry.kindCode, {0, 0.5f}, {0, 0}, 120);
        AddLabel(Element(name + " Name", line, {1, 1}, {0, 0}, {660, 56}), entry.name, 44,
                 Color::Hex(0xffd24a));
        AddLabel(Element(name + " Line", line, {1, 0}, {0, 0}, {660, 80}), entry.line, 36, TEXT)->bold =
            false;
    }
    MakeButton("PanelInfo.GetMoreGames", panel, {0.5f, 0}, {0, 225}, {660, 130},
               Call<PanelInfo>(&info, [](PanelInfo& p) { p.GetMoreGames(); }), "MORE GAMES",
               static_cast<int>(Icon::STAR), Color::Hex(0xe0902a));
    // The 0 at the end of the object's name matches the false passed here; the menu's button that
    // opens the screen ends in 1 and passes true.
    Button* close = MakeButton("PanelInfo.ShowInfoScreen 0", panel, {0.5f, 0}, {0, 65}, {360, 140},
                               Call<PanelInfo>(&info, [](PanelInfo& p) { p.ShowInfoScreen(false); }), "CLOSE",
                               -1, Color::Hex(0x4a5572));
    // The component gets the background, not the plate, because the dim and the plate both go with
    // it when it is switched. MenuKeys is later given the same object.
    info.infoScreen = Ref<GameObject>(back);
    back->SetActive(false);
    return close;
}
// The daily record's panel, hidden; returns its CLOSE button.
Button* BuildDailyRecord(GameObject* canvas, PanelDailyRecord& record) {
    GameObject* back = nullptr;
    // DialogPlate returns the plate for the content and writes the full-canvas root to `back`. It
    // has already switched that root off, so there is no SetActive(false) here as there is in
    // BuildInfoScreen.
    GameObject* panel = DialogPlate(canvas, "Daily Record", {1040, 1780}, &back);
    MenuTitle(panel, "Daily Record Title", "DAILY RECORD", {0.5f, 1}, {0, -60}, {820, 110}, 72, TEXT);
    const Color grey = Color::Hex(0x4a5572);
    record.buttonPrevious = Ref<Button>(
        MakeButton("PanelDailyRecord.PreviousMonth", panel, {0, 1}, {46, -190}, {132, 132},
                   Call<PanelDailyRecord>(&record, [](PanelDailyRecord& r) { r.PreviousMonth(); }), "",
                   static_cast<int>(Icon::BACK), grey));
    // Uses the BACK icon too, mirrored below by an x scale of -1. That relies on the glyph being
    // the button's first child; with no children the arrow is simply left unturned.
    Button* next = MakeButton("PanelDailyRecord.NextMonth", panel, {1, 1}, {-46, -190}, {132, 132},
                              Call<PanelDailyRecord>(&record, [](PanelDailyRecord& r) { r.NextMonth(); }), "",
                              static_cast<int>(Icon::BACK), grey);
    // The back arrow turned round.
    if (Transform* glyph = next->transform().Children().empty() ? nullptr : next->transform().Children()[0])
        glyph->localScale = {-1, 1, 1};
    record.buttonNext = Ref<Button>(next);
    // The month, the statistics and the day line are created empty. This function settles their
    // place and style and hands the labels to the record.
    record.labelMonth = Ref<Label>(MenuTitle(panel, "Daily Record Month", "", {0.5f, 1}, {0, -205},
                                             {640, 100}, 60, Color::Hex(0xffd24a)));

    // Seven columns of 132 units (44 CSS pixels on a phone 360 pixels wide), Monday first.
    constexpr float CELL = 132, GAP = 4, GRID_TOP = -420;
    // Centre of the first column: -3 * 136 = -408, which puts column 3 at 0 and column 6 at 408.
    // The seven cells span 948 units, leaving 46 on either side of the 1040 plate, the same inset
    // as the month arrows.
    const float left = -3 * (CELL + GAP);
    const char* const WEEKDAYS[] = {"M", "T", "W", "T", "F", "S", "S"};
    // The headings use the same x formula as the day cells below, so a change to one must be made
    // to both or the letters drift off their columns.
    for (int c = 0; c < 7; ++c)
        AddLabel(Element("Daily Record Weekday " + std::to_string(c), panel, {0.5f, 1},
                         {left + static_cast<float>(c) * (CELL + GAP), -350}, {CELL, 60}),
                 WEEKDAYS[c], 40, Color::Hex(0xb8c0dc));
    // Static, so the outline is made on the first build and then shared by all the cells and by
    // later builds of the scene.
    static Sprite outline = MakeSprite("day-outline", {1, 1}, [](int w, int h) { return DrawOutline(w, h); });
    record.solvedFace = Color::Hex(0x3fd07e);
    // Must be set before the loop, which reads it as the face colour of each new day button.
    record.openFace = Color::Hex(0x2a3352);
    for (int i = 0; i < PanelDailyRecord::CELLS; ++i) {
        // Cells fill left to right, then down. Cell 16 is row 2, column 2, so it lands at x = -408
        // + 272 = -136 and y = -420 - 272 = -692.
        const int row = i / 7, column = i % 7;
        const Vec2 at{left + static_cast<float>(column) * (CELL + GAP),
                      GRID_TOP - static_cast<float>(row) * (CELL + GAP)};
        // `i` is captured by value, so each button keeps its own index after the loop ends. What
        // SelectDay receives is the position in the grid, not a day of the month.
        Button* day =
            MakeButton("PanelDailyRecord.SelectDay", panel, {0.5f, 1}, at, {CELL, CELL},
                       Call<PanelDailyRecord>(&record, [i](PanelDailyRecord& r) { r.SelectDay(i); }), "", -1,
                       record.openFace);
        GameObject* number = Stretch("PanelDailyRecord.SelectDay Number", &day->gameObject());
        GameObject* ring = Stretch("PanelDailyRecord.SelectDay Today", &day->gameObject(), -6);
        AddImage(ring, outline, Color::Hex(0xffd24a), false);
        // The ring and the tick start hidden, so a cell shows neither mark until it is switched
        // on.
        ring->SetActive(false);
        GameObject* tick =
            Element("PanelDailyRecord.SelectDay Solved", &day->gameObject(), {1, 0}, {-8, 8}, {44, 44});
        AddImage(tick, IconSprite(Icon::CHECK), Color::White(), false);
        tick->SetActive(false);
        // The order must match the cell's members: button, number, today ring, solved tick. The
        // last two have the same type, so swapping them would still compile and show the wrong
        // mark.
        record.cells[static_cast<size_t>(i)] = {Ref<Button>(day), Ref<Label>(AddLabel(number, "", 50, TEXT)),
                                                Ref<GameObject>(ring), Ref<GameObject>(tick)};
    }
    // Leaves room for six rows: -420 - 6 * 136 = -1236. Six can be needed, since a 31-day month
    // that starts on a Sunday takes 6 + 31 = 37 cells, more than five rows hold.
    const float below = GRID_TOP - 6 * (CELL + GAP);
    record.labelStats = Ref<Label>(
        MenuTitle(panel, "Daily Record Stats", "", {0.5f, 1}, {0, below - 10}, {920, 70}, 44, TEXT));
    Label* line = MenuTitle(panel, "Daily Record Day", "", {0.5f, 1}, {0, below - 90}, {920, 64}, 40,
                            Color::Hex(0xb8c0dc));
    line->bold = false;
    record.labelDay = Ref<Label>(line);
    Button* close = MakeButton(
        "PanelDailyRecord.ShowRecord 0", panel, {0.5f, 0}, {0, 50}, {360, 140},
        Call<PanelDailyRecord>(&record, [](PanelDailyRecord& r) { r.ShowRecord(false); }), "CLOSE", -1, grey);
    record.background = Ref<GameObject>(back);
    return close;
}
}  // namespace

void BuildMenuHomeScene() {
    EnsurePersistentObjects();
    MenuCamera();
    MenuBackground(Theme::HOME);

    GameObject* canvas = MakeCanvas("Menu Home Canvas", "UI", 0);
    auto* home = canvas->AddComponent<PanelMenuHome>();
    // Lives on the main canvas rather than on the dialog it controls, so hiding the dialog does
    // not switch off the component that has to show it again.
    auto* info = canvas->AddComponent<PanelInfo>();

    // The four elements circle a marble: the game in one picture.
    const Vec2 centre{0, 150};
    GameObject* glow = Element("Home Glow", canvas, {0.5f, 0.5f}, centre, {820, 820});
    // The tint and its 0.5 alpha are part of the sprite's picture, so the image itself stays white
    // and its alpha is free for the pulse, which takes it from 1 down to 0.7.
    AddImage(glow, GlowSprite(Color{0.55f, 0.6f, 1, 0.5f}), Color::White(), false);
    auto* glowPulse = glow->AddComponent<MenuPulse>();
    glowPulse->amount = 0;
    glowPulse->fade = 0.3f;
    glowPulse->stepsPerSecond = MenuPulse::GLOW_STEPS_PER_SECOND;
    GameObject* marble = Element("Home Marble", canvas, {0.5f, 0.5f}, centre, {230, 230});
    AddImage(marble,
             MakeSprite("home-marble", {1, 1},
                        [](int w, int h) { return DrawMarble(ItemConstants::MARBLE_BLUE, std::min(w, h)); }),
             Color::White(), false);
    const ElementTypes ring[] = {ElementTypes::EARTH, ElementTypes::WATER, ElementTypes::AIR,
                                 ElementTypes::FIRE};
    for (int i = 0; i < 4; ++i) {
        GameObject* e =
            Element(std::string("Home ") + DisplayName(ring[i]), canvas, {0.5f, 0.5f}, centre, {200, 200});
        AddImage(e, ElementSprite(ring[i]), Color::White(), false);
        auto* orbit = e->AddComponent<MenuOrbit>();
        // The emblems are created at the centre and carried out by MenuOrbit. At radius 250 the
        // inner edge of a 200-wide emblem is 150 from the centre, clear of the marble, which
        // reaches 115.
        orbit->centre = centre;
        orbit->radius = 250;
        // Quarter turns in radians: -1.5708, 0, 1.5708 and 3.1416. All four keep the default
        // speed, so they stay evenly spaced; at 0.25 radians a second a full round takes about 25
        // seconds.
        orbit->phase = -1.5708f + i * 1.5708f;
    }
    MenuTitle(canvas, "Home Title", "MARBLE\nELEMENTS", {0.5f, 1}, {0, -90}, {1000, 320}, 124, TEXT);

    Button* play =
        MakeButton("PanelMenuHome.MenuSelectElementShow", canvas, {0.5f, 0.5f}, {0, -480}, {600, 190},
                   Call<PanelMenuHome>(home, [](PanelMenuHome& h) { h.MenuSelectElementShow(); }), "PLAY",
                   static_cast<int>(Icon::PLAY), Color::Hex(0x22a35a));
    // Scales between 0.97 and 1.03, so the 600-wide button swings between 582 and 618 units.
    play->gameObject().AddComponent<MenuPulse>()->amount = 0.03f;
    MakeButton("PanelMenuHome.DailyShow", canvas, {0.5f, 0.5f}, {0, -655}, {440, 120},
               Call<PanelMenuHome>(home, [](PanelMenuHome& h) { h.DailyShow(); }), "DAILY", -1,
               Color::Hex(0x8a4fd8));
    // Between the corner buttons, clear of both.
    home->labelStreak =
        Ref<Label>(MenuTitle(canvas, "Home Daily Streak", "", {0.5f, 0.5f}, {0, -748}, {600, 56}, 38, TEXT));
    auto* record = canvas->AddComponent<PanelDailyRecord>();
    // DAILY ends at x = 220 and this button starts at 306 - 66 = 240, so 20 units separate the
    // two.
    MakeButton("PanelDailyRecord.ShowRecord 1", canvas, {0.5f, 0.5f}, {306, -651}, {132, 132},
               Call<PanelDailyRecord>(record, [](PanelDailyRecord& r) { r.ShowRecord(true); }), "",
               static_cast<int>(Icon::CALENDAR), Color::Hex(0x8a4fd8));

    GameObject* column = Column("Home Column", canvas);
    Button* sound = MakeButton("PanelMenuHome.SoundOnOff", column, {0, 0}, {70, 90}, {170, 170},
                               Call<PanelMenuHome>(home, [](PanelMenuHome& h) { h.SoundOnOff(); }));
    auto* soundImage = sound->GetComponent<Image>();
    soundImage->sprite = SoundSwitchSprite(true);
    // Both references name the same Image, because SoundSwitchSprite draws the disc and the glyph
    // into one picture. Changing its sprite therefore changes both at once.
    home->imageButtonSoundOnOff = Ref<Image>(soundImage);
    home->imageSoundGlyph = Ref<Image>(soundImage);
    home->spSoundOn = SoundSwitchSprite(true);
    home->spSoundOff = SoundSwitchSprite(false);

    MakeButton("PanelInfo.ShowInfoScreen 1", column, {1, 0}, {-70, 90}, {170, 170},
               Call<PanelInfo>(info, [](PanelInfo& p) { p.ShowInfoScreen(true); }), "",
               static_cast<int>(Icon::INFO), Color::Hex(0x4a5572));

    // Between the corner buttons: a share code or a day's puzzle that opened nothing says why here.
    AddLevelRefusedNotice(canvas, 110, 700);

    GameObject* infoCanvas = MakeCanvas("Info Canvas", "UI", 20);
    Button* close = BuildInfoScreen(infoCanvas, *info);
    Button* recordClose = BuildDailyRecord(infoCanvas, *record);
    // No back button is passed, so MenuKeys leaves its back list unset, and PLAY takes the default
    // focus. The two Get() calls read references filled by the builders just above, so this call
    // has to stay below them.
    MenuKeys(nullptr, [play] { return play; },
             {{info->infoScreen.Get(), close}, {record->background.Get(), recordClose}});

    // The overlay is clear until the first arrival from the splash raises and lifts it.
    GameObject* overlayCanvas = MakeCanvas("Overlay Canvas", "UI Front", 900);
    GameObject* overlay = Stretch("Home Overlay", overlayCanvas);
    // No sprite, just a flat colour with alpha 0, so nothing shows until FadeControl raises it.
    AddImage(overlay, nullptr, Color{0.027f, 0.04f, 0.11f, 0}, false);
    overlay->AddComponent<FadeControl>();

    // The curtain's canvas shares the overlay's "UI Front" layer but is given 1000 where the
    // overlay has 900.
    MenuFadeCurtain();
}
