/*
 * Draws a month calendar from the saved daily record and tells how each day went. ShowRecord loads
 * the record and settles today and the first and last month, and the month arrows then move the
 * shown month between those bounds and lay the panel out again. The cells store no dates:
 * DayOfCell works a cell's day out from the shown month, so drawing, tapping, keyboard focus and
 * the spoken line agree on it.
 */
#include "screens/PanelDailyRecord.h"

#include "audio/SoundControl.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/PuzzleStarter.h"
#include "rules/PuzzleRecipe.h"
#include "screens/KeyboardButtons.h"

namespace {
const char* const MONTHS[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                              "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

void Click() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
}

// One running count makes stepping and comparing months plain arithmetic. March 2024 is 2024 * 12
// + 2 = 24290; dividing by 12 gives back the year 2024, and the remainder 2 is the month counted
// from zero.
int MonthOf(const PuzzleRecipe::Date& date) {
    return date.year * 12 + date.month - 1;
}
// The count after December rolls into the next year by itself: 24299 is December 2024, and 24300
// gives year 2025, month 1. DayOfCell relies on this when it asks for shown + 1.
int64_t FirstDayNumber(int month) {
    return PuzzleRecipe::DayNumber({month / 12, month % 12 + 1, 1});
}
}  // namespace

void PanelDailyRecord::Awake() {
    ClaimInstance();
}

bool PanelDailyRecord::IsShown() const {
    return background && background->ActiveSelf();
}

void PanelDailyRecord::ShowRecord(bool isShow) {
    Click();
    if (!background) return;
    if (isShow) {
        record = DailyRecord::Load();
        todayShown = today.empty() ? PuzzleStarter::TodayUtc() : today;
        const PuzzleRecipe::Date now = PuzzleRecipe::ParseDate(todayShown).value_or(PuzzleRecipe::Date{});
        last = MonthOf(now);
        first = last;
        // The record's days sort by date; one later than today (a changed clock) moves nothing.
        if (!record.Days().empty())
            if (const auto d = PuzzleRecipe::ParseDate(record.Days().begin()->first))
                first = std::min(first, MonthOf(*d));
        shown = last;
        // Forgetting the last focus lets Update treat a day the keys already rest on as new, so
        // its line replaces the prompt after reopening.
        lastFocus = nullptr;
        if (labelDay) labelDay->text = "Tap a day to see its runs";
        Layout();
    }
    // The panel is switched on after Layout, so it never appears with the cells of an earlier
    // visit. Closing skips the loading and the layout.
    background->SetActive(isShow);
}

void PanelDailyRecord::PreviousMonth() {
    // The bound is checked here as well as through the arrow's interactable flag, so a call from
    // elsewhere cannot leave the range either, and a refused step makes no click.
    if (!CanGoBack()) return;
    Click();
    --shown;
    Layout();
}

void PanelDailyRecord::NextMonth() {
    if (!CanGoForward()) return;
    Click();
    ++shown;
    Layout();
}

bool PanelDailyRecord::CanGoBack() const {
    return first < shown;
}

bool PanelDailyRecord::CanGoForward() const {
    return shown < last;
}

std::string PanelDailyRecord::Month() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", shown / 12, shown % 12 + 1);
    return text;
}

std::string PanelDailyRecord::DayOfCell(int cell) const {
    const int64_t start = FirstDayNumber(shown);
    // The distance between two first days is the month's length, so leap years need no case of
    // their own here.
    const int64_t length = FirstDayNumber(shown + 1) - start;
    // 1970-01-01 was a Thursday: day number 0 is weekday 3, counting from Monday.
    const int64_t weekday = ((start % 7) + 7 + 3) % 7;
    // For March 2024 the first day is number 19783, which gives weekday 4, a Friday. Cells 0 to 3
    // get a negative index and stay empty, cell 4 is the 1st and cell 34 the 31st. The + 7 in the
    // weekday keeps the remainder from going negative for days before 1970.
    const int64_t index = cell - weekday;
    if (index < 0 || index >= length) return {};
    return PuzzleRecipe::FormatDate(PuzzleRecipe::FromDayNumber(start + index));
}

std::string PanelDailyRecord::DayLine(const std::string& day) const {
    const auto date = PuzzleRecipe::ParseDate(day);
    if (!date) return {};
    const std::string name = std::to_string(date->day) + " " + MONTH_NAMES[date->month - 1];
    // The record is asked before the date is compared with today, so a solved today reports its
    // runs instead of "not solved yet".
    if (const auto at = record.Days().find(day); at != record.Days().end())
        return name + ": solved in " + std::to_string(at->second) + (at->second == 1 ? " run" : " runs");
    if (day == todayShown) return name + ": today, not solved yet";
    // Days are "YYYY-MM-DD" strings, whose alphabetical order is also their date order, so a plain
    // string comparison tells later from earlier.
    return name + (day > todayShown ? ": still to come" : ": not solved");
}

void PanelDailyRecord::Layout() {
    if (labelMonth) labelMonth->text = std::string(MONTHS[shown % 12]) + " " + std::to_string(shown / 12);
    if (labelStats) {
        const int total = static_cast<int>(record.Days().size());
        labelStats->text = "Streak " + std::to_string(record.Streak(todayShown)) + ", best " +
                           std::to_string(record.BestStreak()) + ", " + std::to_string(total) +
                           (total == 1 ? " day solved" : " days solved");
    }
    if (Button* b = buttonPrevious.Get()) b->interactable = CanGoBack();
    if (Button* b = buttonNext.Get()) b->interactable = CanGoForward();
    for (int i = 0; i < CELLS; ++i) {
        const Cell& c = cells[static_cast<size_t>(i)];
        Button* b = c.button.Get();
        if (!b) continue;
        const std::string day = DayOfCell(i);
        b->gameObject().SetActive(!day.empty());
        if (day.empty()) continue;
        // The dereference relies on the skip above: only a day that DayOfCell has formatted gets
        // here.
        const int number = PuzzleRecipe::ParseDate(day)->day;
        // The object's name carries the day of the month, so the same cell is renamed as months
        // change: cell 4 is "SelectDay 1" in March 2024.
        b->gameObject().name = "PanelDailyRecord.SelectDay " + std::to_string(number);
        if (Label* l = c.number.Get()) {
            l->text = std::to_string(number);
            // Days still to come read fainter: nothing can be solved there yet.
            l->color.a = day > todayShown ? 0.4f : 1.0f;
        }
        const bool solved = record.IsSolved(day);
        if (auto* face = b->GetComponent<Image>()) face->color = solved ? solvedFace : openFace;
        if (GameObject* tick = c.solvedMark.Get()) tick->SetActive(solved);
        if (GameObject* ring = c.todayOutline.Get()) ring->SetActive(day == todayShown);
    }
    Runtime::Current().RequestRedraw();
}

void PanelDailyRecord::SelectDay(int cell) {
    const std::string day = DayOfCell(cell);
    // A cell outside the month is ignored without a click, and the line under the calendar stays.
    if (day.empty()) return;
    Click();
    if (labelDay) labelDay->text = DayLine(day);
}

void PanelDailyRecord::Update() {
    if (!IsShown() || !Input::KeysInUse()) return;
    // A day the keys rest on says its runs, as a tapped one does.
    const KeyboardButtons* keys = FindFirst<KeyboardButtons>();
    const Button* focused = keys ? keys->FocusedButton() : nullptr;
    // The line is rewritten only when the focus moves, so the text of a day tapped meanwhile is
    // not overwritten each frame.
    if (focused == lastFocus) return;
    lastFocus = focused;
    // When the focus moves to a button that is not a day, no cell matches and the last day's line
    // stays.
    for (int i = 0; i < CELLS; ++i)
        if (cells[static_cast<size_t>(i)].button.Get() == focused && labelDay)
            labelDay->text = DayLine(DayOfCell(i));
}

std::string PanelDailyRecord::Spoken() const {
    int solvedThisMonth = 0;
    // Going over the cells instead of the whole record limits the count to the month shown.
    for (int i = 0; i < CELLS; ++i)
        if (const std::string day = DayOfCell(i); !day.empty() && record.IsSolved(day)) ++solvedThisMonth;
    std::string line = "Daily record. " + std::string(MONTH_NAMES[shown % 12]) + " " +
                       std::to_string(shown / 12) + ", " + std::to_string(solvedThisMonth) +
                       (solvedThisMonth == 1 ? " day" : " days") + " solved";
    // The labels' own texts are reused, so the spoken line says what Layout and the last chosen
    // day put on the screen.
    if (labelStats) line += ". " + labelStats->text;
    if (labelDay && !labelDay->text.empty()) line += ". " + labelDay->text;
    return line;
}
