#include "content/ServiceSetup.h"

void ConfigureServices(const GameLaunch&) {}
void RegisterServiceDumpSections() {}
