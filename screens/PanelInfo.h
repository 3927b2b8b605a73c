#pragma once
// The information screen of the home menu: shown and hidden by its buttons, with a link to the
// maker's other games (a setting, opened with the platform's link handler). Its clicks are quieter.
#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;

class PanelInfo : public Component {
public:
    Ref<GameObject> infoScreen;

    void ShowInfoScreen(bool isShow);
    void GetMoreGames();
    bool IsShown() const;
};
