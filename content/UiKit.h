#pragma once
// Building blocks of our screens: canvases, panels, labels and buttons laid out in canvas units
// (1080 x 1920 reference, y up). A button's object is named after the handler it calls, so automated
// play-tests can click it by name.
#include <functional>
#include <string>

#include "content/art/UiArt.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"

class Button;
class Label;
class Image;

namespace UiKit {
GameObject* MakeCanvas(const std::string& name, const std::string& layer = "UI", int order = 0);
// A child with a UIRect placed at anchor `a` (pivot a), offset and size.
GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size);
GameObject* Stretch(const std::string& name, GameObject* parent, float inset = 0);
// The portrait column of a canvas: the reference width, centred, full height. A screen wider than 9:16
// shows the game in it, so what belongs at the game's corners is placed on it, not on the window's.
GameObject* Column(const std::string& name, GameObject* canvas);
Image* AddImage(GameObject* o, Sprite sprite, Color color = Color::White(), bool raycast = true);
// A label that fits its text into the object's rect (Label::fit).
Label* AddLabel(GameObject* o, const std::string& text, float fontSize, Color color = Color::White());
// A rounded button with an optional glyph and caption; onClick is its handler.
Button* MakeButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                   std::function<void()> onClick, const std::string& caption = "", int icon = -1,
                   Color face = Color::Hex(0x2f6df6));
Sprite IconSprite(Icon icon);
Sprite PanelSprite();
Sprite ButtonSprite(bool highlighted);
// A full-screen dim layer that also swallows presses.
Image* AddDim(GameObject* o, float alpha = 0.6f);
}  // namespace UiKit
