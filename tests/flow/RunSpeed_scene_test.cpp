// The run's speed: the HUD's speed button cycles 1x, 2x, 4x, the choice outlives the scene in the
// key-value store (the three save files stay as they are), and a faster run is the same run in fewer
// frames: marbles, mirrors, nests and the stone's creation all follow the one run clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "board/AreaControl.h"
#include "board/RunClock.h"
#include "content/DumpSections.h"
#include "content/GameScene.h"
#include "engine/Dump.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/GameControl.h"
#include "progress/PlayerDataControl.h"
#include "screens/PanelPopup.h"
#include "support/HeadlessRuntime.h"

namespace {
// What one play-through leaves behind, so that two speeds can be compared field by field; the
// frame count is the one value expected to differ.
struct StoneRun {
    int frames = 0;  // from Play to the element popup
    // Two entries for each cell, value first and position second, column after column: the pair of
    // cell (x, y) begins at index 2 * (x * HEIGHT + y).
    std::vector<int> board;
    std::string popup;
    ElementStatus stone = ElementStatus::LOCKED;
};

// The Stone level's stored solution played at `speed`, set with the HUD's button.
StoneRun PlayStone(int speed) {
    // Each call starts a runtime of its own, so the speed chosen and the Stone progress made in
    // one run do not carry over into the next.
    HeadlessRuntime h;
    SetGameSceneOptions({true, ElementTypes::STONE, 1});
    h.runtime().RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
    h.runtime().LoadScene(SceneIndex::GAME);
    h.Frames(2);
    // A first run has Stone locked. It is opened here, so that the COMPLETED read at the end is
    // the play-through's doing.
    PlayerDataControl::Instance()->SetElementStatus(ElementTypes::STONE, ElementStatus::OPEN);
    h.Frames(120);
    // The button only steps through the cycle, so it is clicked until the clock agrees: no click
    // for 1, two for 4 (1 to 2 to 4). A speed outside the cycle would keep this loop going.
    while (RunClock::Instance()->Speed() != speed)
        EXPECT_TRUE(h.Click("PanelHUD.ToggleSpeed"));
    EXPECT_EQ(Dump::Build()["hud"]["speed"], speed);
    GameControl* game = GameControl::Find();
    game->ShowOriginalSolution();
    h.Frames(1);
    StoneRun run;
    EXPECT_TRUE(h.Click("PanelHUD.Play"));
    // The counter goes up each time RunUntil asks the condition, which measures both speeds alike.
    // The limit of 7200 ends a run whose popup does not come.
    EXPECT_TRUE(h.RunUntil(
        [&] {
            ++run.frames;
            return PanelPopup::Instance()->OpenPopup() == "create";
        },
        60 * 120));
    // Read once the popup is open, when the creation is done with the board, so the values do not
    // depend on how far an animation had got.
    const AreaControl* area = FindFirst<AreaControl>();
    for (int x = 0; x < AreaConstants::WIDTH; ++x)
        for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
            run.board.push_back(area->GetAreaValue(x, y));
            run.board.push_back(area->GetAreaPos(x, y));
        }
    run.popup = PanelPopup::Instance()->OpenPopup();
    run.stone = PlayerDataControl::Instance()->GetElementStatus(ElementTypes::STONE);
    return run;
}

// Read in binary, byte for byte. A file that cannot be opened gives an empty string, which is why
// the caller first checks that its snapshots are not empty.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(RunSpeedScene, TheStoneLevelAtFourTimesIsTheSameRunInAtMostFortyPercentOfTheFrames) {
    // Comes before both runs, because PlayStone reads the speed from the dump's hud section.
    RegisterDumpSections();
    const StoneRun normal = PlayStone(1);
    const StoneRun fast = PlayStone(4);
    EXPECT_EQ(fast.board, normal.board);
    EXPECT_EQ(fast.popup, "create");
    EXPECT_EQ(normal.popup, "create");
    EXPECT_EQ(fast.stone, ElementStatus::COMPLETED);
    EXPECT_EQ(normal.stone, ElementStatus::COMPLETED);
    RecordProperty("framesAt1x", normal.frames);
    RecordProperty("framesAt4x", fast.frames);
    // Multiplied out to stay in whole numbers: 1000 frames at 1x allow at most 400 at 4x. An exact
    // quarter would be 250; the rest is room for waits that do not shrink with the speed.
    EXPECT_LE(fast.frames * 10, normal.frames * 4)
        << fast.frames << " frames at 4x, " << normal.frames << " at 1x";
}

TEST(RunSpeedScene, TheButtonCyclesTheSpeedAndTheChoiceIsKeptOutsideTheSaveFiles) {
    RegisterDumpSections();
    HeadlessRuntime h;
    SetGameSceneOptions({true, ElementTypes::EARTH, 1});
    h.runtime().RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
    h.runtime().LoadScene(SceneIndex::GAME);
    h.Frames(60);
    const std::filesystem::path dir = h.DataDir();
    std::map<std::string, std::string> saves;
    for (const char* name : {"plyr.dat", "hnts.dat", "dflt.dat"}) {
        saves[name] = Bytes(dir / name);
        // Two missing files would compare equal later on, so each must have content now.
        ASSERT_FALSE(saves[name].empty()) << name;
    }
    EXPECT_EQ(Dump::Build()["hud"]["speed"], 1);
    // Once round the cycle and one click more: it stops at 2 and not at the starting 1, so the
    // reload below can tell a stored choice from the default.
    for (const int expected : {2, 4, 1, 2}) {
        ASSERT_TRUE(h.Click("PanelHUD.ToggleSpeed"));
        EXPECT_EQ(Dump::Build()["hud"]["speed"], expected);
        EXPECT_FLOAT_EQ(RunClock::Scale(), static_cast<float>(expected));
    }
    for (const auto& [name, bytes] : saves)
        EXPECT_EQ(Bytes(dir / name), bytes) << name << " changed";
    // The next visit of the game screen starts at the stored speed.
    h.runtime().LoadScene(SceneIndex::GAME);
    h.Frames(2);
    EXPECT_EQ(Dump::Build()["hud"]["speed"], 2);
}

// The speed and share buttons of the top row overlap no other picture or text of the HUD, nor each
// other, nor the difficulty badge, on a tall, a taller and a wide screen.
TEST(RunSpeedScene, TheSpeedAndShareButtonsCoverNothingOnThreeScreenShapes) {
    for (const auto& [w, h] : {std::pair{540, 960}, {540, 1170}, {768, 1024}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        HeadlessRuntime headless(w, h);
        SetGameSceneOptions({true, ElementTypes::WATER, 0});
        headless.runtime().RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
        headless.runtime().LoadScene(SceneIndex::GAME);
        headless.Frames(90);
        // Climbs from the object itself through its parents, so a button counts as inside itself,
        // and so do its icon and text.
        auto inside = [](const GameObject& o, const char* name) {
            for (const Transform* t = &o.transform; t; t = t->Parent())
                if (t->Owner().name == name) return true;
            return false;
        };
        for (const char* button : {"PanelHUD.ToggleSpeed", "PanelHUD.Share"}) {
            SCOPED_TRACE(button);
            // Stays at zero width unless the walk meets the button with a picture or text on it,
            // which the width check after the walk relies on.
            Rect rect{};
            std::vector<std::pair<std::string, Rect>> others;
            // Sorts the HUD's visible objects into the button's own rectangle and those of the
            // others. The other of the two buttons lands among the others, so they are tested
            // against each other too.
            headless.runtime().Renderer().WalkUi([&](GameObject& o, const UiFrame& f) {
                if (!inside(o, "HUD Canvas") || !(o.GetComponent<Image>() || o.GetComponent<Label>())) return;
                if (o.name == button)
                    rect = f.Screen();
                else if (!inside(o, button))
                    others.emplace_back(o.name, f.Screen());
            });
            ASSERT_GT(rect.w, 0);
            // With an empty list the overlap loop would pass without testing anything; a caption
            // known to be there shows that the walk found the HUD.
            ASSERT_TRUE(std::any_of(others.begin(), others.end(),
                                    [](const auto& o) { return o.first == "Level Caption"; }));
            EXPECT_GE(rect.x, 0);
            EXPECT_LE(rect.x + rect.w, static_cast<float>(w));
            EXPECT_GE(rect.y, 0);
            // The badge is placed in world units, so its upper edge, 3.52 + 0.21 = 3.73, goes
            // through the camera before it is compared with the button's lower edge.
            const Vec2 badgeTop = Camera::Main()->WorldToScreenPoint({0, 3.52f + 0.21f, 0});
            EXPECT_LT(rect.y + rect.h, badgeTop.y) << "over the difficulty badge";
            for (const auto& [name, r] : others) {
                // Strict comparisons let edges touch: a button from 0 to 10 and a neighbour
                // starting at 10 do not overlap, since 10 < 10 is false.
                const bool overlap = r.x < rect.x + rect.w && rect.x < r.x + r.w && r.y < rect.y + rect.h &&
                                     rect.y < r.y + r.h;
                EXPECT_FALSE(overlap) << name;
            }
        }
    }
}
