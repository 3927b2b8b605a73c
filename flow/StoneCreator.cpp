/*
 * Fades the board, starts the animation and reports its end. CreateStone runs Create, which puts a
 * HideAndDestroy on the board's items and labels, starts the fades and sets the animator going.
 * From there the animation drives the object through the messages registered in Awake, and
 * Complete leads to stoneCreated.
 */
#include "flow/StoneCreator.h"

#include "board/AreaControl.h"
#include "board/QueueControl.h"
#include "board/RunClock.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "flow/HideAndDestroy.h"

void StoneCreator::Awake() {
    anim = Ref<Animator>(GetComponent<Animator>());
    audio = Ref<AudioSource>(GetComponent<AudioSource>());
    RegisterMessage("SoundOrbMove", [this] { SoundOrbMove(); });
    RegisterMessage("SoundElectric", [this] { SoundElectric(); });
    RegisterMessage("SoundExplosion", [this] { SoundExplosion(); });
    RegisterMessage("Complete", [this] { Complete(); });
}

void StoneCreator::CreateStone() {
    StartSequence(Create());
}

Sequence StoneCreator::Create() {
    co_await RunClock::Wait(1.0f);
    if (AreaControl* area = FindFirst<AreaControl>()) {
        if (GameObject* items = area->GameItemsParent.Get()) {
            std::vector<Transform*> children = items->transform.Children();
            // The items are destroyed once faded; the queue's labels below keep isDestroy false
            // and stay, transparent.
            for (Transform* child : children)
                child->Owner().AddComponent<HideAndDestroy>()->isDestroy = true;
        }
        if (QueueControl* queue = area->Queue())
            for (auto& label : queue->GetQueueObjects())
                if (GameObject* l = label.Get()) l->AddComponent<HideAndDestroy>();
    }
    // FindAll also reaches components that were there before. The duration is fixed here: at a run
    // speed of 2 the fade gets 0.5.
    for (HideAndDestroy* h : FindAll<HideAndDestroy>())
        h->StartHideAndDestroy(1.0f / RunClock::Scale());
    if (anim) anim->SetBool("IsStart", true);
    co_await NextFrame();
}

void StoneCreator::Update() {
    // The animation and its sparks play in run time, so a change of speed takes effect at once.
    const float scale = RunClock::Scale();
    // The exact comparison works because appliedScale is a plain copy; starting at 1, it skips the
    // work until the speed first differs.
    if (scale == appliedScale) return;
    appliedScale = scale;
    if (anim) anim->speed = scale;
    for (ParticleSystem* particles : gameObject().GetComponentsInChildren<ParticleSystem>())
        particles->simulationSpeed = scale;
}

void StoneCreator::SoundOrbMove() {
    if (audio) audio->PlayOneShot(clips[0]);
}
void StoneCreator::SoundElectric() {
    if (audio) audio->PlayOneShot(clips[1]);
}
void StoneCreator::SoundExplosion() {
    if (audio) audio->PlayOneShot(clips[2]);
}

void StoneCreator::Complete() {
    ++completeCalls;
    // Two calls would emit stoneCreated twice, as no earlier report is cancelled.
    StartSequence(ReportCreatedLater());
}

Sequence StoneCreator::ReportCreatedLater() {
    co_await RunClock::Wait(1.0f);
    stoneCreated.Emit();
}
