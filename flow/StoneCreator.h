#pragma once
// Runs the stone's creation when the Stone level is completed: the board fades away, the creation
// animation plays (it calls SoundOrbMove, SoundElectric, SoundExplosion at its keyframes and Complete at
// its end), and one second after the end it reports the stone created (the element popup opens).
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"

class Animator;
class AudioSource;

class StoneCreator : public Component {
public:
    std::array<AudioClip, 3> clips;  // orb movement, electric discharge, explosion
    Event<> stoneCreated;

    void Awake() override;
    void Update() override;
    void CreateStone();
    void SoundOrbMove();
    void SoundElectric();
    void SoundExplosion();
    void Complete();
    int CompleteCalls() const { return completeCalls; }

private:
    Sequence Create();
    Sequence ReportCreatedLater();
    Ref<Animator> anim;
    Ref<AudioSource> audio;
    int completeCalls = 0;
    float appliedScale = 1;  // the run speed last given to the animation and its particles
};
