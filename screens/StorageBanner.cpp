/*
 * Mirrors the storage component's message onto a panel each frame, hiding it when there is no
 * message or no storage.
 */
#include "screens/StorageBanner.h"

#include "engine/ui/Label.h"
#include "progress/SaveLoad.h"

void StorageBanner::Awake() {
    ClaimLongLivedInstance();
}

void StorageBanner::Update() {
    const QEN::SaveLoad* storage = QEN::SaveLoad::Instance();
    const std::optional<std::string> message = storage ? storage->Status().Message() : std::nullopt;
    // The text is set before the panel appears, so a previous message is not shown first.
    if (label && message && label->text != *message) label->text = *message;
    if (GameObject* p = panel.Get(); p && p->ActiveSelf() != message.has_value())
        p->SetActive(message.has_value());
}

std::string StorageBanner::Shown() const {
    const GameObject* p = panel.Get();
    return p && p->ActiveSelf() && label ? label->text : std::string();
}
