#pragma once
// Drawing layers by name, back to front. Unknown names draw on "Default".
#include <string_view>

namespace SortingLayers {
inline constexpr const char* NAMES[] = {"Default", "Background", "Board",   "Items",
                                        "Marbles", "UI",         "UI Front"};
inline int IndexOf(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(NAMES)); ++i)
        if (name == NAMES[i]) return i;
    return 0;
}
}  // namespace SortingLayers
