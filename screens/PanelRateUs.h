#pragma once
// The one-off rate-the-game request at the tenth level of an element: rate now (opens the store page),
// no thanks, or later (asks again one element on, or never after Fire). Closing it builds the level.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class GameControl;

class PanelRateUs : public Component {
public:
    Ref<GameObject> background;
    static PanelRateUs* Instance() { return instance.Get(); }
    void Awake() override;
    void ShowRateScreen();
    void HidePanelRateUs(int rateIndex);
    bool IsShown() const { return background && background->ActiveSelf(); }

private:
    static inline Ref<PanelRateUs> instance;
    Ref<GameControl> gameControl;
};
