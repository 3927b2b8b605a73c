// The piece cards: on the level of a world that introduces a turning, fragile, push or ghost mirror or a
// worm hole, a card shows the piece before the board takes input; a tap or Enter dismisses it; each kind
// once, kept in the key-value store and never in the save files. Pictures of every card at two sizes are
// kept in test-output.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "content/DumpSections.h"
#include "content/GameScene.h"
#include "content/PieceGuide.h"
#include "engine/Dump.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "flow/PieceCardControl.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "rules/PieceIntro.h"
#include "screens/PanelPieceCard.h"
#include "support/HeadlessRuntime.h"

namespace {
struct Entry {
    ElementTypes element;
    int level;
};

// The card kinds a packaged level introduces in its world, read from the level files.
std::vector<int> CardKindsAt(Entry e) {
    std::vector<LevelData> world;
    for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i) {
        LevelLoadResult r = LoadLevelResource(Platform::AssetDir(), LevelResourcePath(e.element, i));
        world.push_back(r ? *r.level : LevelData{});
    }
    std::vector<int> kinds;
    for (const int k : PiecesIntroducedAt(world, e.level))
        if (std::find(PieceCardControl::CARD_KINDS.begin(), PieceCardControl::CARD_KINDS.end(), k) !=
            PieceCardControl::CARD_KINDS.end())
            kinds.push_back(k);
    return kinds;
}

// The first packaged level, in world and level order, that introduces at least `count` card kinds.
std::optional<Entry> FirstIntroducing(size_t count) {
    for (const ElementTypes e :
         {ElementTypes::EARTH, ElementTypes::WATER, ElementTypes::AIR, ElementTypes::FIRE})
        for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i)
            if (CardKindsAt({e, i}).size() >= count) return Entry{e, i};
    return std::nullopt;
}

std::string KindName(int code) {
    return std::string(FindPieceKind(code)->name);
}

// The game screen entered through its gate, as a level button does.
void Enter(HeadlessRuntime& h, Entry e, const std::function<void()>& before = {}) {
    SetGameSceneOptions({});
    h.runtime().RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
    h.runtime().RegisterScene(100, "Storage",
                              [] { CreateObject("QEN.SaveLoad")->AddComponent<QEN::SaveLoad>(); });
    h.runtime().LoadScene(100);
    DefaultDataControl::Instance()->IsTutorialShowed = true;
    DefaultDataControl::Instance()->IsPanelInfoShowed = true;
    for (int w = 0; w < static_cast<int>(e.element); ++w)
        PlayerDataControl::Instance()->SetElementStatus(static_cast<ElementTypes>(w),
                                                        ElementStatus::COMPLETED);
    if (before) before();
    PlayerDataControl::Instance()->SelectedElement = e.element;
    PlayerDataControl::Instance()->SelectedLevel = e.level;
    ASSERT_TRUE(LevelLoader::Instance()->LoadLevel(e.element, e.level));
    h.runtime().LoadScene(SceneIndex::GAME);
    h.Frames(2);
}

nlohmann::json Card() {
    return Dump::Build()["card"];
}

std::vector<uint8_t> SaveFiles() {
    std::vector<uint8_t> all;
    for (const char* name : {"/dflt", "/plyr", "/hnts"}) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(FileSystem::ReadFile(QEN::SaveLoad::PathOf(name), &bytes, nullptr));
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    return all;
}
}  // namespace

TEST(PieceCards, TheIntroducingLevelShowsItsCardsOnceBeforeTheBoardTakesInput) {
    RegisterDumpSections();
    const std::optional<Entry> entry = FirstIntroducing(1);
    ASSERT_TRUE(entry) << "the packaged worlds introduce no piece with a card";
    const std::vector<int> kinds = CardKindsAt(*entry);
    SCOPED_TRACE(std::string(ElementName(entry->element)) + "/" + std::to_string(entry->level));
    HeadlessRuntime h;
    Enter(h, *entry);
    EXPECT_TRUE(Card().is_null()) << "the board pops in first";
    ASSERT_TRUE(h.RunUntil([] { return !Card().is_null(); }, 300));
    const AreaControl& area = *FindFirst<AreaControl>();
    EXPECT_GT(area.TOTAL_MARBLE, 0) << "the board is built under the card";
    const std::vector<uint8_t> saves = SaveFiles();

    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(KindName(kinds[i]));
        EXPECT_EQ(Card(), (nlohmann::json{{"kind", KindName(kinds[i])}}));
        const auto guide = std::find_if(PieceGuide().begin(), PieceGuide().end(),
                                        [&](const PieceGuideEntry& g) { return g.kindCode == kinds[i]; });
        ASSERT_NE(guide, PieceGuide().end());
        EXPECT_EQ(PanelPieceCard::Instance()->LabelName->text, guide->name);
        EXPECT_EQ(PanelPieceCard::Instance()->LabelLine->text, guide->line);
        EXPECT_TRUE(PanelPieceCard::Instance()->IsShown());
        // The board waits: a drag from the row picks nothing up.
        GameObject* marble = area.MARBLE_AREA_ITEMS[0].OBJECT.Get();
        ASSERT_NE(marble, nullptr);
        h.PressWorld(marble->transform.Position());
        h.MoveWorld(area.CellPosition(0, 3));
        EXPECT_FALSE(FindFirst<InputControl>()->IsDragging());
        h.ReleaseWorld(area.CellPosition(0, 3));
        EXPECT_EQ(area.MARBLE_ON_AREA, 0);
        // Enter for the first card, a tap beside the panel for the next.
        if (i == 0)
            h.Key("Return");
        else
            h.Click("PanelPieceCard.Background");
        h.Frames(2);
    }
    EXPECT_TRUE(Card().is_null());
    EXPECT_FALSE(PanelPieceCard::Instance()->IsShown());
    EXPECT_FALSE(FindFirst<InputControl>()->IsDisable) << "the board is the player's";
    const std::vector<std::string> shown = PieceCardControl::ShownKinds();
    for (const int k : kinds)
        EXPECT_NE(std::find(shown.begin(), shown.end(), KindName(k)), shown.end()) << KindName(k);
    EXPECT_EQ(SaveFiles(), saves) << "the cards are not in the save files";

    // The same level again: no card.
    h.runtime().LoadScene(SceneIndex::GAME);
    h.Frames(200);
    EXPECT_TRUE(Card().is_null());
    EXPECT_FALSE(FindFirst<InputControl>()->IsDisable);
}

// A kind shown once, on any level before, gives no card where it is introduced again.
TEST(PieceCards, AKindMetBeforeShowsNoCard) {
    RegisterDumpSections();
    const std::optional<Entry> entry = FirstIntroducing(1);
    ASSERT_TRUE(entry);
    HeadlessRuntime h;
    Enter(h, *entry, [&] {
        for (const int k : CardKindsAt(*entry))
            PieceCardControl::RecordShown(k);
    });
    EXPECT_FALSE(h.RunUntil([] { return !Card().is_null(); }, 300));
    EXPECT_FALSE(FindFirst<InputControl>()->IsDisable);
}

TEST(PieceCards, PicturesOfEveryCard) {
    RegisterDumpSections();
    for (const auto& [w, hgt] : {std::pair{540, 960}, std::pair{360, 640}}) {
        HeadlessRuntime h(w, hgt);
        Enter(h, {ElementTypes::WATER, 5}, [] { PieceCardControl::RecordAllShown(); });
        h.Frames(120);
        for (const int kind : PieceCardControl::CARD_KINDS) {
            FindFirst<PieceCardControl>()->Show(kind);
            h.Frames(2);
            ASSERT_EQ(Card()["kind"], KindName(kind));
            // Every caption of the card keeps its text inside its box.
            const nlohmann::json dump = Dump::Build();
            for (const auto& label : dump["labels"]) {
                if (label["name"].get<std::string>().rfind("Piece Card", 0) != 0) continue;
                const auto& r = label["rect"];
                const auto& t = label["textRect"];
                EXPECT_GE(t[0].get<float>(), r[0].get<float>() - 1) << label.dump();
                EXPECT_LE(t[0].get<float>() + t[2].get<float>(), r[0].get<float>() + r[2].get<float>() + 1)
                    << label.dump();
            }
            EXPECT_TRUE(h.Screenshot(TestOutputPath("piece-card-" + KindName(kind) + "-" + std::to_string(w) +
                                                    "x" + std::to_string(hgt) + ".png")));
            FindFirst<PieceCardControl>()->Dismiss();
            h.Frames(2);
        }
    }
}
