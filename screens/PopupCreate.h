#pragma once
// The element-created popup's content: the created element's icon, name and celebration.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

class Label;
class Image;

class PopupCreate : public Component {
public:
    Ref<Image> imageElementIcon;
    std::vector<Ref<Label>> LabelElementName;
    std::array<Ref<GameObject>, 4> elementEffects;
    std::array<Sprite, 6> spElements;
    void SetElementIcon();
};
