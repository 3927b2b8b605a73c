#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Button;

// Where no video can ever be shown, the offer says so and its Watch button stays off.
class PopupHint : public Component {
public:
    Ref<Button> buttonWatch;
    Ref<GameObject> noVideoText;
    void SetHintItems();
};
