#pragma once
// Shared pieces of the menu and splash scenes: the camera, the painted backgrounds, the fade curtain,
// titles and the element colours (the small looping motions that keep the menus alive are MenuPulse,
// MenuBob and MenuOrbit). Layout is in canvas units (1080 x 1920 reference, y up); on every portrait screen
// one world unit of the menu cameras spans MENU_WORLD_TO_CANVAS canvas units.
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"

class Button;
class GameObject;
class KeyboardButtons;
class Label;

namespace MenuKit {
inline constexpr float MENU_CAMERA_HALF_HEIGHT = 5.0f;
inline constexpr float MENU_WORLD_TO_CANVAS = 1920.0f / (2 * MENU_CAMERA_HALF_HEIGHT);

// Background themes: the splash and home share one; each element has its own.
enum class Theme { HOME, EARTH, WATER, AIR, FIRE, STONE };
Theme ThemeOf(ElementTypes element);
Color AccentOf(ElementTypes element);
const char* DisplayName(ElementTypes element);  // "EARTH", "WATER" ...

// Camera with CameraControl, centred on the origin.
GameObject* MenuCamera();
// The painted background of a theme as a picture of w x h pixels (also the web page's backdrop).
Pixmap BackgroundPicture(Theme theme, int w, int h);
// The same for a w x h screen at the reduced size where stretching is free (about 480 rows), drawn whole,
// and as the page draws it (its soft light at half that size): the two agree within a few levels.
Pixmap ReducedBackgroundPicture(Theme theme, int w, int h);
Pixmap PageBackgroundPicture(Theme theme, int w, int h);
// A painted full-screen background on its own canvas behind the world.
GameObject* MenuBackground(Theme theme);
// The same with a glow of `tint` painted in where a centred UI square of `size` canvas units at `offset`
// would lie: one opaque picture costs the renderer far less than a large translucent one over it.
GameObject* MenuBackgroundWithGlow(Theme theme, Color tint, Vec2 offset, float size);
// The scene's fade curtain (PanelFade), in front of everything.
void MenuFadeCurtain();
// Keys on a menu: the arrows walk its buttons, Enter presses the focused one, Esc presses `back` (none on
// the home menu) or the close button of an open `dialog` (its panel and that button, which also takes
// the focus when it opens); the focus starts on `defaultFocus`'s button.
KeyboardButtons* MenuKeys(Button* back, std::function<Button*()> defaultFocus,
                          const std::vector<std::pair<GameObject*, Button*>>& dialogs = {});
// The line that tells the player a level could not be read (LevelRefusedNotice), low on the screen.
void AddLevelRefusedNotice(GameObject* canvas, float bottom = 110, float width = 960);
// A dialog's dim over the screen (`*root`, hidden) and its centred panel plate of `size`, returned.
GameObject* DialogPlate(GameObject* canvas, const std::string& name, Vec2 size, GameObject** root);
// A bold title with a soft outline.
Label* MenuTitle(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                 Vec2 offset, Vec2 size, float fontSize, Color color);

Sprite ElementSprite(ElementTypes element);
Sprite ElementLockedSprite(ElementTypes element);  // greyed emblem with a lock
Sprite GlowSprite(Color tint);                     // the glow orb in a colour of its own
Sprite HandSprite();
Sprite DiscSprite(Color top, Color bottom);  // a glassy round plate
// The sound switch's own picture (a coloured plate with the speaker glyph).
Sprite SoundSwitchSprite(bool on);
Pixmap Greyed(Pixmap p, float brightness);

// A button's action on a panel that may be gone by the time it is pressed.
template <class T>
std::function<void()> Call(T* target, std::function<void(T&)> fn) {
    Ref<T> ref(target);
    return [ref, fn] {
        if (T* t = ref.Get()) fn(*t);
    };
}

}  // namespace MenuKit
