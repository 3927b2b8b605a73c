#pragma once
// The interface of the game screen: the HUD, the popup layer, the one-off panels, the tutorial's
// demonstration and OK button, and the fade curtain.
class TutorialControl;

void BuildGameHud(TutorialControl& tutorial);
