#pragma once
// The game's sections of the state dump (board, queue, progress, settings, HUD, popups ...).
void RegisterDumpSections();
