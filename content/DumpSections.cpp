/*
 * Turns the live state of the game into JSON sections for the dump. RegisterDumpSections ties each
 * section name to a function that looks up its objects when called, reads them and builds a value.
 * Where the object a section describes is absent, the section is usually null, so a reader can
 * tell "not there" from "there but empty". The functions share no state of their own; the helpers
 * at the top convert positions, lists and save records.
 */
#include "content/DumpSections.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/KeyboardControl.h"
#include "board/LevelLoader.h"
#include "board/Marble.h"
#include "board/QueueControl.h"
#include "board/RunClock.h"
#include "engine/Dump.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/GameControl.h"
#include "flow/PieceCardControl.h"
#include "flow/PuzzleStarter.h"
#include "flow/TutorialControl.h"
#include "progress/DailyRecord.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "rules/PieceIntro.h"
#include "rules/PuzzleCode.h"
#include "screens/KeyboardButtons.h"
#include "screens/PanelDailyRecord.h"
#include "screens/PanelFade.h"
#include "screens/PanelGameInfo.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "screens/PanelRateUs.h"
#include "screens/PopupFail.h"

using nlohmann::json;

namespace {
// Drops z and gives [x, y]. The explicit json::array keeps the braces from being read in any other
// way.
json Vec(Vec3 v) {
    return json::array({v.x, v.y});
}

// Writes the elements as integers, so a list of enums shows its numeric values.
template <class T>
json ListJson(const QEN::NetList<T>& list) {
    json a = json::array();
    for (int i = 0; i < list.Count(); ++i)
        a.push_back(static_cast<int>(list[i]));
    return a;
}

// A save record's members under the names the dump shows them by (the records' field lists).
template <class Record>
void AddRecordFields(json& out, const Record& record) {
    // The first name passed for a field is ignored and the second becomes the key. Flags and
    // 32-bit integers go out as they are and enums as numbers. Whatever is left is taken for a
    // list, so a field of another kind, such as a string, does not compile until it gets a branch
    // here.
    Record::ForEachField(record, [&](std::string_view, std::string_view shownAs, const auto& member) {
        using T = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t>)
            out[std::string(shownAs)] = member;
        else if constexpr (std::is_enum_v<T>)
            out[std::string(shownAs)] = static_cast<int>(member);
        else
            out[std::string(shownAs)] = ListJson(member);
    });
}

json Board() {
    AreaControl* area = FindFirst<AreaControl>();
    // An AreaControl without its GameItemsParent counts as no board.
    if (!area || !area->GameItemsParent) return nullptr;
    json cells = json::array();
    // Rows run from the top of the board down, so the text reads like the screen: cell (x, y) is
    // found at cells[HEIGHT - 1 - y][x]. Each cell is a [VALUE, POS] pair.
    for (int y = AreaConstants::HEIGHT - 1; y >= 0; --y) {
        json row = json::array();
        for (int x = 0; x < AreaConstants::WIDTH; ++x)
            row.push_back(json::array({area->AREA_ITEMS[x][y].VALUE, area->AREA_ITEMS[x][y].POS}));
        cells.push_back(std::move(row));
    }
    json slots = json::array();
    for (const auto& s : area->MARBLE_AREA_ITEMS)
        slots.push_back(s.VALUE);
    json holes = json::array();
    for (const auto& h : area->WORM_HOLES)
        holes.push_back(json::array({h.INDEX.x, h.INDEX.y}));
    const InputControl* input = InputControl::Instance();
    // A braced list made up of pairs that start with a string becomes a JSON object; that is why
    // coordinate pairs elsewhere use json::array. Without an InputControl, input is reported as
    // disabled.
    return {{"anchor", Vec(area->AreaBottomLeft())},
            {"rowAnchor", Vec(area->MarbleAreaCenterLeft())},
            {"cells", std::move(cells)},
            {"row", std::move(slots)},
            {"wormHoles", std::move(holes)},
            {"TOTAL_MARBLE", area->TOTAL_MARBLE},
            {"MARBLE_ON_AREA", area->MARBLE_ON_AREA},
            {"inputDisabled", input ? input->IsDisable : true}};
}

// Lists [colour, x, y] in launch order. Entries whose marble is gone are left out, so after a gap
// a position in this list is no longer the index in the queue.
json Queue() {
    AreaControl* area = FindFirst<AreaControl>();
    QueueControl* queue = area ? area->Queue() : nullptr;
    if (!queue) return nullptr;
    json q = json::array();
    for (auto& entry : queue->GetMarbleList())
        if (GameObject* o = entry.Get())
            if (auto* m = o->GetComponent<Marble>())
                q.push_back(json::array({m->MARBLE_INDEX, m->AreaIndex.x, m->AreaIndex.y}));
    return q;
}

json QueueLabels() {
    AreaControl* area = FindFirst<AreaControl>();
    QueueControl* queue = area ? area->Queue() : nullptr;
    // Null before the labels are made, which differs from labels that exist but are parked.
    if (!queue || !queue->LabelsCreated()) return nullptr;
    json labels = json::array();
    for (auto& label : queue->GetQueueObjects())
        labels.push_back(label ? Vec(label->transform.Position()) : json(nullptr));
    return labels;
}

json Progress() {
    if (!PlayerDataControl::Exists()) return nullptr;
    PlayerDataControl* p = PlayerDataControl::Instance();
    json progress = {{"SelectedElement", static_cast<int>(p->SelectedElement)},
                     {"SelectedLevel", p->SelectedLevel},
                     {"IsInitialize", p->IsInitialize}};
    // Both records go into the same flat object as the three keys above. Shown names must differ
    // between them, since a later field would replace an earlier one of the same name.
    AddRecordFields(progress, p->PLAYER_DATA);
    AddRecordFields(progress, p->HINTS_DATA);
    return progress;
}

json Storage() {
    const QEN::SaveLoad* storage = QEN::SaveLoad::Instance();
    if (!storage) return nullptr;
    const QEN::StorageStatus& status = storage->Status();
    const std::optional<std::string> message = status.Message();
    return {{"readable", status.Readable()},
            {"writable", status.Writable()},
            {"message", message ? json(*message) : json(nullptr)}};
}

json Settings() {
    if (!DefaultDataControl::Exists()) return nullptr;
    json settings = json::object();
    AddRecordFields(settings, DefaultDataControl::Instance()->DEFAULT_DATA);
    return settings;
}

json Hud() {
    PanelHUD* hud = PanelHUD::Instance();
    if (!hud) return nullptr;
    // A hidden caption is reported as an empty string, whatever text the label still holds.
    const bool captionShown = hud->LabelLevelNumber && hud->LabelLevelNumber->gameObject().ActiveSelf();
    Button* hint = hud->buttonHint ? hud->buttonHint->GetComponent<Button>() : nullptr;
    return {{"caption", captionShown ? hud->LabelLevelNumber->text : std::string()},
            {"playEnabled", hud->IsButtonPlayEnable()},
            {"hintShown", hud->buttonHint && hud->buttonHint->ActiveSelf()},
            {"hintInteractable", hint && hint->interactable},
            {"solutionShown", hud->buttonSolution && hud->buttonSolution->ActiveSelf()},
            {"buttonsDisabled", hud->IsButtonsDisable},
            {"speed", static_cast<int>(RunClock::Scale())}};
}

// Merges three sources into one "open" name. The rate and info panels are separate from
// PanelPopup, so they are asked afterwards and override its answer; if both show, info wins. An
// empty name means that the popup panel exists with nothing open, and null that there is no popup
// panel and neither of the others shows.
json Popup() {
    json out;
    PanelPopup* popups = PanelPopup::Instance();
    std::string open = popups ? popups->OpenPopup() : "";
    if (PanelRateUs* r = PanelRateUs::Instance(); r && r->IsShown()) open = "rate";
    if (PanelGameInfo* i = PanelGameInfo::Instance(); i && i->IsShown()) open = "info";
    if (!popups && open.empty()) return nullptr;
    out["open"] = open;
    // The name "complete" can come from OpenPopup alone, as the two overrides set other names, so
    // `popups` is not null here.
    if (open == "complete") out["stars"] = popups->CompleteStars();
    // The skip fields depend on the fail popup existing, not on its being open, so "open" must be
    // read together with them.
    if (popups && popups->popupFail)
        if (auto* fail = popups->popupFail->GetComponent<PopupFail>()) {
            out["skipInteractable"] = fail->buttonSkip && fail->buttonSkip->interactable;
            out["skipCaption"] = fail->SkipCaptionIndex();
        }
    return out;
}

// Null while the board shows no failure.
json Failure() {
    GameControl* g = GameControl::Find();
    if (!g || !g->LastFailure()) return nullptr;
    const RunFailure& f = *g->LastFailure();
    json path = json::array();
    // The cells are in the order the marble took them. A worm hole shows as two entries in a row
    // that need not be neighbours.
    for (const BoardIndex c : f.path)
        path.push_back(json::array({c.x, c.y}));
    return {{"cell", json::array({f.cell.x, f.cell.y})},
            {"reason", RunRules::FailReasonName(f.reason)},
            {"colour", f.colour},
            {"path", std::move(path)}};
}

// What the keys act on: the main button of an open dialog, else the board's focus.
json KeyFocus() {
    // Tested first, so while a dialog's button has the focus the board's own focus is not
    // reported.
    if (KeyboardButtons* keys = FindFirst<KeyboardButtons>())
        if (Button* b = keys->FocusedButton()) return {{"kind", "button"}, {"name", b->gameObject().name}};
    KeyboardControl* board = FindFirst<KeyboardControl>();
    if (!board) return nullptr;
    const KeyboardControl::Focus f = board->CurrentFocus();
    // The switch has no default, which lets a compiler warn about a new kind of focus. NONE leaves
    // the switch and ends as null.
    switch (f.kind) {
        case KeyboardControl::Focus::Kind::ROW:
            return {{"kind", "row"}, {"slot", f.slot}};
        case KeyboardControl::Focus::Kind::CELL:
            return {{"kind", "cell"}, {"cell", json::array({f.cell.x, f.cell.y})}};
        case KeyboardControl::Focus::Kind::NONE:
            break;
    }
    return nullptr;
}

// Null while no piece card shows.
json Card() {
    const PieceCardControl* cards = FindFirst<PieceCardControl>();
    // Null both when no card is up and when the current piece is not found by FindPieceKind.
    const PieceKind* kind = cards && cards->Current() ? FindPieceKind(*cards->Current()) : nullptr;
    if (!kind) return nullptr;
    return {{"kind", std::string(kind->name)}};
}

json TutorialState() {
    TutorialControl* t = FindFirst<TutorialControl>();
    if (!t) return nullptr;
    // A run that is waiting and a run under way are separate flags, so a test can tell a tutorial
    // that has yet to begin from one with nothing to show.
    return {{"running", t->CurrentRun() != nullptr},
            {"pending", t->RunPending()},
            {"okShown", t->buttonTutorialOk && t->buttonTutorialOk->ActiveSelf()},
            {"ended", t->isTutorialEnd}};
}

json Markers() {
    TutorialControl* t = FindFirst<TutorialControl>();
    if (!t) return nullptr;
    // Stays an empty list when the tutorial exists without a marker parent; null means there is no
    // TutorialControl.
    json m = json::array();
    if (GameObject* parent = t->markerParent.Get())
        for (Transform* c : parent->transform.Children())
            m.push_back(Vec(c->Position()));
    return m;
}
// The kind of puzzle on the game screen and its share code; null elsewhere.
json Puzzle() {
    const GameControl* g = GameControl::Find();
    const LevelLoader* loader = LevelLoader::Instance();
    if (!g || !loader->LevelData) return nullptr;
    const std::optional<PuzzleOrigin>& origin = loader->Origin();
    // The stored solution in launch order, [colour, x, y] each: what a test drags to solve the board.
    json solution = json::array();
    for (const auto& [index, entry] : loader->GetOriginalSolution())
        solution.push_back(json::array(
            {entry.marbleIndex, static_cast<int>(entry.AreaIndex.x), static_cast<int>(entry.AreaIndex.y)}));
    // A shared puzzle without a recorded origin is also described as a level. Its code is encoded
    // from the loaded level data, while the other branch gives the code its origin carries.
    if (!g->sharedPuzzle || !origin) {
        return {{"kind", "level"},
                {"code", PuzzleCode::Encode(*loader->LevelData)},
                {"seed", nullptr},
                {"solution", std::move(solution)}};
    }
    json out = {{"kind", origin->kind},
                {"code", origin->code},
                {"seed", origin->seed ? json(*origin->seed) : json(nullptr)},
                {"solution", std::move(solution)}};
    // A generated puzzle's recipe, the seed's other half.
    if (origin->kind == "random" || origin->kind == "daily") {
        static const char* const difficulties[] = {"easy", "normal", "hard"};
        out["world"] = ElementName(origin->world);
        // The names follow the numeric order of the difficulty values, so reordering that enum
        // means reordering this table. The remainder keeps the index within its three entries.
        out["difficulty"] = difficulties[static_cast<int>(origin->difficulty) % 3];
    }
    return out;
}
json Daily() {
    // Loads the record anew for each dump, so this section works without the calendar panel. The
    // day is the UTC one, and the current streak is counted against it.
    const DailyRecord record = DailyRecord::Load();
    const std::string today = PuzzleStarter::TodayUtc();
    json solved = json::array();
    for (const auto& [day, runs] : record.Days())
        solved.push_back(day);
    return {{"today", today},
            {"solved", solved},
            {"streak", record.Streak(today)},
            {"bestStreak", record.BestStreak()}};
}
// The daily record's calendar while it is open: the month shown, its solved days, whether the arrows
// lead anywhere, the figures and the day's line; null while closed.
json Calendar() {
    const PanelDailyRecord* panel = PanelDailyRecord::Instance();
    if (!panel || !panel->IsShown()) return nullptr;
    const std::string month = panel->Month();
    json solved = json::array();
    // A day belongs to the month when it begins with the month's text, so the two must share one
    // format. The record and today's date come from the panel itself, which makes this section
    // describe what the panel holds, not what Daily loads.
    for (const auto& [day, runs] : panel->Record().Days())
        if (day.compare(0, month.size(), month) == 0) solved.push_back(day);
    return {{"month", month},
            {"title", panel->labelMonth ? panel->labelMonth->text : std::string()},
            {"today", panel->Today()},
            {"solved", std::move(solved)},
            {"previous", panel->CanGoBack()},
            {"next", panel->CanGoForward()},
            {"streak", panel->Record().Streak(panel->Today())},
            {"bestStreak", panel->Record().BestStreak()},
            {"total", panel->Record().Days().size()},
            {"day", panel->labelDay ? panel->labelDay->text : std::string()}};
}
}  // namespace

// Hands over the functions, not their results, so nothing is read from the game until a section is
// asked for. The names are what readers of the dump look up, so renaming one breaks them.
void RegisterDumpSections() {
    Dump::Register("board", Board);
    Dump::Register("queue", Queue);
    Dump::Register("queueLabels", QueueLabels);
    // The same flag as "playEnabled" inside "hud", offered at the top level as well.
    Dump::Register("playEnabled", []() -> json {
        PanelHUD* hud = PanelHUD::Instance();
        return hud ? json(hud->IsButtonPlayEnable()) : json(nullptr);
    });
    Dump::Register("progress", Progress);
    Dump::Register("settings", Settings);
    Dump::Register("storage", Storage);
    // While the curtain is up it takes every press: a test taps only once it is down.
    Dump::Register("fading", []() -> json {
        // False when the panel exists but its image is missing or inactive; null when there is no
        // panel at all.
        const PanelFade* fade = PanelFade::Instance();
        return fade ? json(fade->imageFade && fade->imageFade->gameObject().ActiveSelf()) : json(nullptr);
    });
    Dump::Register("hud", Hud);
    Dump::Register("popup", Popup);
    Dump::Register("isPlaying", []() -> json {
        GameControl* g = GameControl::Find();
        return g ? json(g->IsPlaying) : json(nullptr);
    });
    Dump::Register("tutorial", TutorialState);
    Dump::Register("focus", KeyFocus, true);
    Dump::Register(
        "held",
        []() -> json {
            const KeyboardControl* board = FindFirst<KeyboardControl>();
            const int colour = board ? board->HeldColour() : 0;
            // A colour of 0 stands for no held marble and is written as null, as is a missing
            // KeyboardControl.
            return colour ? json(colour) : json(nullptr);
        },
        true);
    Dump::Register("markers", Markers);
    // The return type is spelled out because the two returns, nullptr and a braced list, give the
    // compiler no common type to deduce.
    Dump::Register("video", []() -> json {
        Runtime* runtime = Runtime::Instance();
        if (!runtime) return nullptr;
        const VideoInfo video = runtime->GetBackend().Video();
        return {{"driver", video.driver}, {"renderer", video.renderer}};
    });
    Dump::Register("failure", Failure, true);
    Dump::Register("puzzle", Puzzle, true);
    Dump::Register("daily", Daily);
    Dump::Register("calendar", Calendar, true);
    Dump::Register("card", Card, true);
}
