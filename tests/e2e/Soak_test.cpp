// Long runs through the real game screen on the headless backend: every packaged level played by its
// stored solution, then one level rebuilt a thousand times. Memory must stay flat; it is judged by
// counters (objects, components, cached texture bytes), never by timing.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Enums.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "progress/SaveLoad.h"
#include "rules/LevelData.h"
#include "rules/Simulator.h"
#include "support/FileFaults.h"
#include "support/GameScene.h"

namespace {
struct Footprint {
    int objects;
    size_t components;
    size_t textureBytes;
    bool operator==(const Footprint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Footprint& f) {
    return out << f.objects << " objects, " << f.components << " components, " << f.textureBytes
               << " texture bytes";
}

Footprint Measure() {
    Runtime& rt = Runtime::Current();
    rt.Renderer().Render();  // headless draws only on demand: draw, so the texture cache is exercised
    size_t live = 0;
    for (Component* c : rt.AllComponents())
        live += c != nullptr;
    return {rt.ObjectCount(), live, rt.Renderer().TextureBytes()};
}
}  // namespace

TEST(Soak, EveryPackagedLevelIsSolvedByItsStoredSolutionOnTheGameScreen) {
    const std::pair<ElementTypes, int> worlds[] = {{ElementTypes::EARTH, 20},
                                                   {ElementTypes::WATER, 20},
                                                   {ElementTypes::AIR, 20},
                                                   {ElementTypes::FIRE, 20}};
    int played = 0;
    for (auto [element, count] : worlds)
        for (int i = 0; i < count; ++i) {
            const std::string name = std::string(ElementName(element)) + "/" + std::to_string(i);
            GameScene scene;  // a solved level ends on its complete popup: each level gets a fresh screen
            ASSERT_TRUE(scene.UsePackagedLevel(element, i)) << name;
            scene.Build(false);
            ASSERT_TRUE(scene.PlaceAll(PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()))))
                << name;
            const RunReport run = scene.Play();
            EXPECT_TRUE(run.decided) << name;
            EXPECT_EQ(run.result, PlayResult::SOLVED) << name << ": " << PlayResultName(run.result);
            ++played;
        }
    EXPECT_EQ(played, 80);
}

TEST(Soak, RebuildingALevelAThousandTimesKeepsObjectsAndTexturesFlat) {
    GameScene scene;
    ASSERT_TRUE(scene.UsePackagedLevel(ElementTypes::FIRE, 19));
    // A few rounds first, so every pooled object and cached picture exists before the baseline.
    for (int i = 0; i < 5; ++i)
        scene.Build(false);
    scene.Frames(5);
    const Footprint first = Measure();
    for (int i = 0; i < 1000; ++i) {
        scene.Build(false);
        if (i % 250 == 249) {
            scene.Frames(5);
            ASSERT_EQ(Measure(), first) << "after " << i + 1 << " rebuilds";
        }
    }
}

// A full or read-only data directory while playing: the game plays on, says "Save Error: ", and the
// file saved before is left as it was.
TEST(Soak, AFailingDiskDuringPlayLeavesTheSavedProgressIntactAndTheGameRunning) {
    GameScene scene;
    const std::string path = QEN::SaveLoad::PathOf("/plyr");
    auto bytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    ASSERT_FALSE(before.empty());
    FileFaults faults(FileFaults::On(FileSystem::Operation::WRITE, path, ENOSPC));
    LogCapture log;
    ASSERT_TRUE(scene.UsePackagedLevel(ElementTypes::EARTH, 0));
    scene.Build(false);
    ASSERT_TRUE(scene.PlaceAll(PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()))));
    const RunReport run = scene.Play();
    scene.Frames(120);
    EXPECT_EQ(run.result, PlayResult::SOLVED);
    EXPECT_EQ(run.popup, "complete");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save Error: "));
    EXPECT_EQ(bytes(), before);
}
