// The whole application on a headless runtime with storage faults: the line at the foot of the screen
// that tells the player progress could not be read or saved, over every scene, out of the way of
// presses, said to assistive technology, gone once a save gets through. Screenshots in
// test-output/storage-*.png.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "content/GameSetup.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "progress/StorageStatus.h"
#include "screens/StorageBanner.h"
#include "support/FileFaults.h"
#include "support/HeadlessRuntime.h"

namespace fs = std::filesystem;

namespace {
// Each test drives the real application from the outside: Launch registers the scenes and loads
// the splash, ToHome leaves it with a press, and Reach steps frames until a wanted scene is
// active. The banner is read through its singleton, so the checks work the same on every screen.
class StorageBannerScene : public ::testing::Test {
protected:
    void Launch() {
        std::string error;
        const int first = GameSetup::Register(headless.runtime(), GameLaunch{}, &error);
        ASSERT_EQ(first, SceneIndex::SPLASH) << error;
        headless.runtime().LoadScene(first);
        headless.Frames(5);
    }
    int Scene() { return headless.runtime().ActiveSceneIndex(); }
    bool Reach(int scene) {
        // Waits at most 600 frames. The 12 frames after it run even on a timeout, and the result
        // tells whether the scene was reached before them.
        const bool reached = headless.RunUntil([&] { return Scene() == scene; }, 600);
        headless.Frames(12);
        return reached;
    }
    void ToHome() {
        headless.Press({270, 480});
        headless.Release({270, 480});
        ASSERT_TRUE(Reach(SceneIndex::MENU_HOME));
    }
    // "?" stands for a missing banner, so a test expecting "" fails when there is no banner
    // instead of passing by accident.
    std::string Shown() { return StorageBanner::Instance() ? StorageBanner::Instance()->Shown() : "?"; }
    // The banner's centre on screen.
    Vec2 BannerCentre() {
        // Dereferences the instance, so call it only once the banner exists.
        return StorageBanner::Instance()->panel->GetComponent<UIRect>()->ScreenRect().Center();
    }

    HeadlessRuntime headless;
};
}  // namespace

TEST_F(StorageBannerScene, AnUnreadableFileIsToldOnEveryScreenAndTakesNoPress) {
    const std::string dir = headless.DataDir();
    fs::create_directories(dir);
    // Installed before Launch so that the reads made during start-up already meet the fault. The
    // hook compares whole paths, so this string must equal the one the loader passes.
    FileFaults faults(FileFaults::On(FileSystem::Operation::READ, dir + "/plyr.dat", EACCES));
    Launch();
    EXPECT_EQ(Shown(), QEN::StorageStatus::UNREADABLE_MESSAGE) << "already on the splash";
    ToHome();
    EXPECT_EQ(Shown(), QEN::StorageStatus::UNREADABLE_MESSAGE);
    const Image* under = UiEventSystem::Raycast(BannerCentre());
    // rfind with position 0 is a starts-with test: a hit whose name begins with "StorageBanner"
    // fails, while no hit at all passes.
    EXPECT_TRUE(!under || under->gameObject().name.rfind("StorageBanner", 0) != 0)
        << "the banner lets a press through to what is under it";
    EXPECT_TRUE(headless.Screenshot(TestOutputPath("storage-unreadable-home.png")));
    ASSERT_TRUE(headless.Click("PanelMenuHome.MenuSelectElementShow"));
    ASSERT_TRUE(Reach(SceneIndex::MENU_SELECT_ELEMENT));
    ASSERT_TRUE(headless.Click("PanelMenuSelectElement.SelectElement 0"));
    ASSERT_TRUE(Reach(SceneIndex::MENU_LEVEL_EARTH));
    ASSERT_TRUE(headless.Click("ButtonLevel.PlayLevel 0"));
    ASSERT_TRUE(Reach(SceneIndex::GAME));
    EXPECT_EQ(Shown(), QEN::StorageStatus::UNREADABLE_MESSAGE);
    headless.Frames(60);
    EXPECT_TRUE(headless.Screenshot(TestOutputPath("storage-unreadable-game.png")));
}

TEST_F(StorageBannerScene, AFailedSaveIsToldUntilALaterSaveGetsThrough) {
    Launch();
    ToHome();
    EXPECT_EQ(Shown(), "");
    {
        // The hook lasts only to the end of this block, where the destructor clears it. Writes to
        // other paths succeed throughout.
        FileFaults faults(
            FileFaults::On(FileSystem::Operation::WRITE, QEN::SaveLoad::PathOf("/dflt"), ENOSPC));
        ASSERT_TRUE(headless.Click("PanelMenuHome.SoundOnOff"));
        headless.Frames(2);
        EXPECT_EQ(Shown(), QEN::StorageStatus::UNSAVED_MESSAGE);
        // The announcement is the screen's own text followed by the message, so the player hears
        // where they are as well as what failed.
        EXPECT_EQ(Platform::LastAnnounced(), std::string("Home. ") + QEN::StorageStatus::UNSAVED_MESSAGE)
            << "assistive technology hears it too";
        EXPECT_TRUE(headless.Screenshot(TestOutputPath("storage-unsaved-home.png")));
    }
    // Toggling the sound again causes another save. With the hook gone it succeeds, which must
    // empty the banner and bring the announcement back to plain "Home".
    ASSERT_TRUE(headless.Click("PanelMenuHome.SoundOnOff"));
    headless.Frames(2);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Platform::LastAnnounced(), "Home");
}
