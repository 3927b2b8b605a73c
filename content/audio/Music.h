#pragma once
// The two background pieces, rendered by our own synthesiser. Each is a seamless loop: its last
// frame runs straight on into its first.
#include "content/audio/AudioBuffer.h"
#include "core/Enums.h"

AudioBuffer RenderMusic(MusicIndex index);
