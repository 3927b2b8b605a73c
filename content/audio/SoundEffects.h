#pragma once
// The one-shot effects, rendered by our own synthesiser: the ten SoundIndex sounds and the three
// clips of the stone creation animation. Each starts sounding at its first frame and ends on
// silence. Pitched effects are in D major, the key of the menu music they mostly play over.
#include "content/audio/AudioBuffer.h"
#include "core/Enums.h"

// The stone creation object's clips, in the order of its clip array.
enum class StoneClip : int32_t { ORB_MOVE = 0, ELECTRIC = 1, EXPLOSION = 2 };
inline constexpr int STONE_CLIP_COUNT = 3;

AudioBuffer RenderSound(SoundIndex index);
AudioBuffer RenderStoneClip(StoneClip clip);
