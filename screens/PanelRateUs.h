#pragma once
// The one-off rate-the-game request at the tenth level of an element: rate now (opens the store page),
// no thanks, or later (asks again one element on, or never after Fire). Closing it builds the level.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class GameControl;

class PanelRateUs : public SingleInstance<PanelRateUs> {
public:
    Ref<GameObject> background;
    void Awake() override;
    void ShowRateScreen();
    void HidePanelRateUs(int rateIndex);
    bool IsShown() const { return background && background->ActiveSelf(); }

private:
    Ref<GameControl> gameControl;
};