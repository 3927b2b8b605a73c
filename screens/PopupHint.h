#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Button;

// Where no hint can be earned (no video and no stand-in), the offer says so and its Watch button stays off.
class PopupHint : public Component {
public:
    Ref<Button> buttonWatch;
    Ref<GameObject> noVideoText;
    void SetHintItems();
};
