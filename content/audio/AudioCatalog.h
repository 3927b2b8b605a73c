#pragma once
// Every clip the game ships, with the file name it has in the assets' audio folder and how to
// render it. The game loads the files by these names; marble-sounds writes them.
#include <span>
#include <string_view>

#include "content/audio/AudioBuffer.h"
#include "content/audio/SoundEffects.h"
#include "core/Enums.h"

struct ClipRecipe {
    std::string_view fileName;
    bool loops;  // background music, played round and round
    AudioBuffer (*render)();
};

std::span<const ClipRecipe> AllClips();

std::string_view MusicFileName(MusicIndex index);
std::string_view SoundFileName(SoundIndex index);
std::string_view StoneClipFileName(StoneClip clip);
