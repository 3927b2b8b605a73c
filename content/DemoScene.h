#pragma once
// A small scene that exercises the engine: sprites on layers, a world label, a UI panel with a label
// and a button, a sequence and a spinning object. Shown with --demo (and until the game's scenes exist).
inline constexpr int DEMO_SCENE_INDEX = 100;
void BuildDemoScene();
