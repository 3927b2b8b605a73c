#pragma once
// Says what the screen shows to assistive technology (Platform::Announce): the scene, and the title,
// message and buttons of a popup or panel when one opens, and the storage line while it shows. It speaks
// only when that text changes.
#include <string>

#include "engine/Component.h"

class ScreenAnnouncer : public Component {
public:
    void Update() override;
    // What the screen shows now, as one line of plain text.
    static std::string Describe();

private:
    std::string spoken;
};
