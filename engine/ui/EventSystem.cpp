/*
 * Turns pointer input into button presses and clicks. Process handles cancel, then down, then up,
 * so a press and release arriving in one input still click. The static pressedButton carries the
 * press from one call to the next, and Reset forgets it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

Ref<Button> UiEventSystem::pressedButton;

void UiEventSystem::Reset() {
    pressedButton.Reset();
}

Image* UiEventSystem::Raycast(Vec2 p) {
    Image* top = nullptr;
    Runtime::Current().Renderer().WalkUi([&](GameObject& o, const UiFrame& f) {
        auto* img = o.GetComponent<Image>();
        // Later hits overwrite earlier ones: the walk follows drawing order, so the last match is
        // the topmost.
        if (img && img->enabled && img->raycastTarget && f.Screen().Contains(p)) top = img;
    });
    return top;
}

Button* UiEventSystem::ButtonAt(Vec2 p) {
    Image* hit = Raycast(p);
    if (!hit) return nullptr;
    // A button with interactable off is still returned, so it hides any button further up; Process
    // then refuses the press.
    for (Transform* t = &hit->transform(); t; t = t->Parent())
        if (auto* b = t->Owner().GetComponent<Button>(); b && b->enabled) return b;
    return nullptr;
}

void UiEventSystem::Process(Runtime&, const InputState& input) {
    if (input.pointerCancel) {
        if (Button* b = pressedButton.Get()) b->pressed = false;
        pressedButton.Reset();
    }
    if (input.pointerDown) {
        if (Button* b = pressedButton.Get()) b->pressed = false;
        pressedButton.Reset();
        if (Button* b = ButtonAt(input.pointer); b && b->interactable) {
            b->pressed = true;
            pressedButton = Ref<Button>(b);
        }
    }
    if (input.pointerUp) {
        Button* b = pressedButton.Get();
        pressedButton.Reset();
        if (!b) return;
        b->pressed = false;
        auto* rect = b->GetComponent<UIRect>();
        // The button's own rect also counts, so a release still clicks when another image covers
        // the button at that point.
        const bool over =
            ButtonAt(input.pointer) == b || (rect && rect->ScreenRect().Contains(input.pointer));
        if (over && b->interactable && b->gameObject().ActiveInHierarchy() && b->onClick) {
            auto click = b->onClick;  // the handler may destroy the button
            click();
        }
    }
}
