#pragma once
// A level menu of one main element: sets up its level buttons from the stored progress when it starts
// (and marks the element-selection help as seen), and leads back to the element selection. One per
// scene.
#include <vector>

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class ButtonLevel;

class PanelLevelElement : public SingleInstance<PanelLevelElement> {
public:
    std::vector<Ref<ButtonLevel>> buttonLevels;  // found among the children when created

    void Awake() override;
    void Start() override;
    void SetButtonLevels();
    void BackToMenuSelectElement();
};
