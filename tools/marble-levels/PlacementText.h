#pragma once
// The placement syntax of the command line: "41@0,4;44@9,2" is a red marble launched first from (0, 4)
// and a blue one launched second from (9, 2).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Simulator.h"

// The placement, or nothing with `error` set to what is wrong with the text.
std::optional<std::vector<Placement>> ParsePlacementText(std::string_view text, std::string& error);

std::string FormatPlacementText(std::span<const Placement> placement);
