/*
 * Asks the level loader for a refusal notice each frame, shows it in the label and hides it once
 * showSeconds of frame time have passed.
 */
#include "screens/LevelRefusedNotice.h"

#include "board/LevelLoader.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"

void LevelRefusedNotice::Start() {
    if (Label* l = label.Get()) l->gameObject().SetActive(false);
}

void LevelRefusedNotice::Update() {
    Label* l = label.Get();
    if (!l) return;
    std::string notice = LevelLoader::Instance()->TakeRefusedNotice();
    if (!notice.empty()) {
        l->text = std::move(notice);
        l->gameObject().SetActive(true);
        // A notice that comes while another is up replaces it and gets its full time.
        shownFor = 0;
        return;
    }
    if (!l->gameObject().ActiveSelf()) return;
    shownFor += Time::deltaTime;
    if (shownFor >= showSeconds) l->gameObject().SetActive(false);
}
