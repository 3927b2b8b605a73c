#pragma once
// The scenes outside the game screen: splash, home menu, element selection and the four level menus;
// their dump sections ("menu", "audio").
#include "core/Enums.h"

class Runtime;

void RegisterMenuScenes(Runtime& runtime);
void RegisterMenuDumpSections();

// The scene builders, one a scene.
void BuildSplashScene();
void BuildMenuHomeScene();
void BuildMenuSelectElementScene();
void BuildMenuLevelScene(ElementTypes element);
