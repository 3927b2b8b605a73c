#pragma once
// The daily puzzle's record on the home menu: a month of the calendar with the solved days marked and
// today outlined, arrows to the earlier months back to the first solved one (never past the current
// month), the current and best streak and the days solved in all, and the runs of the day last tapped or
// focused. Months and days are UTC, as the daily puzzle's. One per home menu.
#include <array>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "progress/DailyRecord.h"

class Button;
class Image;
class Label;

class PanelDailyRecord : public SingleInstance<PanelDailyRecord> {
public:
    static constexpr int CELLS = 42;  // six weeks of seven days, Monday first

    Ref<GameObject> background;  // the whole panel with its dim; hidden while closed
    Ref<Label> labelMonth;
    Ref<Label> labelStats;
    Ref<Label> labelDay;
    Ref<Button> buttonPrevious;
    Ref<Button> buttonNext;
    // A day's button, its number, the outline that marks today and the tick of a solved day (so that a
    // solved day reads without its colour).
    struct Cell {
        Ref<Button> button;
        Ref<Label> number;
        Ref<GameObject> todayOutline;
        Ref<GameObject> solvedMark;
    };
    std::array<Cell, CELLS> cells;
    Color solvedFace = Color::White();
    Color openFace = Color::White();
    // The day the calendar counts from; empty for today's UTC date.
    std::string today;

    void Awake() override;
    void Update() override;

    void ShowRecord(bool isShow);
    void PreviousMonth();
    void NextMonth();
    // The runs of the cell's day, in the line under the calendar.
    void SelectDay(int cell);

    bool IsShown() const;
    // The month shown, "YYYY-MM".
    std::string Month() const;
    bool CanGoBack() const;
    bool CanGoForward() const;
    const DailyRecord& Record() const { return record; }
    const std::string& Today() const { return todayShown; }
    // What the panel says, as one line for assistive technology.
    std::string Spoken() const;

private:
    void Layout();
    std::string DayOfCell(int cell) const;  // "YYYY-MM-DD", or "" off the month
    std::string DayLine(const std::string& day) const;
    DailyRecord record;
    std::string todayShown;
    // Months counted as year * 12 + month - 1.
    int shown = 0, first = 0, last = 0;
    const Button* lastFocus = nullptr;
};
