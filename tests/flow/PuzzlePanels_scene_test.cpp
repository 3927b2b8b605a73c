// The element selection's random puzzle and code panels: each opens from its button and closes with
// Back or Esc; PLAY makes a puzzle of the chosen world and difficulty and opens it (the choice kept in
// the key-value store), a code typed on the keypad, on keys or pasted opens its board as --puzzle does,
// and a bad one leaves its reason in the panel and nothing else. The save files never change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "content/DumpSections.h"
#include "content/GameScene.h"
#include "content/GameSetup.h"
#include "content/MenuScenes.h"
#include "engine/Dump.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "flow/GameControl.h"
#include "flow/PuzzleStarter.h"
#include "rules/PuzzleCode.h"
#include "rules/PuzzleRecipe.h"
#include "screens/PanelEnterCode.h"
#include "screens/PanelFade.h"
#include "screens/PanelMenuSelectElement.h"
#include "screens/PanelPopup.h"
#include "screens/PanelRandomPuzzle.h"
#include "support/GameScene.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Reads the bytes of the three files under their names, so two snapshots compare with one ==. A
// file that can't be opened gives an empty string, not an error. Binary mode keeps line-end bytes
// as they are on disk.
std::map<std::string, std::string> SaveFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const char* name : {"dflt.dat", "plyr.dat", "hnts.dat"}) {
        std::ifstream in(fs::path(dir) / name, std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The pieces and the marbles: the row's order is the game's own shuffle.
json BoardOf(const json& dump) {
    // A copy is sorted, so two boards holding the same marbles in a different order come out
    // equal; the cells keep their order. The dump is const here and needs its board section, so
    // call this once a board is built.
    json row = dump["board"]["row"];
    std::sort(row.begin(), row.end());
    return {dump["board"]["cells"], row};
}

// gtest builds a new fixture for each TEST_F, so every test starts with its own scene and its own
// snapshot in `before`. The usual path is ToSelect, clicks in a panel, then ToBoard. The save
// files are compared with the snapshot at the end.
class PuzzlePanels : public ::testing::Test {
protected:
    PuzzlePanels() {
        RegisterDumpSections();
        RegisterMenuDumpSections();
        RegisterMenuScenes(scene.Headless().runtime());
        scene.Game().LevelComplete();  // the save files are there to compare
        before = SaveFiles(scene.Headless().DataDir());
    }

    HeadlessRuntime& H() { return scene.Headless(); }
    int Scene() { return H().runtime().ActiveSceneIndex(); }
    // No PanelFade, or one without its image, counts as not fading, so waiting never hangs on a
    // scene that has no curtain.
    bool Fading() {
        const PanelFade* fade = PanelFade::Instance();
        return fade && fade->imageFade && fade->imageFade->gameObject().ActiveSelf();
    }
    // Frames until `index` is the scene and its curtain is down.
    bool Reach(int index) {
        // Both conditions are needed: the index alone would accept a scene that the curtain still
        // covers. The result is false when the limit runs out first, which callers turn into a
        // failure.
        return H().RunUntil([&] { return Scene() == index && !Fading(); }, 900);
    }
    // Loads the scene directly instead of walking back through buttons, so it works from a
    // finished board as well as from the menu.
    void ToSelect() {
        H().runtime().LoadScene(SceneIndex::MENU_SELECT_ELEMENT);
        ASSERT_TRUE(Reach(SceneIndex::MENU_SELECT_ELEMENT));
    }
    // An ASSERT leaves just the function it stands in. A failed click here is recorded, but the
    // calling test goes on to its next line; the same holds for the other void helpers.
    void Click(const std::string& name) { ASSERT_TRUE(H().Click(name)) << name; }
    // The game screen opened by a panel, its board built and taking input.
    void ToBoard() {
        // The order matters: first the game scene with its curtain gone, then a settled board,
        // then input switched on. Marbles placed before the last wait would meet a board that is
        // not yet taking input.
        ASSERT_TRUE(Reach(SceneIndex::GAME));
        scene.Settle();
        ASSERT_TRUE(H().RunUntil([&] { return !scene.Input().IsDisable; }, 600));
    }
    // Solves whatever level the loader holds at the moment, so ToBoard must come first. The
    // level's own solution is turned into placements, each a marble index and a cell, then played
    // until the run is decided; a "complete" popup is the proof.
    void Solve() {
        std::vector<Placement> solution;
        for (const auto& [key, entry] : CreateOriginalSolution(*LevelLoader::Instance()->LevelData))
            solution.push_back({entry.marbleIndex,
                                {static_cast<int>(entry.AreaIndex.x), static_cast<int>(entry.AreaIndex.y)}});
        ASSERT_TRUE(scene.PlaceAll(solution));
        const RunReport run = scene.Play();
        ASSERT_TRUE(run.decided);
        EXPECT_EQ(run.popup, "complete");
    }
    void OpenCodePanel() {
        ToSelect();
        Click("PanelEnterCode.Show 1");
        H().Frames(2);
        // The section is null while the panel is closed, so anything else means that it opened.
        ASSERT_NE(Dump::Build()["menu"]["enterCode"], nullptr);
    }

    GameScene scene;
    std::map<std::string, std::string> before;
};
}  // namespace

TEST_F(PuzzlePanels, RandomPuzzleOfEachDifficultyPlaysTheChosenWorldAndRemembersIt) {
    // Each case pairs a different world with a different difficulty, so a panel that ignored
    // either choice would fail in at least one of them.
    const struct {
        ElementTypes world;
        Difficulty difficulty;
    } cases[] = {{ElementTypes::WATER, Difficulty::EASY},
                 {ElementTypes::AIR, Difficulty::NORMAL},
                 {ElementTypes::FIRE, Difficulty::HARD}};
    // The list must match exactly and in order: Earth is not offered. It is an ASSERT because the
    // clicks below rely on a button for each of these worlds.
    ASSERT_EQ(PanelRandomPuzzle::Worlds(),
              (std::vector<ElementTypes>{ElementTypes::WATER, ElementTypes::AIR, ElementTypes::FIRE}));
    std::vector<uint32_t> seeds;
    for (const auto& c : cases) {
        SCOPED_TRACE(ElementName(c.world));
        ToSelect();
        // From the second case on, this also shows that a panel left by PLAY is closed when the
        // selection is loaded again.
        EXPECT_EQ(Dump::Build()["menu"]["randomPuzzle"], nullptr);
        Click("PanelRandomPuzzle.Show 1");
        // The number of the enum value is part of the button's name, so the buttons and this test
        // must use the same enum values.
        Click("PanelRandomPuzzle.SelectWorld " + std::to_string(static_cast<int>(c.world)));
        Click("PanelRandomPuzzle.SelectDifficulty " + std::to_string(static_cast<int>(c.difficulty)));
        const char* difficulty = PanelRandomPuzzle::DifficultyName(c.difficulty);
        EXPECT_EQ(Dump::Build()["menu"]["randomPuzzle"]["world"], ElementName(c.world));
        // Looks for the words anywhere in the announcement, for example "Difficulty hard", so
        // other text around them does no harm.
        EXPECT_NE(Platform::LastAnnounced().find(std::string("Difficulty ") + difficulty), std::string::npos)
            << Platform::LastAnnounced();
        Click("PanelRandomPuzzle.Play");
        ToBoard();

        const json puzzle = Dump::Build()["puzzle"];
        ASSERT_EQ(puzzle["kind"], "random");
        EXPECT_EQ(puzzle["world"], ElementName(c.world));
        EXPECT_EQ(puzzle["difficulty"], difficulty);
        // Checked before get, which would throw on a null or a string instead of giving a readable
        // failure.
        ASSERT_TRUE(puzzle["seed"].is_number());
        const auto seed = puzzle["seed"].get<uint32_t>();
        seeds.push_back(seed);
        // The seed the dump names is the puzzle's: it makes the same board again.
        const std::optional<LevelData> again = PuzzleRecipe::Make(c.world, c.difficulty, seed);
        ASSERT_TRUE(again);
        // The code is made from the level, so comparing codes compares the boards without going
        // through their cells.
        EXPECT_EQ(puzzle["code"], PuzzleCode::Encode(*again));
        // A separate store opened on the run's data directory shows that the choice was written
        // out, not merely kept in the panel.
        const KeyValueStore stored(H().DataDir());
        EXPECT_EQ(stored.GetString(PanelRandomPuzzle::WORLD_KEY), ElementName(c.world));
        EXPECT_EQ(stored.GetString(PanelRandomPuzzle::DIFFICULTY_KEY), difficulty);
    }
    EXPECT_NE(seeds[0], seeds[1]);

    // The last choice stands when the panel opens again; the last puzzle solved, Next makes another.
    ToSelect();
    Click("PanelRandomPuzzle.Show 1");
    const json shown = Dump::Build()["menu"]["randomPuzzle"];
    EXPECT_EQ(shown["world"], "Fire");
    EXPECT_EQ(shown["difficulty"], "hard");
    Click("PanelRandomPuzzle.Play");
    ToBoard();
    // Read before solving, because Next replaces the current puzzle. Next takes the following seed
    // with the same settings in place: after a puzzle of seed 77 the dump must name 78.
    const auto seed = Dump::Build()["puzzle"]["seed"].get<uint32_t>();
    Solve();
    H().Frames(60);
    H().Screenshot(TestOutputPath("random-complete.png"));
    scene.Popup().NextLevel();
    H().Frames(120);
    EXPECT_EQ(Dump::Build()["puzzle"]["seed"], seed + 1);
    // The snapshot dates from the fixture's constructor, so this covers all four puzzles started
    // from the panel, the solved one and the one made by Next.
    EXPECT_EQ(SaveFiles(H().DataDir()), before);
}

// Each panel is opened twice, once to be closed by Esc and once by its "Show 0" button. The second
// opening also shows that Esc left the panel usable.
TEST_F(PuzzlePanels, PanelsCloseWithBackAndEscape) {
    ToSelect();
    for (const std::string panel : {"PanelRandomPuzzle", "PanelEnterCode"}) {
        const std::string section = panel == "PanelRandomPuzzle" ? "randomPuzzle" : "enterCode";
        Click(panel + ".Show 1");
        EXPECT_NE(Dump::Build()["menu"][section], nullptr) << panel;
        H().Key("Escape");
        H().Frames(2);
        EXPECT_EQ(Dump::Build()["menu"][section], nullptr) << panel << " stays open after Esc";
        // Esc must be used up by the open panel; if it reached the screen behind as well, the
        // scene would change.
        EXPECT_EQ(Scene(), SceneIndex::MENU_SELECT_ELEMENT) << "Esc left the element selection";
        Click(panel + ".Show 1");
        Click(panel + ".Show 0");
        EXPECT_EQ(Dump::Build()["menu"][section], nullptr) << panel;
    }
}

TEST_F(PuzzlePanels, ACodeTypedOnTheKeypadOrTheKeysOpensItsBoardAsTheLinkDoes) {
    std::string why;
    // A fixed seed gives the same puzzle on every run. It serves here just to obtain a valid code,
    // which is copied out before the loader is given the decoded level.
    ASSERT_TRUE(PuzzleStarter::UseRandom(ElementTypes::AIR, Difficulty::NORMAL, 77, &why)) << why;
    const std::string code = LevelLoader::Instance()->SharedCode();
    // The board as --puzzle opens it.
    LevelLoader::Instance()->UsePuzzle(*PuzzleCode::Decode(code).level, {"code", code});
    // The game scene takes its board from the loader, so the puzzle has to be set before the load.
    H().runtime().LoadScene(SceneIndex::GAME);
    ToBoard();
    const json linked = BoardOf(Dump::Build());

    // Both passes enter the same code and must end on the same board, first by clicking the
    // keypad's buttons and then by pressing keys.
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "keys" : "keypad");
        OpenCodePanel();
        // A slip put right first: a wrong character, then the delete key or Backspace.
        if (keys) {
            // If the deletion failed, a leading Z would stay in the field and the comparison with
            // the code below would catch it.
            H().Key("Z");
            H().Key("Backspace");
        } else {
            Click("PanelEnterCode.Type Z");
            Click("PanelEnterCode.Delete");
        }
        for (const char c : code) {
            if (keys)
                H().Key(std::string(1, c));
            else
                Click(std::string("PanelEnterCode.Type ") + c);
        }
        const json dump = Dump::Build();
        // The dump gives the bare code, while the label on screen shows it grouped, so the two are
        // checked separately.
        EXPECT_EQ(dump["menu"]["enterCode"]["text"], code);
        const auto& labels = dump["labels"];
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const json& l) {
            return l["name"] == "PanelEnterCode.Field" && l["text"] == PanelEnterCode::Grouped(code);
        }));
        if (keys)
            H().Key("Return");  // the focus starts on OPEN
        else
            Click("PanelEnterCode.Open");
        ToBoard();
        const json game = Dump::Build();
        EXPECT_EQ(game["puzzle"]["kind"], "code");
        EXPECT_EQ(game["puzzle"]["code"], code);
        EXPECT_EQ(BoardOf(game), linked);
    }
    // The board opened by the last pass is still up. Solving it shows that a typed puzzle can be
    // completed without touching the save files.
    Solve();
    EXPECT_EQ(SaveFiles(H().DataDir()), before);
}

TEST_F(PuzzlePanels, ABadCodeSaysWhyInThePanelAndOpensNothing) {
    const std::string good =
        PuzzleCode::Encode(*PuzzleRecipe::Make(ElementTypes::WATER, Difficulty::EASY, 5));
    std::string typo = good;
    // Picks a letter sure to differ from the one there: an A becomes B, anything else becomes A.
    // The length stays the same, so this case tests a wrong character alone.
    typo[4] = typo[4] == 'A' ? 'B' : 'A';
    // In turn: nothing at all, a code far too short, one changed character, a good code without
    // its last character, and one that starts with 2.
    const std::string cases[] = {"", "1A", typo, good.substr(0, good.size() - 1), "2ABCDEFA"};
    OpenCodePanel();
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        // A refused code stays in the field, so it is emptied before the next one. The loop ends
        // because each Backspace shortens the text.
        while (!PanelEnterCode::Instance()->Text().empty())
            H().Key("Backspace");
        for (const char c : bad)
            Click(std::string("PanelEnterCode.Type ") + c);
        Click("PanelEnterCode.Open");
        // Gives a scene change started by mistake time to show, so that the scene and curtain
        // checks below mean something.
        H().Frames(30);
        // The expected words come from the decoder, so rewording an error needs no change here.
        // The reason must not be empty, since an empty string is found in any announcement and
        // that check would pass for nothing.
        const std::string reason = PuzzleCode::Decode(bad).error;
        ASSERT_FALSE(reason.empty());
        const json dump = Dump::Build();
        EXPECT_EQ(Scene(), SceneIndex::MENU_SELECT_ELEMENT);
        EXPECT_FALSE(Fading());
        EXPECT_EQ(dump["menu"]["enterCode"]["message"], reason);
        EXPECT_EQ(dump["menu"]["enterCode"]["text"], bad) << "the field keeps the code to be put right";
        EXPECT_NE(Platform::LastAnnounced().find(reason), std::string::npos) << Platform::LastAnnounced();
        EXPECT_FALSE(LevelLoader::Instance()->Origin()) << "a bad code made a puzzle current";
    }
    H().Screenshot(TestOutputPath("code-bad.png"));
    // Typing again clears the fault.
    Click("PanelEnterCode.Type 1");
    // The last bad code is still in the field, so this adds to it; the message goes although the
    // text is not yet a good code.
    EXPECT_EQ(Dump::Build()["menu"]["enterCode"]["message"], "");
}

TEST_F(PuzzlePanels, PasteTakesTheCodeOutOfAShareOrALink) {
    const std::string code = PuzzleCode::Encode(*PuzzleRecipe::Make(ElementTypes::FIRE, Difficulty::EASY, 9));
    // CodeIn picks the code out of the surrounding text, up to the & in a link. Spaces around it
    // and hyphens inside it are dropped and letters become capitals, so "1abc-de." gives 1ABCDE.
    // In "1lo" the l is read as 1 and the o as 0, giving 110. 200 sevens are cut to MAX_LENGTH.
    const struct {
        std::string clipboard;
        std::string field;
    } cases[] = {
        {"Try a puzzle in Marble Elements: " + code, code},
        {"https://example.org/play/?puzzle=" + code + "&x=1", code},
        {"  " + code.substr(0, 6) + "-" + code.substr(6) + "\n", code},
        {"code: 1abc-de.", "1ABCDE"},
        {"olive 1lo", "110"},  // read as the code reader reads them; a word without a digit is no code
        {std::string(200, '7'), std::string(PanelEnterCode::MAX_LENGTH, '7')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PanelEnterCode::CodeIn(c.clipboard), c.field) << c.clipboard;

    OpenCodePanel();
    Platform::Share(cases[0].clipboard, code);  // a headless run's clipboard is what was last shared
    Click("PanelEnterCode.Paste");
    H().Frames(2);
    EXPECT_EQ(Dump::Build()["menu"]["enterCode"]["text"], code);
    // The field still holds the code from the first paste, so an unchanged text shows that a
    // clipboard without a code is refused instead of clearing it.
    Platform::Share("nothing here", "");
    Click("PanelEnterCode.Paste");
    H().Frames(2);
    EXPECT_EQ(Dump::Build()["menu"]["enterCode"]["text"], code) << "a text without a code replaced the field";
    EXPECT_EQ(Dump::Build()["menu"]["enterCode"]["message"], "The clipboard holds no code.");
}

// On the phone shapes the foot buttons keep clear of the element circle's buttons, the pointing hand
// and the Fun button, and every button of the screen and its panels is a 44 px target at 360 px wide.
TEST(PuzzlePanelsLayout, FootButtonsStayClearAndEveryTargetIsLargeEnough) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: with a from 0 to
    // 10 and b starting at 10, 10 < 10 is false.
    const auto overlap = [](Rect a, Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const Vec2 size : {Vec2{540, 960}, Vec2{360, 640}, Vec2{390, 844}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // The screen size is set when the runtime is made, so each size gets its own; the fixture
        // with its single scene is not used here.
        HeadlessRuntime headless(static_cast<int>(size.x), static_cast<int>(size.y));
        std::string error;
        GameSetup::Register(headless.runtime(), GameLaunch{}, &error);
        headless.runtime().LoadScene(SceneIndex::MENU_SELECT_ELEMENT);
        headless.Frames(30);
        PanelMenuSelectElement* select = PanelMenuSelectElement::Instance();
        ASSERT_TRUE(select);
        // The hand and the Fun button are forced on, so the foot buttons are measured with
        // everything they might cover in place. The frame after it comes before any rectangle is
        // read.
        select->helpFinger->SetActive(true);
        select->buttonFun->SetActive(true);
        headless.Frames(1);
        // A missing object is reported and gives an empty rectangle. ASSERT can't be used in a
        // lambda that returns a value, and the check on the pointer keeps the test from crashing.
        const auto rectOf = [&](const std::string& name) {
            GameObject* o = headless.runtime().FindObject(name);
            EXPECT_TRUE(o) << name;
            return o ? o->GetComponent<UIRect>()->ScreenRect() : Rect{};
        };
        std::vector<Rect> keepClear = {select->helpFinger->GetComponent<UIRect>()->ScreenRect(),
                                       select->buttonFun->GetComponent<UIRect>()->ScreenRect()};
        for (const auto& button : select->buttons)
            keepClear.push_back(button->GetComponent<UIRect>()->ScreenRect());
        for (const std::string foot : {"PanelRandomPuzzle.Show 1", "PanelEnterCode.Show 1"}) {
            const Rect r = rectOf(foot);
            EXPECT_LE(r.y + r.h, size.y) << foot << " runs off the screen";
            for (const Rect& other : keepClear)
                EXPECT_FALSE(overlap(r, other)) << foot << " covers [" << other.x << ", " << other.y << "]";
        }
        // Both panels are switched on directly and together, so the search below meets their
        // buttons along with those of the screen.
        PanelRandomPuzzle::Instance()->panel->SetActive(true);
        PanelEnterCode::Instance()->panel->SetActive(true);
        headless.Frames(1);
        // Scales the 44 px target from a width of 360 to the width tested: 44 at 360, 66 at 540
        // and about 47.7 at 390. The shorter side of each button has to reach it.
        const float minimum = 44 * size.x / 360;
        for (Button* b : FindAll<Button>()) {
            const Rect r = b->GetComponent<UIRect>()->ScreenRect();
            EXPECT_GE(std::min(r.w, r.h), minimum) << b->gameObject().name;
        }
    }
}
