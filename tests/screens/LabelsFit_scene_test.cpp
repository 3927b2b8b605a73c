// Every caption, title and panel text stays inside its box, read from the dump's "labels" as a driver
// outside the game would, on every screen at three portrait sizes: the home menu and its info screen,
// the element selection (Stone to create, Fun open), a level menu with every status, the HUD (Play off
// and on), the tutorial, every popup (the element popup for each element), the two panels, and the
// Fun level's fail popup under ten seeds. A picture of each goes to test-output for the eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "board/LevelLoader.h"
#include "content/GameSetup.h"
#include "content/PieceGuide.h"
#include "engine/Dump.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/ui/Label.h"
#include "flow/TutorialControl.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "screens/PanelGameInfo.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "screens/PanelRateUs.h"
#include "screens/PopupFail.h"
#include "support/HeadlessRuntime.h"

using nlohmann::json;

namespace {
struct ScreenSize {
    int w, h;
};

// Gives names such as 540x960, used both in picture files and as test names, so it must keep to
// characters that suit both.
std::string SizeName(const ScreenSize& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Each test runs once per screen size on a runtime of its own. The usual path is to set progress,
// open a scene or level, let some frames pass and call Check, which reads the dump and saves a
// picture.
class LabelsFit : public ::testing::TestWithParam<ScreenSize> {
protected:
    LabelsFit() : headless(GetParam().w, GetParam().h) {
        std::string error;
        // EXPECT rather than ASSERT, because a constructor cannot use the macros that return
        // early.
        EXPECT_GE(GameSetup::Register(rt(), GameLaunch{}, &error), 0) << error;
        Open(SceneIndex::MENU_HOME);  // creates the storage, so progress can be written
    }

    Runtime& rt() { return headless.runtime(); }
    // Both accessors dereference a singleton, so the home menu must have been opened first, as the
    // constructor does.
    PlayerDataControl& Player() { return *PlayerDataControl::Instance(); }
    DefaultDataControl& Settings() { return *DefaultDataControl::Instance(); }

    void Open(int scene) {
        rt().LoadScene(scene);
        headless.Frames(90);  // the fade in is over
    }
    // Selection and level data are in place before the game scene opens. For an element that
    // IsMainElement rejects, the loader gets -1, while SelectedLevel still keeps the number given.
    void OpenLevel(ElementTypes element, int level) {
        Player().SelectedElement = element;
        Player().SelectedLevel = level;
        ASSERT_TRUE(LevelLoader::Instance()->LoadLevel(element, IsMainElement(element) ? level : -1));
        Open(SceneIndex::GAME);
    }

    // Every drawn label of the screen inside its rect; `expect` must be among the texts.
    void Check(const std::string& state, const std::string& expect = "") {
        const json labels = Dump::Build()["labels"];
        // Without an expected text there is nothing to look for, and only the fit is checked.
        bool found = expect.empty();
        int drawn = 0;
        for (const json& l : labels) {
            const std::string text = l["text"];
            if (text.find(expect) != std::string::npos) found = true;
            // A label without a textRect has drawn nothing, so there is no extent to measure.
            if (l["textRect"].is_null()) continue;
            ++drawn;
            const auto r = l["rect"].get<std::vector<float>>();
            const auto t = l["textRect"].get<std::vector<float>>();
            constexpr float e = 0.01f;
            // Rects are x, y, width, height, so the far edges are sums. A box {10, 20, 100, 30}
            // allows text up to x = 110.01, the hundredth absorbing rounding.
            EXPECT_TRUE(t[0] >= r[0] - e && t[1] >= r[1] - e && t[0] + t[2] <= r[0] + r[2] + e &&
                        t[1] + t[3] <= r[1] + r[3] + e)
                << SizeName(GetParam()) << " " << state << ": \"" << text << "\" (" << l["name"] << ") draws "
                << l["textRect"] << " outside " << l["rect"];
        }
        // With no drawn label the loop would pass without having measured anything.
        EXPECT_GT(drawn, 0) << state;
        EXPECT_TRUE(found) << state << ": no label shows \"" << expect << "\"";
        // The file name joins size and state, so two checks using the same state at one size would
        // write the same picture.
        EXPECT_TRUE(
            headless.Screenshot(TestOutputPath("labels-" + SizeName(GetParam()) + "-" + state + ".png")));
    }

    // The dump's rect of the UI object (button or label) named `name`, or none.
    static std::vector<float> RectOf(const json& dump, const std::string& name) {
        // Searches "ui" before "labels" and returns the first match, so a button wins over a label
        // of the same name.
        for (const char* section : {"ui", "labels"})
            for (const json& o : dump[section])
                if (o["name"] == name) return o["rect"].get<std::vector<float>>();
        return {};
    }
    // Strict comparisons: rects that merely touch do not overlap. {0, 0, 10, 10} and {10, 0, 5, 5}
    // give false, since 10 < 10 fails. Both need four numbers, so callers rule out RectOf's empty
    // result first.
    static bool Overlap(const std::vector<float>& a, const std::vector<float>& b) {
        return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
    }

    HeadlessRuntime headless;
};

TEST_P(LabelsFit, Menus) {
    Check("home", "PLAY");
    ASSERT_TRUE(headless.Click("PanelInfo.ShowInfoScreen 1"));
    headless.Frames(2);
    Check("home-info", "HOW TO PLAY");
    {  // every piece, with the name and line of its card
        // Collected as whole strings, so a card's name and line must match exactly, where Check is
        // content with a part of a text.
        std::set<std::string> texts;
        const json dump = Dump::Build();
        for (const json& l : dump["labels"])
            texts.insert(l["text"].get<std::string>());
        for (const PieceGuideEntry& piece : PieceGuide()) {
            EXPECT_TRUE(texts.contains(piece.name)) << piece.name;
            EXPECT_TRUE(texts.contains(piece.line)) << piece.line;
        }
    }

    Player().SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
    Player().SetElementStatus(ElementTypes::WATER, ElementStatus::COMPLETED);
    Player().SetElementStatus(ElementTypes::AIR, ElementStatus::COMPLETED);
    Player().SetElementStatus(ElementTypes::FIRE, ElementStatus::COMPLETED);
    Player().SetElementStatus(ElementTypes::STONE, ElementStatus::OPEN);
    Settings().IsFirstElementSelectHelperShowed = true;  // as it is once the elements are done
    Open(SceneIndex::MENU_SELECT_ELEMENT);
    Check("select-stone", "NOW CREATE THE STONE!");
    // The statuses change while the old screen is up; opening the scene again builds it with Stone
    // done and Fun open.
    Player().SetElementStatus(ElementTypes::STONE, ElementStatus::COMPLETED);
    Player().SetElementStatus(ElementTypes::FUN, ElementStatus::OPEN);
    Open(SceneIndex::MENU_SELECT_ELEMENT);
    Check("select-fun", "FUN");

    // Two-digit numbers on completed faces, and every other face.
    for (int i = 0; i < 20; ++i)
        Player().SetLevelStatus(ElementTypes::WATER, i,
                                i < 12    ? LevelStatus::COMPLETED
                                : i < 14  ? LevelStatus::SKIPPED
                                : i == 14 ? LevelStatus::CURRENT
                                          : LevelStatus::LOCKED);
    // Opened after the 20 statuses are written: 0 to 11 completed, 12 and 13 skipped, 14 current
    // and 15 to 19 locked, so one screen shows all four.
    Open(SceneIndex::MENU_LEVEL_WATER);
    Check("level-menu", "SOLVED");
    // Every face shows its number, whatever its status.
    std::set<std::string> numbers;
    const json labels = Dump::Build()["labels"];
    for (const json& l : labels)
        if (l["name"] == "Number" && !l["textRect"].is_null()) numbers.insert(l["text"].get<std::string>());
    // The set keeps equal texts once, so 20 means twenty different numbers; two faces with the
    // same one would give 19.
    EXPECT_EQ(numbers.size(), 20u);
}

TEST_P(LabelsFit, GameScreen) {
    Player().SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
    Settings().IsTutorialShowed = true;
    OpenLevel(ElementTypes::WATER, 0);
    PanelHUD* hud = PanelHUD::Instance();
    ASSERT_NE(hud, nullptr);
    // The Play button is checked in both states, as the disabled and enabled looks may draw their
    // labels differently.
    hud->SetButtonPlayEnable(false);
    Check("hud", "PLAY");
    // Indexed by the level's difficulty, so the words must stand in the order of that enum's
    // values.
    static const char* const WORDS[] = {"EASY", "NORMAL", "HARD"};
    EXPECT_EQ(hud->LabelDifficulty->text,
              WORDS[static_cast<int>(LevelLoader::Instance()->LevelData->difficulty)]);
    hud->SetButtonPlayEnable(true);
    headless.Frames(1);
    Check("hud-play", "PLAY");

    PanelPopup* popups = PanelPopup::Instance();
    // Pairs each opening method with the name OpenPopup must then report; the same name also
    // labels the picture.
    const std::pair<void (PanelPopup::*)(), const char*> shown[] = {{&PanelPopup::CompletePopup, "complete"},
                                                                    {&PanelPopup::FailPopup, "fail"},
                                                                    {&PanelPopup::HintPopup, "hint"}};
    for (auto& [open, name] : shown) {
        (popups->*open)();
        headless.Frames(2);
        ASSERT_EQ(popups->OpenPopup(), name);
        Check(std::string("popup-") + name);
    }
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
        // Selected before the popup is created, so that each round opens it for another element.
        Player().SelectedElement = static_cast<ElementTypes>(e);
        popups->CreateElementPopup();
        headless.Frames(2);
        Check("popup-create" + std::to_string(e), "CONTINUE");
    }
}

TEST_P(LabelsFit, PanelsAndTutorial) {
    OpenLevel(ElementTypes::EARTH, 9);
    ASSERT_TRUE(PanelRateUs::Instance()->IsShown());
    Check("panel-rate", "ENJOYING THE GAME?");

    // With the tutorial marked as shown, level 3 opens on the info panel; the flag is cleared
    // further down so that level 1 starts the tutorial.
    Settings().IsTutorialShowed = true;
    OpenLevel(ElementTypes::EARTH, 3);
    ASSERT_TRUE(PanelGameInfo::Instance()->IsShown());
    Check("panel-info", "GOOD TO KNOW");

    Settings().IsTutorialShowed = false;
    OpenLevel(ElementTypes::EARTH, 1);
    auto* tutorial = FindFirst<TutorialControl>();
    // Waits for the tutorial's first run instead of a fixed number of frames, with a limit so that
    // a tutorial that does not start fails the test.
    ASSERT_TRUE(headless.RunUntil([&] { return tutorial->CurrentRun() != nullptr; }, 120));
    headless.Frames(70);
    Check("tutorial");
    // The OK appears once the first demonstration has run.
    ASSERT_TRUE(headless.RunUntil([&] { return tutorial->buttonTutorialOk->ActiveSelf(); }, 600));
    headless.Frames(70);
    Check("tutorial-ok", "OK");
    // All rects come from one dump, so the OK button and the controls are compared as they stand
    // at the same moment.
    const json dump = Dump::Build();
    const auto ok = RectOf(dump, "TutorialControl.TutorialEnd");
    // An empty rect means that the name was not found; Overlap would read past its end.
    ASSERT_FALSE(ok.empty());
    for (const char* other :
         {"Level Difficulty Word", "Level Caption", "PanelHUD.Play", "PanelHUD.Restart"}) {
        const auto r = RectOf(dump, other);
        ASSERT_FALSE(r.empty()) << other;
        EXPECT_FALSE(Overlap(ok, r)) << "the tutorial's OK covers " << other;
    }
}

TEST_P(LabelsFit, FunFailUnderTenSeeds) {
    Player().SetElementStatus(ElementTypes::FUN, ElementStatus::OPEN);
    Settings().IsTutorialShowed = true;
    OpenLevel(ElementTypes::FUN, 1);
    PanelPopup* popups = PanelPopup::Instance();
    // The popup's own list of texts, held by reference, so the test follows any change to the
    // wording.
    const auto& texts = popups->popupFail->GetComponent<PopupFail>()->randomFailTexts;
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        // Seeded right before the popup opens, so each seed gives the same text again and a
        // failure can be repeated from its number.
        Random::Seed(seed);
        popups->FailPopup();
        headless.Frames(2);
        const std::string text = popups->popupFail->GetComponent<PopupFail>()->LabelFailText[0]->text;
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        seen.insert(text);
        Check("popup-fun-fail" + std::to_string(seed), text);
    }
    // Guards against a pick that ignores the seed: a single text shown ten times would leave one
    // entry in the set.
    EXPECT_GE(seen.size(), 3u) << "ten seeds show several of the texts";
}

// The last argument names each instance by its size, so a failure reads as 540x1170 rather than as
// a bare index.
INSTANTIATE_TEST_SUITE_P(Portrait, LabelsFit,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{540, 1170},
                                           ScreenSize{768, 1024}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) { return SizeName(p.param); });
}  // namespace
