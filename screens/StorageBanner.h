#pragma once
// The one line that tells the player their progress is not safe (it could not be read, or a change
// could not be saved), shown at the foot of every scene while the storage component says so and gone
// as soon as it no longer does. Long-lived, over the fade curtain, and never in the way of a press.
#include <string>

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class Label;

class StorageBanner : public SingleInstance<StorageBanner> {
public:
    Ref<GameObject> panel;  // shown while there is something to say
    Ref<Label> label;

    void Awake() override;
    void Update() override;
    // The text on screen; empty while the banner is hidden.
    std::string Shown() const;
};
