#include "content/MenuScenes.h"

void RegisterMenuScenes(Runtime&) {}
void RegisterMenuDumpSections() {}
