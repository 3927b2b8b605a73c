/*
 * Builds one line of text from the active scene, at most one open panel and a storage message if
 * there is one, and sends it to the platform when it differs from the last line sent. Update polls
 * Describe, so panels need not report their own changes. The pieces are joined with ". ".
 */
#include "screens/ScreenAnnouncer.h"

#include "core/Enums.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "rules/LevelData.h"
#include "screens/PanelDailyRecord.h"
#include "screens/PanelEnterCode.h"
#include "screens/PanelGameInfo.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "screens/PanelRandomPuzzle.h"
#include "screens/PanelRateUs.h"

namespace {
// A label's text as it reads: rich-text tags dropped.
std::string Plain(const std::string& text) {
    std::string out;
    bool tag = false;
    for (const char c : text) {
        // The order of the three tests drops both brackets: the flag rises before the append and
        // falls after it, so "<b>Hi</b>" gives "Hi". A '<' that is never closed drops the rest of
        // the text.
        if (c == '<') tag = true;
        if (!tag) out += c;
        if (c == '>') tag = false;
    }
    return out;
}

void AppendTexts(const GameObject& panel, std::string* line) {
    for (const Label* label : panel.GetComponentsInChildren<Label>()) {
        const std::string text = Plain(label->text);
        // Labels that are empty, or hold nothing but tags, are left out so that no bare separators
        // are spoken.
        if (!text.empty()) *line += ". " + text;
    }
}

std::string SceneName(int scene) {
    const PlayerDataControl* player = PlayerDataControl::Instance();
    switch (scene) {
        case SceneIndex::SPLASH:
            return "Marble Elements";
        case SceneIndex::MENU_HOME:
            return "Home";
        case SceneIndex::MENU_SELECT_ELEMENT:
            return "Choose an element";
        case SceneIndex::GAME: {
            // Without a HUD or its level label the caption is empty and the element's name stands
            // alone.
            const PanelHUD* hud = PanelHUD::Instance();
            const std::string caption =
                hud && hud->LabelLevelNumber ? Plain(hud->LabelLevelNumber->text) : "";
            return std::string(ElementName(player->SelectedElement)) +
                   (caption.empty() ? "" : ", " + caption);
        }
        default:
            // The level scenes must be numbered in ElementTypes order from MENU_LEVEL_EARTH on, as
            // the distance from it is used as the element: the scene two after it gives element
            // value 2.
            if (scene >= SceneIndex::MENU_LEVEL_EARTH && scene <= SceneIndex::MENU_LEVEL_FIRE)
                return std::string(
                           ElementName(static_cast<ElementTypes>(scene - SceneIndex::MENU_LEVEL_EARTH))) +
                       " levels";
            return "";
    }
}
}  // namespace

std::string ScreenAnnouncer::Describe() {
    std::string line = SceneName(Runtime::Current().ActiveSceneIndex());
    const PanelPopup* popups = PanelPopup::Instance();
    const PanelRateUs* rate = PanelRateUs::Instance();
    const PanelGameInfo* info = PanelGameInfo::Instance();
    // The first match wins, so an open popup hides the texts of the panels tested below it, and
    // the order of this chain is the order of precedence.
    if (popups && !popups->OpenPopup().empty() && popups->popupMenu)
        AppendTexts(*popups->popupMenu, &line);
    else if (rate && rate->IsShown())
        AppendTexts(*rate->background, &line);
    else if (info && info->IsShown())
        AppendTexts(*info->background, &line);
    else if (const PanelRandomPuzzle* random = PanelRandomPuzzle::Instance(); random && random->IsShown())
        line += ". " + random->Spoken();
    else if (const PanelEnterCode* code = PanelEnterCode::Instance(); code && code->IsShown())
        line += ". " + code->Spoken();
    else if (const PanelDailyRecord* record = PanelDailyRecord::Instance(); record && record->IsShown())
        line += ". " + record->Spoken();
    // The storage line stands over every screen, so it is said with each.
    if (const QEN::SaveLoad* storage = QEN::SaveLoad::Instance())
        if (const std::optional<std::string> message = storage->Status().Message()) line += ". " + *message;
    return line;
}

void ScreenAnnouncer::Update() {
    std::string line = Describe();
    // The whole line is compared, so a change in one label has the full line announced again,
    // scene name included.
    if (line == spoken) return;
    spoken = std::move(line);
    Platform::Announce(spoken);
}
