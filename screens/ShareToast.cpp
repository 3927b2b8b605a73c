/*
 * Puts up a line, announces it, and hides it after showSeconds of frame time. Update does the
 * timing and watches for a share that fails late, which it reports through Show.
 */
#include "screens/ShareToast.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"

void ShareToast::Awake() {
    ClaimInstance();
}

void ShareToast::Show(const std::string& text) {
    GameObject* p = panel.Get();
    if (!p || !label) return;
    label->text = text;
    p->SetActive(true);
    // Restarting the count gives a line that replaces another, such as the late failure, its own
    // full time on screen.
    shownFor = 0;
    Platform::Announce(text);
    Runtime::Current().RequestRedraw();
}

std::string ShareToast::Shown() const {
    const GameObject* p = panel.Get();
    return p && p->ActiveSelf() && label ? label->text : std::string();
}

void ShareToast::Update() {
    GameObject* p = panel.Get();
    if (!p || !p->ActiveSelf()) return;
    if (Platform::ShareFailedSince()) Show("Could not copy the code");
    // The loop would otherwise sleep on a still screen and keep the line up.
    Runtime::Current().KeepAwake();
    shownFor += Time::deltaTime;
    if (shownFor >= showSeconds) {
        p->SetActive(false);
        Runtime::Current().RequestRedraw();
    }
}
