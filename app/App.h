#pragma once
// Runs the game program for parsed options: picks the backend, seeds the generator, sets the data
// directory, registers the game, and drives the frame loop (with a replay script or a recorder).
#include "app/Options.h"

int RunApp(const AppOptions& options);
