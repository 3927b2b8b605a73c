#pragma once
// Fades its object out over a duration: every colour channel goes from 1 to 0 (opaque white to
// transparent black, replacing the object's own tint), then the object is destroyed when isDestroy is
// set, or left in place, transparent. The kind is decided when the component is created: a sprite, a
// world label, or else UI images (the object's and its active children's) with an optional button,
// which stops taking presses when the fade starts.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class SpriteRenderer;
class TextRenderer;
class Image;
class Button;

enum class HDTypes { SPRITE = 0, IMAGE = 1, TEXT = 2 };

class HideAndDestroy : public Component {
public:
    bool isDestroy = false;
    HDTypes type = HDTypes::SPRITE;

    void Awake() override;
    void StartHideAndDestroy(float duration);

private:
    Sequence Fade(float duration);
    Ref<SpriteRenderer> sp;
    Ref<TextRenderer> worldText;
    Ref<Button> button;
    std::vector<Ref<Image>> images;
};
