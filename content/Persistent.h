#pragma once
// The long-lived objects every scene relies on: storage (created first, so progress and settings are
// loaded before anything reads them), music, sound, ads and analytics. Each scene builder calls this;
// what already exists is kept, so they are made once, by whichever scene comes first.
void EnsurePersistentObjects();
