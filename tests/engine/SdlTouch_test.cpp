// The window backend's pointer: the first finger is the primary pointer, further fingers are ignored,
// the mouse events SDL makes up from a touch never press a second time, and a press whose release
// will not come (focus lost, the app sent to the background) is called off.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/Backend.h"

namespace {
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushMouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
}  // namespace

TEST(SdlTouch, FirstFingerIsThePointerAndTouchMadeMouseEventsAreIgnored) {
    auto backend = CreateSdlBackend();
    std::string error;
    if (!backend->Init({540, 960, "touch test"}, &error)) GTEST_SKIP() << "no video driver: " << error;
    const Vec2 size = backend->OutputSize();
    InputState s;
    backend->PollEvents(s);  // drain start-up events

    s.BeginFrame();
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10);  // SDL's copy of the touch
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);                        // a second finger
    backend->PollEvents(s);
    EXPECT_TRUE(s.pointerDown);
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_FLOAT_EQ(s.pointer.x, 0.25f * size.x);
    EXPECT_FLOAT_EQ(s.pointer.y, 0.5f * size.y);

    s.BeginFrame();
    PushFinger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);  // the second finger does not move the pointer
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    backend->PollEvents(s);
    EXPECT_FALSE(s.pointerDown);
    EXPECT_FLOAT_EQ(s.pointer.x, 0.5f * size.x);

    s.BeginFrame();
    PushFinger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 10, 10);
    backend->PollEvents(s);
    EXPECT_FALSE(s.pointerUp) << "only the first finger's lift releases";
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    backend->PollEvents(s);
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(s.pointerHeld);

    // A real mouse still works once no finger is down.
    s.BeginFrame();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 200);
    backend->PollEvents(s);
    EXPECT_TRUE(s.pointerDown);
}

TEST(SdlTouch, APressIsCalledOffWhenTheWindowLosesFocusOrTheAppGoesToTheBackground) {
    auto backend = CreateSdlBackend();
    std::string error;
    if (!backend->Init({540, 960, "touch test"}, &error)) GTEST_SKIP() << "no video driver: " << error;
    InputState s;
    backend->PollEvents(s);

    s.BeginFrame();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 200);
    backend->PollEvents(s);
    ASSERT_TRUE(s.pointerHeld);
    s.BeginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    backend->PollEvents(s);
    EXPECT_TRUE(s.pointerCancel);
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_FALSE(s.pointerUp);

    // A finger whose lift never comes does not keep every later touch out.
    s.BeginFrame();
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    backend->PollEvents(s);
    ASSERT_TRUE(s.pointerHeld);
    s.BeginFrame();
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&background);
    backend->PollEvents(s);
    EXPECT_TRUE(s.pointerCancel);
    EXPECT_FALSE(s.pointerHeld);
    s.BeginFrame();
    PushFinger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    backend->PollEvents(s);
    EXPECT_TRUE(s.pointerDown);
    EXPECT_FALSE(s.pointerCancel);
}
