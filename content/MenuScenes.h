#pragma once
// The scenes outside the game screen: splash, home menu, element selection and the four level menus;
// their dump sections ("menu", "audio").
class Runtime;

void RegisterMenuScenes(Runtime& runtime);
void RegisterMenuDumpSections();
