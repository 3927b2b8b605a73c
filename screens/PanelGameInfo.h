#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class GameControl;

// The one-off information panel before the fourth Earth level; closing it builds the level.
class PanelGameInfo : public SingleInstance<PanelGameInfo> {
public:
    Ref<GameObject> background;
    void Awake() override;
    void ShowPanelInfo();
    void HidePanelInfo();
    bool IsShown() const { return background && background->ActiveSelf(); }

private:
    Ref<GameControl> gameControl;
};
