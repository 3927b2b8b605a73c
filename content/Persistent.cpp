/*
 * Makes whichever of the run-wide objects is still missing, each behind its own check for a live
 * one, so a repeated call adds nothing. Each block builds an object, adds its components and then
 * fills in the references those components work with, such as audio sources and clips. The storage
 * banner is built from UiKit parts by a helper and handed its panel and label in the same way.
 */
#include "content/Persistent.h"

#include "audio/MusicControl.h"
#include "audio/SoundControl.h"
#include "content/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/SaveLoad.h"
#include "screens/ScreenAnnouncer.h"
#include "screens/StorageBanner.h"
#include "services/AdsControl.h"
#include "services/AnalyticsControl.h"
#include "services/MainThreadDispatcher.h"
#include "services/RewardedAdsControl.h"

namespace {
// A dark pill at the foot of the screen, below the board and between the corner buttons of the menus,
// over everything (the fade curtain included). Nothing in it takes a press.
void MakeStorageBanner() {
    GameObject* canvas = UiKit::MakeCanvas("StorageBanner", "UI Front", 1100);
    // Anchored by its bottom centre, the pill covers canvas heights 12 to 86.
    GameObject* panel = UiKit::Element("StorageBanner.Panel", canvas, {0.5f, 0}, {0, 12}, {840, 74});
    UiKit::AddImage(panel, UiKit::PanelSprite(), Color::Hex(0x7a3414).WithAlpha(0.95f), false);
    GameObject* text = UiKit::Stretch("StorageBanner.Text", panel, 14);
    Label* label = UiKit::AddLabel(text, "", 32, Color::Hex(0xffe2a6));
    auto* banner = canvas->AddComponent<StorageBanner>();
    // Only the panel is switched off. The StorageBanner component sits on the canvas, which stays
    // active, and reaches the hidden panel through the reference set below.
    panel->SetActive(false);
    banner->panel = Ref<GameObject>(panel);
    banner->label = Ref<Label>(label);
}

// A name's place here is its index in SoundControl::clips, so the order must follow the sound
// indices. Raising SOUND_INDEX_COUNT without adding a name would leave a null pointer at the end
// of the list.
const char* const SOUND_FILES[SOUND_INDEX_COUNT] = {
    "ball_correct", "ball_fail", "ball_mirror", "click",        "create_element",
    "drop_marble",  "fun_fail",  "fun_finish",  "level_select", "select_marble"};
}  // namespace

void EnsurePersistentObjects() {
    if (!QEN::SaveLoad::Instance()) CreateObject("QEN.SaveLoad")->AddComponent<QEN::SaveLoad>();
    if (!StorageBanner::Instance()) MakeStorageBanner();
    AudioSystem& audio = Runtime::Current().Audio();
    if (!SoundControl::Instance()) {
        GameObject* o = CreateObject("SoundControl");
        auto* source = o->AddComponent<AudioSource>();
        auto* sound = o->AddComponent<SoundControl>();
        sound->audio = Ref<AudioSource>(source);
        for (int i = 0; i < SOUND_INDEX_COUNT; ++i)
            sound->clips[static_cast<size_t>(i)] = audio.Clip(SOUND_FILES[i]);
        // A recipe, not an object: an AudioSource is added to whichever object the template is
        // applied to.
        sound->oneShotAudio3D =
            Template{"OneShotAudio3D", [](GameObject& g) { g.AddComponent<AudioSource>(); }};
    }
    if (!MusicControl::Instance()) {
        GameObject* o = CreateObject("MusicControl");
        GameObject* s0 = CreateObject("Music Source 0", &o->transform);
        GameObject* s1 = CreateObject("Music Source 1", &o->transform);
        auto* a0 = s0->AddComponent<AudioSource>();
        auto* a1 = s1->AddComponent<AudioSource>();
        // Both sources loop, so whichever one carries the music repeats its track.
        a0->loop = a1->loop = true;
        auto* music = o->AddComponent<MusicControl>();
        music->audioSource_0 = Ref<AudioSource>(a0);
        music->audioSource_1 = Ref<AudioSource>(a1);
        music->musicClips = {audio.Clip("music_menu"), audio.Clip("music_game")};
    }
    // This one check stands for all three components, which share an object. AdsControl goes on
    // last, when the other two are already there.
    if (!AdsControl::Instance()) {
        GameObject* o = CreateObject("AdsControl");
        o->AddComponent<MainThreadDispatcher>();
        o->AddComponent<RewardedAdsControl>();
        o->AddComponent<AdsControl>();
    }
    if (!AnalyticsControl::Instance()) CreateObject("AnalyticsControl")->AddComponent<AnalyticsControl>();
    if (!FindFirst<ScreenAnnouncer>()) {
        GameObject* o = CreateObject("ScreenAnnouncer");
        o->AddComponent<ScreenAnnouncer>();
        DontDestroyOnLoad(o);
    }
}
