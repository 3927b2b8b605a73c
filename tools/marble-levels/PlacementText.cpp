/*
 * Converts between placement text and a list of placements, in launch order. Parsing splits the
 * text at semicolons, then each entry at "@" and the comma, and gives up at the first bad entry.
 * Formatting writes the same syntax without spaces, so its output can be parsed again.
 */
#include "PlacementText.h"

#include <algorithm>
#include <charconv>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool ReadNumber(std::string_view s, int& value) {
    s = Trim(s);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must use up the whole text, so "4x" is refused, as is a value too large for int.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<std::vector<Placement>> ParsePlacementText(std::string_view text, std::string& error) {
    std::vector<Placement> placement;
    if (Trim(text).empty()) {
        error = "the placement is empty";
        return std::nullopt;
    }
    size_t begin = 0;
    // The <= lets a trailing ';' be seen. In "41@0,4;" the first entry ends at 6 and begin becomes
    // 7, the text's length, so one more empty entry is read and accepted. Without the ';' begin
    // passes the length and the loop ends.
    while (begin <= text.size()) {
        const size_t end = std::min(text.find(';', begin), text.size());
        const std::string_view entry = Trim(text.substr(begin, end - begin));
        begin = end + 1;
        if (entry.empty()) {
            if (end == text.size() && !placement.empty()) break;  // a trailing ';'
            error = "empty entry in \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        const size_t at = entry.find('@');
        const size_t comma = entry.find(',', at == std::string_view::npos ? 0 : at);
        Placement p;
        if (at == std::string_view::npos || comma == std::string_view::npos ||
            !ReadNumber(entry.substr(0, at), p.colour) ||
            !ReadNumber(entry.substr(at + 1, comma - at - 1), p.start.x) ||
            !ReadNumber(entry.substr(comma + 1), p.start.y)) {
            error = "\"" + std::string(entry) + "\" is not colour@x,y";
            return std::nullopt;
        }
        placement.push_back(p);
    }
    return placement;
}

std::string FormatPlacementText(std::span<const Placement> placement) {
    std::string text;
    for (const Placement& p : placement) {
        if (!text.empty()) text += ';';
        text += std::to_string(p.colour) + "@" + std::to_string(p.start.x) + "," + std::to_string(p.start.y);
    }
    return text;
}
