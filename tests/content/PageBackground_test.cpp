#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/MenuSceneKit.h"
#include "engine/render/Pixmap.h"

// The page draws the menus' backdrops the cheap way; the player must not see a difference from the
// whole reduced picture, on any theme or screen shape.
TEST(PageBackground, MatchesTheWholeReducedPictureWithinAFewLevels) {
    using MenuKit::Theme;
    const struct { int w, h; } screens[] = {{1170, 2532}, {2532, 1170}, {390, 844}, {1280, 800}, {7, 5}};
    for (Theme theme : {Theme::HOME, Theme::EARTH, Theme::WATER, Theme::AIR, Theme::FIRE, Theme::STONE})
        for (const auto& s : screens) {
            const Pixmap whole = MenuKit::ReducedBackgroundPicture(theme, s.w, s.h);
            const Pixmap page = MenuKit::PageBackgroundPicture(theme, s.w, s.h);
            const std::string where = "theme " + std::to_string(static_cast<int>(theme)) + " at " +
                                      std::to_string(s.w) + "x" + std::to_string(s.h);
            ASSERT_EQ(whole.width, page.width) << where;
            ASSERT_EQ(whole.height, page.height) << where;
            int worst = 0;
            for (size_t i = 0; i < whole.rgba.size(); ++i)
                worst = std::max(worst, std::abs(whole.rgba[i] - page.rgba[i]));
            EXPECT_LE(worst, 3) << where;
        }
}
