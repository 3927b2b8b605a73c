#pragma once
// The running game's state as one JSON object, for automated play-tests: "scene", "frame", "ui" (every
// active button: name, rect [x, y, w, h] in screen pixels, interactable), "labels" (every active label:
// name, text, rect, and textRect, the bounds of the text it draws, null when it draws none), "camera" (the
// screen pixel of world (0, 0) as "origin" and of one world unit right and up as "unit") and one section per
// registered provider. A provider returning null is left out (its subsystem is not on screen), unless
// it was registered with keepNull, for a value whose null means something ("nothing focused").
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Dump {
using Section = std::function<nlohmann::json()>;
void Register(const std::string& name, Section section, bool keepNull = false);
void Unregister(const std::string& name);
nlohmann::json Build();
bool Write(const std::string& path, std::string* error);
}  // namespace Dump
