#pragma once
// The stone's creation, as scene content: the four element orbs drawn together over the cleared board,
// an electric discharge between them, an explosion, and the stone. Its animation starts when the
// Animator's "IsStart" becomes true and calls SoundOrbMove, SoundElectric, SoundExplosion at its
// keyframes and Complete once at its end.
#include "engine/GameObject.h"

Template StoneCreateTemplate();
