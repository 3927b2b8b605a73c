#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class GameControl;

// The one-off information panel before the fourth Earth level; closing it builds the level.
class PanelGameInfo : public Component {
public:
    Ref<GameObject> background;
    static PanelGameInfo* Instance() { return instance.Get(); }
    void Awake() override;
    void ShowPanelInfo();
    void HidePanelInfo();
    bool IsShown() const { return background && background->ActiveSelf(); }

private:
    static inline Ref<PanelGameInfo> instance;
    Ref<GameControl> gameControl;
};
