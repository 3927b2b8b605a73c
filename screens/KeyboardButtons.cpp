#include "screens/KeyboardButtons.h"

#include <algorithm>
#include <cmath>

#include "board/InputControl.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"

namespace {
bool Usable(const Button* button) {
    return button && button->enabled && button->interactable && button->gameObject().ActiveInHierarchy();
}

Button* FirstUsable(const std::vector<Ref<Button>>& buttons) {
    for (const auto& b : buttons)
        if (Button* button = b.Get(); Usable(button)) return button;
    return nullptr;
}

Rect RectOf(const Button* button) {
    const auto* rect = button->GetComponent<UIRect>();
    return rect ? rect->ScreenRect() : Rect{};
}

// Whether a tap at the button's centre would reach it: not under a popup's dim or the fade curtain.
bool Reachable(Button* button) {
    return button->GetComponent<UIRect>() && UiEventSystem::ButtonAt(RectOf(button).Center()) == button;
}

// A tap at the button's centre: nothing happens where the pointer would meet something else first.
void Press(Button* button) {
    if (!button || !button->onClick || !Reachable(button)) return;
    auto click = button->onClick;  // the handler may destroy the button
    click();
}

// Rows top to bottom, each left to right: a button whose centre lies within half the row's first
// button's height of that button's centre is on its row.
std::vector<std::vector<Button*>> Rows(std::vector<Button*> buttons) {
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](Button* a, Button* b) { return RectOf(a).Center().y < RectOf(b).Center().y; });
    std::vector<std::vector<Button*>> rows;
    float rowY = 0, tolerance = 0;
    for (Button* b : buttons) {
        const Rect r = RectOf(b);
        if (rows.empty() || r.Center().y - rowY > tolerance) {
            rows.emplace_back();
            rowY = r.Center().y;
            tolerance = r.h / 2;
        }
        rows.back().push_back(b);
    }
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(),
                         [](Button* a, Button* b) { return RectOf(a).Center().x < RectOf(b).Center().x; });
    return rows;
}
}  // namespace

const KeyboardButtons::Dialog* KeyboardButtons::OpenDialog() const {
    for (const auto& d : dialogs)
        if (d.panel && d.panel->ActiveInHierarchy()) return &d;
    return nullptr;
}

std::vector<Button*> KeyboardButtons::Walkable() const {
    std::vector<Button*> all;
    if (const Dialog* open = OpenDialog())
        all = open->panel->GetComponentsInChildren<Button>();
    else if (walkAll)
        all = FindAll<Button>();
    std::erase_if(all, [](Button* b) { return !Usable(b) || !Reachable(b); });
    std::vector<Button*> order;
    for (const auto& row : Rows(std::move(all)))
        order.insert(order.end(), row.begin(), row.end());
    return order;
}

Button* KeyboardButtons::FocusedButton() const {
    const Dialog* open = OpenDialog();
    if (!open && !walkAll) return nullptr;
    const std::vector<Button*> order = Walkable();
    // While a fade covers the screen nothing is reachable: the focus stays where it was.
    if (Button* current = focus.Get();
        Usable(current) && (order.empty() || std::find(order.begin(), order.end(), current) != order.end()))
        return current;
    if (open) return FirstUsable(open->mainButtons);
    if (defaultFocus)
        if (Button* b = defaultFocus(); Usable(b)) return b;
    return order.empty() ? nullptr : order.front();
}

void KeyboardButtons::Move(const std::string& arrow, const std::vector<Button*>& order) {
    Button* current = FocusedButton();
    const auto at = std::find(order.begin(), order.end(), current);
    if (order.empty() || at == order.end()) return;
    const auto index = at - order.begin();
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    if (arrow == "Left" || arrow == "Right") {
        focus = Ref<Button>(order[static_cast<size_t>((index + (arrow == "Right" ? 1 : n - 1)) % n)]);
        return;
    }
    // Up and Down: the nearest button, by its centre's x, on the next row that way.
    const auto rows = Rows(order);
    const auto row = std::find_if(rows.begin(), rows.end(), [current](const std::vector<Button*>& r) {
        return std::find(r.begin(), r.end(), current) != r.end();
    });
    if (arrow == "Up" ? row == rows.begin() : row + 1 == rows.end()) return;
    const auto& next = arrow == "Up" ? *(row - 1) : *(row + 1);
    const float x = RectOf(current).Center().x;
    focus = Ref<Button>(*std::min_element(next.begin(), next.end(), [x](Button* a, Button* b) {
        return std::fabs(RectOf(a).Center().x - x) < std::fabs(RectOf(b).Center().x - x);
    }));
}

void KeyboardButtons::Update() {
    const InputControl* input = InputControl::Instance();
    const Dialog* open = OpenDialog();
    // A dialog opening again starts on its main button, not where the focus was left last time.
    if (open != lastOpen) {
        focus = Ref<Button>();
        lastOpen = open;
    }
    // The frame shows once keys are in use, as a browser's focus ring does: a player who only taps
    // never sees it, and a tap hides it again. Keys in use on the screen before keep it shown.
    const bool wasInUse = frameShown;

    if (!(input && input->IsDragging())) {
        // The board has the arrows while it takes keys; a menu and a dialog over a resting board do not.
        const bool walks = walkAll || (open && (!input || input->IsDisable));
        // The buttons are looked at only when a key asks: a standing screen costs nothing here.
        if (walks)
            for (const char* arrow : {"Left", "Right", "Up", "Down"})
                // The first arrow shows where the focus is rather than moving it.
                if (Input::UseKeyDown(arrow) && wasInUse) Move(arrow, Walkable());
        // Enter is taken only while something has the focus, so that it reaches the board otherwise.
        const bool enter = Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter");
        if (Button* focused = enter ? FocusedButton() : nullptr) {
            Input::UseKeyDown("Return");
            Input::UseKeyDown("Keypad Enter");
            focus = Ref<Button>(focused);
            Press(focused);
        }
        if (Input::UseKeyDown("Escape")) Press(FirstUsable(open ? open->closeButtons : backButtons));
        for (const auto& binding : bindings)
            if (Input::UseKeyDown(binding.key)) Press(FirstUsable(binding.buttons));
    }
    frameShown = Input::KeysInUse();
    ShowFocus(frameShown ? FocusedButton() : nullptr);
}

void KeyboardButtons::ShowFocus(Button* focused) {
    GameObject* frame = focusFrame.Get();
    if (!frame) return;
    if (focused && frame->transform.Parent() != &focused->transform()) {
        frame->transform.SetParent(&focused->transform(), false);
        Runtime::Current().RequestRedraw();
    }
    if (frame->ActiveSelf() != (focused != nullptr)) {
        frame->SetActive(focused != nullptr);
        Runtime::Current().RequestRedraw();
    }
}
