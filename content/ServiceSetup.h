#pragma once
// Plugs the platform services in for this launch (a stand-in phone ad service with --ads=local) and
// registers their dump sections ("ads", "analytics").
#include "content/GameSetup.h"

void ConfigureServices(const GameLaunch& launch);
void RegisterServiceDumpSections();
