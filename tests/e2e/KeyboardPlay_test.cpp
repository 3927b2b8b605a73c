// Levels solved with keys alone, on the game screen as the menus open it (markers, first-run tutorial).
// The player here sees only the dump: after every key it reads "focus", "held", the row and the popup
// and decides the next key, knowing nothing but where the stored solution wants each marble.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/LevelLoader.h"
#include "content/DumpSections.h"
#include "content/GameScene.h"
#include "content/GameSetup.h"
#include "engine/Dump.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "screens/PanelPopup.h"
#include "support/HeadlessRuntime.h"

using nlohmann::json;

namespace {
// Where a launch cell lies going clockwise round the ring from the top row's left end.
int RingPosition(int x, int y) {
    if (y == 9) return x - 1;
    if (x == 9) return 8 + (8 - y);
    if (y == 0) return 16 + (8 - x);
    return 24 + (y - 1);
}

enum class Side { TOP, RIGHT, BOTTOM, LEFT };
Side SideOf(int x, int y) {
    return y == 9 ? Side::TOP : x == 9 ? Side::RIGHT : y == 0 ? Side::BOTTOM : Side::LEFT;
}

// The arrow that brings the focus from (fx, fy) towards (tx, ty): across the board to the far side,
// else the shorter way round.
std::string ArrowTowards(int fx, int fy, int tx, int ty) {
    struct Keys {
        const char* clockwise;
        const char* anticlockwise;
        const char* inward;
    };
    static const Keys BY_SIDE[] = {
        {"Right", "Left", "Down"}, {"Down", "Up", "Left"}, {"Left", "Right", "Up"}, {"Up", "Down", "Right"}};
    const Side from = SideOf(fx, fy), to = SideOf(tx, ty);
    const Keys& keys = BY_SIDE[static_cast<int>(from)];
    if ((static_cast<int>(from) + 2) % 4 == static_cast<int>(to)) return keys.inward;
    const int ahead = ((RingPosition(tx, ty) - RingPosition(fx, fy)) % 32 + 32) % 32;
    return ahead <= 16 ? keys.clockwise : keys.anticlockwise;
}

struct KeyPlayer {
    HeadlessRuntime h;
    std::vector<std::string> keys;  // every key pressed, for the failure message

    // The whole game from its launch, as the player starts it (on the splash, or on `launch.level`).
    explicit KeyPlayer(const GameLaunch& launch = {}) {
        std::string error;
        const int first = GameSetup::Register(h.runtime(), launch, &error);
        EXPECT_EQ(first, launch.level.empty() ? SceneIndex::SPLASH : SceneIndex::GAME) << error;
        h.runtime().LoadScene(first);
        h.Frames(1);
    }

    // The game screen on a level, as a menu opens it.
    KeyPlayer(ElementTypes element, int level) {
        SetGameSceneOptions({});
        RegisterDumpSections();
        h.runtime().RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
        h.runtime().RegisterScene(100, "Storage",
                                  [] { CreateObject("QEN.SaveLoad")->AddComponent<QEN::SaveLoad>(); });
        h.runtime().LoadScene(100);
        PlayerDataControl* player = PlayerDataControl::Instance();
        for (int e = 0; e < static_cast<int>(element); ++e)
            player->SetElementStatus(static_cast<ElementTypes>(e), ElementStatus::COMPLETED);
        player->SelectedElement = element;
        player->SelectedLevel = level;
        EXPECT_TRUE(LevelLoader::Instance()->LoadLevel(element, level));
        h.runtime().LoadScene(SceneIndex::GAME);
    }

    void Key(const std::string& name) {
        keys.push_back(name);
        h.Key(name);
    }

    int Scene() { return h.runtime().ActiveSceneIndex(); }
    // Frames until `scene` is loaded and its reveal has finished.
    bool Arrive(int scene) {
        const bool reached = h.RunUntil([&] { return Scene() == scene; }, 600);
        h.Frames(15);
        return reached;
    }

    // Walks the focus to the button `name` as a player would, watching where it is, and presses it.
    bool PressByKeys(const std::string& name) {
        for (int step = 0; step < 40; ++step) {
            const json focus = Dump::Build()["focus"];
            if (!focus.is_null() && focus["name"] == name) {
                Key("Return");
                return true;
            }
            Key("Right");
        }
        return false;
    }

    // Plays until the complete popup shows; false when it takes more steps than a player would.
    bool Solve() {
        const SolutionMap solution = LevelLoader::Instance()->GetOriginalSolution();
        for (int step = 0; step < 600; ++step) {
            const json d = Dump::Build();
            const json& focus = d["focus"];
            if (d.contains("popup") && d["popup"]["open"] == "complete") return true;
            if (!focus.is_null() && focus["kind"] == "button") {
                Key("Return");  // the tutorial's OK; a fail popup's Retry would land here too
                continue;
            }
            if (!d.contains("board") || d["board"]["inputDisabled"]) {
                h.Frames(10);  // popping in, a tutorial demonstration, a run
                continue;
            }
            const size_t placed = d["queue"].size();
            if (placed == solution.size() && d["held"].is_null()) {
                Key("Space");
                continue;
            }
            const Solution& next = solution.at(static_cast<int>(placed));
            if (d["held"].is_null()) {
                const json& row = d["board"]["row"];
                const auto slot = std::find(row.begin(), row.end(), next.marbleIndex) - row.begin();
                if (slot == static_cast<long>(row.size())) return false;
                Key(std::to_string(slot + 1));
                continue;
            }
            if (d["held"] != next.marbleIndex) {
                Key("Tab");  // another marble of the row
                continue;
            }
            EXPECT_EQ(focus["kind"], "cell") << "a held marble stands on a cell";
            const int fx = focus["cell"][0], fy = focus["cell"][1];
            const int tx = static_cast<int>(next.AreaIndex.x), ty = static_cast<int>(next.AreaIndex.y);
            Key(fx == tx && fy == ty ? "Return" : ArrowTowards(fx, fy, tx, ty));
        }
        return false;
    }
};

std::string Joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys)
        out += k + " ";
    return out;
}
}  // namespace

TEST(KeyboardPlay, LevelsAreSolvedWithKeysAloneFindingTheWayByTheFocus) {
    const std::pair<ElementTypes, int> levels[] = {{ElementTypes::EARTH, 1}, {ElementTypes::WATER, 3}};
    for (auto [element, level] : levels) {
        SCOPED_TRACE(std::string(ElementName(element)) + "/" + std::to_string(level));
        KeyPlayer p(element, level);
        ASSERT_TRUE(p.Solve()) << Joined(p.keys);
        const json d = Dump::Build();
        EXPECT_EQ(d["focus"], json({{"kind", "button"}, {"name", "PanelPopup.NextLevel"}}));
        EXPECT_EQ(PlayerDataControl::Instance()->GetLevelStatus(element, level), LevelStatus::COMPLETED);
        // A fresh player meets the tutorial first; its OK took Enter, and completing the level ends it.
        EXPECT_EQ(d["settings"]["IsTutorialShowed"], true);
    }
}

// From the launch to solved levels without the pointer: any key leaves the splash, the focus is walked
// to each menu's button and Enter presses it; Next takes the player on. The stars say how it went.
TEST(KeyboardPlay, FromTheSplashThroughTheMenusToSolvedLevelsByKeysAlone) {
    KeyPlayer p;
    p.h.Frames(10);
    p.Key("Return");
    ASSERT_TRUE(p.Arrive(SceneIndex::MENU_HOME));
    // The key that left the splash put keys in use: the frame is on Play already. A tap hides it; then the
    // first arrow shows it again where it was, without moving it.
    GameObject* frame = p.h.runtime().FindObject("Key Focus Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ActiveInHierarchy());
    p.h.Press({270, 120});  // on the title
    p.h.Release({270, 120});
    EXPECT_FALSE(frame->ActiveInHierarchy());
    p.Key("Down");
    EXPECT_TRUE(frame->ActiveInHierarchy());
    EXPECT_EQ(Dump::Build()["focus"],
              json({{"kind", "button"}, {"name", "PanelMenuHome.MenuSelectElementShow"}}));
    p.h.Screenshot(TestOutputPath("keys-home-focus.png"));
    // Down then walks to DAILY and to the row of the corner buttons, Right along it, Up to the record's
    // button above, Left to DAILY, Up to Play.
    const std::pair<const char*, const char*> walk[] = {
        {"Down", "PanelMenuHome.DailyShow"},     {"Down", "PanelMenuHome.SoundOnOff"},
        {"Right", "PanelInfo.ShowInfoScreen 1"}, {"Up", "PanelDailyRecord.ShowRecord 1"},
        {"Left", "PanelMenuHome.DailyShow"},     {"Up", "PanelMenuHome.MenuSelectElementShow"},
        {"Left", "PanelInfo.ShowInfoScreen 1"}};
    for (const auto& [key, focus] : walk) {
        p.Key(key);
        EXPECT_EQ(Dump::Build()["focus"]["name"], focus) << key;
    }
    const std::pair<const char*, int> road[] = {
        {"PanelMenuHome.MenuSelectElementShow", SceneIndex::MENU_SELECT_ELEMENT},
        {"PanelMenuSelectElement.SelectElement 0", SceneIndex::MENU_LEVEL_EARTH},
        {"ButtonLevel.PlayLevel 0", SceneIndex::GAME}};
    for (const auto& [button, scene] : road) {
        ASSERT_TRUE(p.PressByKeys(button)) << button << ": " << Joined(p.keys);
        ASSERT_TRUE(p.Arrive(scene)) << button;
    }
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE("Earth/" + std::to_string(level));
        ASSERT_TRUE(p.Solve()) << Joined(p.keys);
        const json d = Dump::Build();
        EXPECT_EQ(d["popup"]["stars"], 3) << "solved on its first run, without help";
        EXPECT_EQ(d["focus"]["name"], "PanelPopup.NextLevel");
        EXPECT_EQ(PlayerDataControl::Instance()->GetLevelStatus(ElementTypes::EARTH, level),
                  LevelStatus::COMPLETED);
        if (level == 0) {
            p.h.Screenshot(TestOutputPath("keys-complete-stars.png"));
            p.Key("Return");  // Next
            p.h.Frames(60);
        }
    }
    p.Key("Escape");  // the popup's way back: the level menu, with the stars earned
    ASSERT_TRUE(p.Arrive(SceneIndex::MENU_LEVEL_EARTH));
    const json buttons = Dump::Build()["menu"]["buttons"];
    EXPECT_EQ(buttons[0]["stars"], 3);
    EXPECT_EQ(buttons[1]["stars"], 3);
    EXPECT_EQ(buttons[2]["stars"], 0) << "not solved yet";
    EXPECT_EQ(Dump::Build()["focus"]["name"], "ButtonLevel.PlayLevel 2")
        << "the focus starts on the level to play next";
    p.h.Screenshot(TestOutputPath("keys-level-menu-stars.png"));
}

// Esc is each screen's back or close button: it closes the how-to-play screen, goes back from the level
// menu to the elements and from there home, and does nothing on the home menu itself.
TEST(KeyboardPlay, EscGoesBackOrClosesOnEveryMenu) {
    KeyPlayer p;
    p.h.Frames(10);
    p.Key("Escape");  // the splash leaves on any key
    ASSERT_TRUE(p.Arrive(SceneIndex::MENU_HOME));
    p.Key("Escape");
    p.h.Frames(30);
    EXPECT_EQ(p.Scene(), SceneIndex::MENU_HOME) << "the home menu has no way back";
    ASSERT_TRUE(p.PressByKeys("PanelInfo.ShowInfoScreen 1"));
    p.h.Frames(5);
    ASSERT_EQ(Dump::Build()["menu"]["infoScreen"], true);
    EXPECT_EQ(Dump::Build()["focus"]["name"], "PanelInfo.ShowInfoScreen 0") << "the focus starts on CLOSE";
    p.Key("Escape");
    p.h.Frames(5);
    EXPECT_EQ(Dump::Build()["menu"]["infoScreen"], false);
    EXPECT_EQ(p.Scene(), SceneIndex::MENU_HOME);

    ASSERT_TRUE(p.PressByKeys("PanelMenuHome.MenuSelectElementShow"));
    ASSERT_TRUE(p.Arrive(SceneIndex::MENU_SELECT_ELEMENT));
    p.Key("Escape");
    ASSERT_TRUE(p.Arrive(SceneIndex::MENU_HOME));
    ASSERT_TRUE(p.PressByKeys("PanelMenuHome.MenuSelectElementShow"));
    ASSERT_TRUE(p.Arrive(SceneIndex::MENU_SELECT_ELEMENT));
    ASSERT_TRUE(p.PressByKeys("PanelMenuSelectElement.SelectElement 0"));
    ASSERT_TRUE(p.Arrive(SceneIndex::MENU_LEVEL_EARTH));
    p.Key("Escape");
    ASSERT_TRUE(p.Arrive(SceneIndex::MENU_SELECT_ELEMENT));
    EXPECT_FALSE(Dump::Build()["focus"].is_null()) << "every menu has a focus";
}

// On the game screen Esc is the HUD's Back while nothing is open, and the close or back button of
// whatever is: the gate panels and the hint offer close, the result popups go back to the menus.
TEST(KeyboardPlay, EscClosesOrLeavesEveryPopupAndPanelOfTheGameScreen) {
    struct Case {
        const char* what;
        const char* level;
        void (*open)();  // opens the popup once the board is up; null: a gate panel or nothing
        int scene;       // where Esc leads
    };
    const Case cases[] = {
        {"the board alone", "Earth/5", nullptr, SceneIndex::MENU_LEVEL_EARTH},
        {"the information panel", "Earth/3", nullptr, SceneIndex::GAME},
        {"the rate request", "Earth/9", nullptr, SceneIndex::GAME},
        {"the hint offer", "Earth/5", [] { PanelPopup::Instance()->HintPopup(); }, SceneIndex::GAME},
        {"the fail popup", "Earth/5", [] { PanelPopup::Instance()->FailPopup(); },
         SceneIndex::MENU_LEVEL_EARTH},
        {"the complete popup", "Earth/5", [] { PanelPopup::Instance()->CompletePopup(); },
         SceneIndex::MENU_LEVEL_EARTH},
        {"the element popup", "Earth/5", [] { PanelPopup::Instance()->CreateElementPopup(); },
         SceneIndex::MENU_SELECT_ELEMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyPlayer p(GameLaunch{c.level});
        const bool gate = std::string(c.level) != "Earth/5";
        // A first run meets the tutorial: its OK takes Enter, and the board comes.
        for (int step = 0; step < 200 && !gate; ++step) {
            const json d = Dump::Build();
            if (d["tutorial"]["okShown"] == true) p.Key("Return");
            if (!d["board"]["inputDisabled"] && d["popup"]["open"] == "") break;
            p.h.Frames(10);
        }
        p.h.Frames(20);
        if (c.open) c.open();
        p.h.Frames(20);
        const json before = Dump::Build();
        if (gate || c.open) {
            EXPECT_NE(before["popup"]["open"], "") << "something is open";
        }
        p.Key("Escape");
        p.h.Frames(60);
        EXPECT_EQ(p.Scene(), c.scene);
        if (c.scene == SceneIndex::GAME) {
            const json after = Dump::Build();
            EXPECT_EQ(after["popup"]["open"], "");
            if (gate) {
                EXPECT_FALSE(after["board"]["inputDisabled"]) << "the gated level is built and playable";
            }
        }
        if (std::string(c.level) == "Earth/9") {
            EXPECT_EQ(DefaultDataControl::Instance()->RateShowElement, ElementTypes::WATER) << "Esc is LATER";
        }
    }
}
