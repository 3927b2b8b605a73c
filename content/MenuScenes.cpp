/*
 * Ties the menu scenes to the runtime and reports their live state as JSON. Registration pairs a
 * scene index and a name with a builder function. The two dump sections hold no state of their
 * own: they look up the current panel and control instances when called and copy out what they
 * find. An absent instance leads to a null section or a missing key, so a dump can be taken on a
 * screen that lacks them.
 */
#include "content/MenuScenes.h"

#include <nlohmann/json.hpp>

#include "audio/MusicControl.h"
#include "audio/SoundControl.h"
#include "engine/Dump.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/ButtonItemsMenuSelectElement.h"
#include "screens/ButtonLevel.h"
#include "screens/PanelEnterCode.h"
#include "screens/PanelInfo.h"
#include "screens/PanelLevelElement.h"
#include "screens/PanelMenuHome.h"
#include "screens/PanelMenuSelectElement.h"
#include "screens/PanelRandomPuzzle.h"

using nlohmann::json;

namespace {
// How many of the latest one-shot effects the "audio" section lists.
constexpr size_t RECENT_EFFECTS = 8;

// The reference is tested first, so an unset one reads as hidden and is not dereferenced.
bool Shown(const Ref<GameObject>& o) {
    return o && o->ActiveInHierarchy();
}

// Tries the home, element selection and level panels in turn and describes the first that has an
// instance; with none of them the section is null.
json Menu() {
    if (PanelMenuHome* home = PanelMenuHome::Instance()) {
        const Image* sw = home->imageButtonSoundOnOff.Get();
        // The switch state is read from the picture's opacity, not from SoundControl: alpha 1
        // gives "on", 0.5 gives "off", and a missing image gives "off" with alpha 0.
        json out = {{"screen", "home"},
                    {"soundSwitch", sw && sw->color.a >= 0.99f ? "on" : "off"},
                    {"soundSwitchAlpha", sw ? sw->color.a : 0.0f}};
        if (PanelInfo* info = FindFirst<PanelInfo>()) out["infoScreen"] = info->IsShown();
        return out;
    }
    if (PanelMenuSelectElement* select = PanelMenuSelectElement::Instance()) {
        json elements = json::array();
        for (size_t i = 0; i < select->buttonElements.size(); ++i) {
            const ButtonItemsMenuSelectElement* items = select->buttonElements[i].Get();
            // Skipped entries leave no gap, so a position in the output may differ from the
            // button's index; match on the "element" value instead.
            if (!items) continue;
            elements.push_back({{"element", static_cast<int>(items->elementType)},
                                {"name", items->gameObject().name},
                                {"look", items->ShownLook()}});
        }
        // Both panel keys start as null and are replaced below only while their panel is shown, so
        // a reader can rely on the keys being there.
        json out = {{"screen", "selectElement"},
                    {"elements", std::move(elements)},
                    {"helpFinger", Shown(select->helpFinger)},
                    {"stoneCaption", Shown(select->LabelSelectStoneText)},
                    {"funButton", Shown(select->buttonFun)},
                    {"randomPuzzle", nullptr},
                    {"enterCode", nullptr}};
        // The open panel: the random puzzle's choice, or the code typed and the last fault.
        if (const PanelRandomPuzzle* random = PanelRandomPuzzle::Instance(); random && random->IsShown())
            out["randomPuzzle"] = {
                {"world", ElementName(random->World())},
                {"difficulty", PanelRandomPuzzle::DifficultyName(random->ChosenDifficulty())},
                {"message", random->message ? random->message->text : ""}};
        if (const PanelEnterCode* code = PanelEnterCode::Instance(); code && code->IsShown())
            out["enterCode"] = {{"text", code->Text()},
                                {"message", code->message ? code->message->text : ""}};
        return out;
    }
    if (PanelLevelElement* levels = PanelLevelElement::Instance()) {
        json buttons = json::array();
        // Stays -1 when no button is alive; otherwise the last live button decides it, which
        // relies on one menu's buttons sharing an element.
        int element = -1;
        for (auto& ref : levels->buttonLevels)
            if (const ButtonLevel* b = ref.Get()) {
                element = static_cast<int>(b->elementType);
                buttons.push_back({{"level", b->levelIndex},
                                   {"status", static_cast<int>(b->levelStatus)},
                                   {"face", b->Face()},
                                   {"stars", b->stars}});
            }
        return {{"screen", "levels"}, {"element", element}, {"buttons", std::move(buttons)}};
    }
    return nullptr;
}

// A missing source becomes null, while a source without a clip keeps its entry with an empty clip
// name.
json Source(const AudioSource* s) {
    if (!s) return nullptr;
    return {{"clip", s->clip ? s->clip->name : std::string()},
            {"volume", s->Volume()},
            {"playing", s->IsPlaying()}};
}

json Audio() {
    json out;
    if (MusicControl* music = MusicControl::Instance())
        out["music"] = {{"isMusicOn", music->isMusicOn},
                        {"activeSource", music->activeSource},
                        {"sources", json::array({Source(music->audioSource_0.Get()),
                                                 Source(music->audioSource_1.Get())})}};
    if (SoundControl* sound = SoundControl::Instance()) out["isSoundOn"] = sound->isSoundOn;
    json effects = json::array();
    const auto& history = Runtime::Current().Audio().History();
    // Walks back from the newest entry and inserts at the front, so the list ends up oldest first.
    // With one-shots 1 to 10 it takes 10 down to 3 and lists 3 to 10. Other sounds are passed over
    // without using up a place. The explicit json::object keeps an effect as one element, where a
    // bare brace list would be inserted as three.
    for (auto it = history.rbegin(); it != history.rend() && effects.size() < RECENT_EFFECTS; ++it)
        if (it->oneShot)
            effects.insert(effects.begin(),
                           json::object({{"clip", it->clip}, {"volume", it->volume}, {"time", it->time}}));
    out["effects"] = std::move(effects);
    return out;
}
}  // namespace

void RegisterMenuScenes(Runtime& runtime) {
    runtime.RegisterScene(SceneIndex::SPLASH, "Splash", BuildSplashScene);
    runtime.RegisterScene(SceneIndex::MENU_HOME, "MenuHome", BuildMenuHomeScene);
    runtime.RegisterScene(SceneIndex::MENU_SELECT_ELEMENT, "MenuSelectElement", BuildMenuSelectElementScene);
    static const char* const names[] = {"MenuLevelEarth", "MenuLevelWater", "MenuLevelAir", "MenuLevelFire"};
    // Needs the level scene indices to be consecutive and in the same order as the names and the
    // element values 0 to 3: e = 2 gives "MenuLevelAir" and the third element. The builder
    // captures e by value because it runs after the loop variable is gone.
    for (int e = 0; e < 4; ++e)
        runtime.RegisterScene(SceneIndex::MENU_LEVEL_EARTH + e, names[e],
                              [e] { BuildMenuLevelScene(static_cast<ElementTypes>(e)); });
}

void RegisterMenuDumpSections() {
    Dump::Register("menu", Menu);
    Dump::Register("audio", Audio);
}
