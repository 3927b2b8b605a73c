#pragma once
// A short line over the game screen saying how passing a code on went ("Code copied", "Shared" …). It
// takes no input, so play goes on under it, and it goes by itself after a few seconds; a clipboard that
// refuses the copy afterwards (the browser answers later) turns it into the failure. One per game scene.
#include <string>

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class Label;

class ShareToast : public SingleInstance<ShareToast> {
public:
    Ref<GameObject> panel;  // the pill behind the line; hidden while nothing is said
    Ref<Label> label;
    float showSeconds = 2.5f;

    void Awake() override;
    void Update() override;
    void Show(const std::string& text);
    // The line shown now, or "" while hidden.
    std::string Shown() const;

private:
    float shownFor = 0;
};
