#pragma once
// The running game's state as one JSON object, for automated play-tests: "scene", "frame", "ui" (every
// active button: name, rect [x, y, w, h] in screen pixels, interactable), "camera" (the screen pixel of
// world (0, 0) as "origin" and of one world unit right and up as "unit") and one section per
// registered provider. A provider returning null is left out (its subsystem is not on screen); a
// nullable one writes null as it is and is left out when it returns nullopt.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Dump {
using Section = std::function<nlohmann::json()>;
void Register(const std::string& name, Section section);
using NullableSection = std::function<std::optional<nlohmann::json>()>;
void RegisterNullable(const std::string& name, NullableSection section);
void Unregister(const std::string& name);
nlohmann::json Build();
bool Write(const std::string& path, std::string* error);
}  // namespace Dump
