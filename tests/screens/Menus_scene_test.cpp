// The whole application on a headless runtime, from launch: splash, home menu, element selection,
// level menus and the game screen, driven by clicks on the buttons' names; the sound switch, the
// locked entries and the first-arrival overlay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "audio/MusicControl.h"
#include "audio/SoundControl.h"
#include "board/LevelLoader.h"
#include "content/GameSetup.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/GameControl.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "savefile/DefaultData.h"
#include "screens/ButtonItemsMenuSelectElement.h"
#include "screens/ButtonLevel.h"
#include "screens/FadeControl.h"
#include "screens/LevelRefusedNotice.h"
#include "screens/PanelLevelElement.h"
#include "screens/PanelMenuHome.h"
#include "screens/PanelMenuSelectElement.h"
#include "screens/PanelPopup.h"
#include "screens/SplashControl.h"
#include "support/HeadlessRuntime.h"

namespace {
// Reads the file's bytes unchanged. A file that can't be opened gives an empty string, so a test
// that compares two readings must first check that the earlier one isn't empty.
std::string FileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// GoogleTest builds a new fixture for each test, so each test launches the application again in
// its own runtime, starting at the splash. The helpers form a chain, ToSelect through ToHome, and
// expect to start from there.
class Menus : public ::testing::Test {
protected:
    // Registers the scenes and loads the first one before the test body runs. The check is an
    // EXPECT because a fatal ASSERT can't be used in a constructor; a wrong first scene is
    // reported and the test goes on.
    explicit Menus(int width = 540, int height = 960) : headless(width, height) {
        std::string error;
        const int first = GameSetup::Register(headless.runtime(), GameLaunch{}, &error);
        EXPECT_EQ(first, SceneIndex::SPLASH) << error;
        headless.runtime().LoadScene(first);
        headless.Frames(1);  // a load asked for while objects await their Awake lands at the frame's end
    }

    Runtime& rt() { return headless.runtime(); }
    int Scene() { return rt().ActiveSceneIndex(); }
    // Frames until `scene` is loaded and its reveal has finished.
    bool ReachScene(int scene) {
        // The limit of 600 frames is ten seconds at 60 frames a second. The answer is kept before
        // the extra frames run, so these pass after a failed wait too. A test that needs the first
        // moment of a scene must call RunUntil itself.
        const bool reached = headless.RunUntil([&] { return Scene() == scene; }, 600);
        headless.Frames(12);
        return reached;
    }
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line. The scene number in the message shows where the application was when the wait ended.
    void ClickAndArrive(const std::string& button, int scene) {
        ASSERT_TRUE(headless.Click(button)) << button;
        ASSERT_TRUE(ReachScene(scene)) << button << " should lead to scene " << scene << ", at " << Scene();
    }
    // Works only while the splash is showing: the press is what makes it leave. The point is the
    // centre of the default 540x960 window and also lies inside the larger shapes used by
    // MenuShapes.
    void ToHome() {
        headless.Frames(5);
        headless.Press({270, 480});
        headless.Release({270, 480});
        ASSERT_TRUE(ReachScene(SceneIndex::MENU_HOME));
    }
    // Tests that change progress first don't use this: they call ToHome, write the statuses and
    // then click, so that the selection screen loads after the change.
    void ToSelect() {
        ToHome();
        ClickAndArrive("PanelMenuHome.MenuSelectElementShow", SceneIndex::MENU_SELECT_ELEMENT);
    }
    // The count taken before a click is also the index of the first sound played after it. With 3
    // sounds played so far, the click's own sound is History()[3].
    size_t Played() { return rt().Audio().History().size(); }
    std::string LastClip() {
        return rt().Audio().History().empty() ? "" : rt().Audio().History().back().clip;
    }
    // Progress written as the game would; the next scene load reads it.
    PlayerDataControl& Player() { return *PlayerDataControl::Instance(); }
    // Searches the buttons of the selection screen now loaded, passing over empty references. It
    // gives null when no button has that element, and it needs PanelMenuSelectElement::Instance()
    // to exist.
    ButtonItemsMenuSelectElement* Items(ElementTypes e) {
        for (auto& r : PanelMenuSelectElement::Instance()->buttonElements)
            if (r && r->elementType == e) return r.Get();
        return nullptr;
    }

    HeadlessRuntime headless;
};

TEST_F(Menus, SplashWaitsItsTwoSecondsThenFadesHomeOnce) {
    SplashControl* splash = FindFirst<SplashControl>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->isWait) << "no consent prompt on this build: the timer runs from the first frame";
    // Two seconds are about 120 frames at 60 a second, so 200 leaves room without letting a stuck
    // timer run on for long.
    ASSERT_TRUE(headless.RunUntil([&] { return splash->IsTransitionStarted(); }, 200));
    EXPECT_GT(splash->elapsedTime, 2.0f);
    // The timer may pass two seconds by one frame, about 0.017 s. The bound of one and a half
    // frames, 0.025 s, allows that and rounding, but not a second frame.
    EXPECT_LE(splash->elapsedTime, 2.0f + 1.5f / 60);
    const float atStart = splash->elapsedTime;
    headless.Frames(3);
    EXPECT_EQ(splash->elapsedTime, atStart) << "the timer stops once the transition starts";
    EXPECT_EQ(Time::targetFrameRate, 60);
    ASSERT_TRUE(ReachScene(SceneIndex::MENU_HOME));
}

TEST_F(Menus, TapOnSplashLeavesAtOnceAndHomeOverlayLiftsOverOneSecond) {
    headless.Frames(5);
    // The pointer stays down through the next checks, which proves that the press alone starts the
    // transition, without waiting for the release.
    headless.Press({100, 100});
    SplashControl* splash = FindFirst<SplashControl>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsTransitionStarted());
    // Only a few frames have run, 5 of them being about 0.08 s, so this tells a tap's departure
    // from the timer's, which comes after two seconds.
    EXPECT_LT(splash->elapsedTime, 0.2f);
    headless.Release({100, 100});
    // ReachScene won't do here: its 12 extra frames would take about 0.2 off the overlay's alpha,
    // and the check for more than 0.95 would fail.
    ASSERT_TRUE(headless.RunUntil([&] { return Scene() == SceneIndex::MENU_HOME; }, 60));
    FadeControl* overlay = FindFirst<FadeControl>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->image.Get(), nullptr);
    EXPECT_GT(overlay->image->color.a, 0.95f) << "the first arrival from the splash raises the overlay";
    // Half of the one-second fade: 30 frames of 60 leave an alpha near 0.5. The tolerance of 0.05
    // is worth three frames.
    headless.Frames(30);
    EXPECT_NEAR(overlay->image->color.a, 0.5f, 0.05f);
    // Together with the 30 frames before, this makes 62, just past the full second, so the alpha
    // can be compared with exactly zero.
    headless.Frames(32);
    EXPECT_EQ(overlay->image->color.a, 0.0f);

    // Later arrivals use the curtain alone.
    ClickAndArrive("PanelMenuHome.MenuSelectElementShow", SceneIndex::MENU_SELECT_ELEMENT);
    ClickAndArrive("PanelMenuSelectElement.BackToMenuHome", SceneIndex::MENU_HOME);
    // Home has been loaded anew since the first look, so the overlay is searched for again instead
    // of using the earlier pointer.
    overlay = FindFirst<FadeControl>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->image->color.a, 0.0f);
}

TEST_F(Menus, RoadFromHomeToALevelAndBackThroughTheMenus) {
    ToSelect();
    EXPECT_STREQ(Items(ElementTypes::EARTH)->ShownLook(), "icon");
    EXPECT_STREQ(Items(ElementTypes::WATER)->ShownLook(), "lock");
    ASSERT_TRUE(PanelMenuSelectElement::Instance()->helpFinger);
    EXPECT_TRUE(PanelMenuSelectElement::Instance()->helpFinger->ActiveSelf())
        << "first visit shows the help finger";

    const size_t before = Played();
    ClickAndArrive("PanelMenuSelectElement.SelectElement 0", SceneIndex::MENU_LEVEL_EARTH);
    EXPECT_EQ(rt().Audio().History()[before].clip, "click");
    EXPECT_TRUE(DefaultDataControl::Instance()->IsFirstElementSelectHelperShowed);
    PanelLevelElement* levels = PanelLevelElement::Instance();
    // Fatal on purpose: the next lines index into the list, which must not happen if it is shorter
    // than expected.
    ASSERT_EQ(levels->buttonLevels.size(), 20u);
    // With fresh progress only the first level can be played; the second shows the lock.
    EXPECT_STREQ(levels->buttonLevels[0]->Face(), "current");
    EXPECT_STREQ(levels->buttonLevels[1]->Face(), "lock");

    const size_t beforePlay = Played();
    ClickAndArrive("ButtonLevel.PlayLevel 0", SceneIndex::GAME);
    EXPECT_EQ(rt().Audio().History()[beforePlay].clip, "level_select");
    EXPECT_FLOAT_EQ(rt().Audio().History()[beforePlay].volume, 0.7f);
    EXPECT_EQ(Player().SelectedElement, ElementTypes::EARTH);
    EXPECT_EQ(Player().SelectedLevel, 0);
    ASSERT_NE(GameControl::Find(), nullptr);
    EXPECT_FALSE(GameControl::Find()->isTest) << "the game screen plays the level the menu chose";

    // Leaves through the game's own method instead of a button, so the wait for the level menu is
    // written out rather than left to ClickAndArrive.
    GameControl::Find()->BackToLevelElement();
    ASSERT_TRUE(ReachScene(SceneIndex::MENU_LEVEL_EARTH));
    ClickAndArrive("PanelLevelElement.BackToMenuSelectElement", SceneIndex::MENU_SELECT_ELEMENT);
    EXPECT_FALSE(PanelMenuSelectElement::Instance()->helpFinger->ActiveSelf())
        << "a level menu visit retires the finger";
    ClickAndArrive("PanelMenuSelectElement.BackToMenuHome", SceneIndex::MENU_HOME);

    // Music: the menu clip plays on, on source 0, through every scene.
    MusicControl* music = MusicControl::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->audioSource_0->IsPlaying());
    EXPECT_EQ(music->audioSource_0->clip->name, "music_menu");
    EXPECT_FALSE(music->audioSource_1->IsPlaying());
}

TEST_F(Menus, LockedElementsAndLevelsDoNothingAndStaySilent) {
    ToSelect();
    for (const char* locked :
         {"PanelMenuSelectElement.SelectElement 1", "PanelMenuSelectElement.SelectElement 4"}) {
        const size_t before = Played();
        // A true result doesn't mean that anything happened: the click on a locked entry succeeds,
        // and the checks after it show that it had no effect.
        ASSERT_TRUE(headless.Click(locked));
        // Half a second gives a wrongly started scene change or sound time to appear before the
        // scene and the sound count are compared.
        headless.Frames(30);
        EXPECT_EQ(Scene(), SceneIndex::MENU_SELECT_ELEMENT) << locked;
        EXPECT_EQ(Played(), before) << locked << " played " << LastClip();
    }
    ClickAndArrive("PanelMenuSelectElement.SelectElement 0", SceneIndex::MENU_LEVEL_EARTH);
    const size_t before = Played();
    // Level 7 is locked because nothing has been completed in this run.
    ASSERT_TRUE(headless.Click("ButtonLevel.PlayLevel 7"));
    headless.Frames(30);
    EXPECT_EQ(Scene(), SceneIndex::MENU_LEVEL_EARTH);
    EXPECT_EQ(Played(), before);
}

// The packaged assets with Earth's first level damaged, everything else linked in place.
class DamagedLevelAssets {
public:
    // Builds a stand-alone asset tree in the temporary directory and points the platform at it.
    // Only the root, Levels and Levels/Earth are real directories; their other entries are links,
    // so Levels/Water, for example, would be a single link to the packaged one.
    DamagedLevelAssets() : saved(Platform::AssetDir()) {
        namespace fs = std::filesystem;
        // Clears what an earlier process with the same id may have left, since create_symlink
        // throws when the name already exists.
        fs::remove_all(dir);
        const fs::path from(saved);
        for (const fs::path& part : {fs::path(), fs::path("Levels"), fs::path("Levels/Earth")}) {
            fs::create_directories(dir / part);
            for (const auto& entry : fs::directory_iterator(from / part)) {
                const fs::path rel = part / entry.path().filename();
                // These must not be links. Through a linked directory or a linked 0.json, the
                // write below would land in the packaged assets themselves.
                if (rel == "Levels" || rel == "Levels/Earth" || rel == "Levels/Earth/0.json") continue;
                // The link stores the target path as given, so it resolves from the new tree only
                // if the asset directory is an absolute path.
                fs::create_symlink(entry.path(), dir / rel);
            }
        }
        // The JSON breaks off where a value should follow, so it can't be parsed. The temporary
        // stream closes at the end of the statement, which puts the text on disk before the new
        // directory comes into use.
        std::ofstream(dir / "Levels/Earth/0.json") << "{\"elementType\": 0, \"areaValue\": ";
        Platform::SetAssetDir(dir.string());
    }
    // The old directory is set again before the tree goes, so the platform never points at a
    // deleted one. remove_all deletes the links without following them, and the packaged files
    // stay.
    ~DamagedLevelAssets() {
        Platform::SetAssetDir(saved);
        std::filesystem::remove_all(dir);
    }

private:
    std::string saved;
    // The process id keeps test processes that run side by side out of each other's tree.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("marble-damaged-assets-" + std::to_string(getpid()));
};

// A level the loader refuses never leaves an empty board: its menu stays (or the game screen goes back
// to it) and says which level could not be read.
TEST_F(Menus, ARefusedLevelIsToldOnItsMenu) {
    // The fixture has already launched on the packaged assets; the swap comes before Earth's level
    // is asked for. It is undone when the test body ends, also after a fatal failure.
    const DamagedLevelAssets damaged;
    // Gives the text only if the label is active, so an empty result covers a missing notice, a
    // missing label and a hidden one alike. The notice is looked up at each call because the
    // scenes change in between.
    const auto noticeText = [] {
        LevelRefusedNotice* notice = FindFirst<LevelRefusedNotice>();
        Label* label = notice ? notice->label.Get() : nullptr;
        return label && label->gameObject().ActiveSelf() ? label->text : std::string();
    };
    ToSelect();
    ClickAndArrive("PanelMenuSelectElement.SelectElement 0", SceneIndex::MENU_LEVEL_EARTH);
    ASSERT_TRUE(headless.Click("ButtonLevel.PlayLevel 0"));
    headless.Frames(30);
    EXPECT_EQ(Scene(), SceneIndex::MENU_LEVEL_EARTH);
    // The message counts from one: level index 0 is told as level 1.
    EXPECT_EQ(noticeText(), "Level 1 could not be read");
    // 300 frames are five seconds at 60 a second, by which time the line must be gone.
    headless.Frames(300);
    EXPECT_EQ(noticeText(), "") << "the line goes after a few seconds";

    // Sent to the game screen anyway (a command line's --level): it goes back to the menu.
    Player().SelectedElement = ElementTypes::EARTH;
    Player().SelectedLevel = 0;
    // Confirms that the level is refused before the game screen is loaded, so the return to the
    // menu below is the answer to a level known not to load.
    ASSERT_FALSE(LevelLoader::Instance()->LoadLevel(ElementTypes::EARTH, 0));
    rt().LoadScene(SceneIndex::GAME);
    ASSERT_TRUE(ReachScene(SceneIndex::MENU_LEVEL_EARTH));
    EXPECT_EQ(noticeText(), "Level 1 could not be read");
}

// Assistive technology hears each screen as it arrives, and a popup's words when it opens.
TEST_F(Menus, EachScreenAndPopupIsAnnounced) {
    headless.Frames(2);
    EXPECT_EQ(Platform::LastAnnounced(), "Marble Elements");
    ToSelect();
    EXPECT_EQ(Platform::LastAnnounced(), "Choose an element");
    ClickAndArrive("PanelMenuSelectElement.SelectElement 0", SceneIndex::MENU_LEVEL_EARTH);
    EXPECT_EQ(Platform::LastAnnounced(), "Earth levels");
    DefaultDataControl::Instance()->IsTutorialShowed = true;
    ClickAndArrive("ButtonLevel.PlayLevel 0", SceneIndex::GAME);
    EXPECT_EQ(Platform::LastAnnounced(), "Earth, LEVEL 01");
    // Opens the popup directly, so the test needn't play a losing run to get its announcement.
    PanelPopup::Instance()->FailPopup();
    headless.Frames(2);
    // rfind with position 0 can match only at the start, which makes this a test of the prefix.
    // The words after it are left free, and RETRY is then looked for anywhere.
    EXPECT_EQ(Platform::LastAnnounced().rfind("Earth, LEVEL 01. TRY AGAIN!", 0), 0u)
        << Platform::LastAnnounced();
    EXPECT_NE(Platform::LastAnnounced().find("RETRY"), std::string::npos) << Platform::LastAnnounced();
}

TEST_F(Menus, SkippedLevelShowsSkipFaceAndCanBeReplayed) {
    ToHome();
    // Written while home is showing, because the screens loaded after it read the progress. Level
    // index 3 isn't touched and so must still show the lock.
    Player().SetLevelStatus(ElementTypes::EARTH, 0, LevelStatus::SKIPPED);
    Player().SetLevelStatus(ElementTypes::EARTH, 1, LevelStatus::COMPLETED);
    Player().SetLevelStatus(ElementTypes::EARTH, 2, LevelStatus::CURRENT);
    ClickAndArrive("PanelMenuHome.MenuSelectElementShow", SceneIndex::MENU_SELECT_ELEMENT);
    ClickAndArrive("PanelMenuSelectElement.SelectElement 0", SceneIndex::MENU_LEVEL_EARTH);
    auto& buttons = PanelLevelElement::Instance()->buttonLevels;
    EXPECT_STREQ(buttons[0]->Face(), "skip");
    // Face() gives only a name, so the sprite on the image is compared as well, to prove that the
    // drawn picture agrees with it.
    EXPECT_EQ(buttons[0]->imageButton->sprite, buttons[0]->spSkip);
    EXPECT_STREQ(buttons[1]->Face(), "completed");
    EXPECT_STREQ(buttons[2]->Face(), "current");
    EXPECT_EQ(buttons[3]->imageButton->sprite, buttons[3]->spLock);
    ClickAndArrive("ButtonLevel.PlayLevel 0", SceneIndex::GAME);
    // The skipped level is the one chosen, although level index 2 is the current one.
    EXPECT_EQ(Player().SelectedLevel, 0);
}

TEST_F(Menus, StoneCaptionThenFunButtonAndBothGoStraightToTheGame) {
    ToHome();
    // Element values 0 to 3 are completed here, which leaves STONE, button 4, as the open one.
    for (int e = 0; e < 4; ++e)
        Player().SetElementStatus(static_cast<ElementTypes>(e), ElementStatus::COMPLETED);
    Player().SetElementStatus(ElementTypes::STONE, ElementStatus::OPEN);
    ClickAndArrive("PanelMenuHome.MenuSelectElementShow", SceneIndex::MENU_SELECT_ELEMENT);
    PanelMenuSelectElement* select = PanelMenuSelectElement::Instance();
    EXPECT_TRUE(select->LabelSelectStoneText->ActiveSelf());
    EXPECT_FALSE(select->buttonFun->ActiveSelf());
    EXPECT_STREQ(Items(ElementTypes::EARTH)->ShownLook(), "animate");
    EXPECT_STREQ(Items(ElementTypes::STONE)->ShownLook(), "icon");
    ClickAndArrive("PanelMenuSelectElement.SelectElement 4", SceneIndex::GAME);
    EXPECT_EQ(Player().SelectedElement, ElementTypes::STONE);
    // STONE has no level menu in between, and its selected level is 1, while Earth's first level
    // is index 0. FUN below does the same.
    EXPECT_EQ(Player().SelectedLevel, 1);

    // Changed while the game screen is up, so that the selection screen finds the new statuses
    // when it loads on the way back.
    Player().SetElementStatus(ElementTypes::STONE, ElementStatus::COMPLETED);
    Player().SetElementStatus(ElementTypes::FUN, ElementStatus::OPEN);
    GameControl::Find()->BackToSelectElement();
    ASSERT_TRUE(ReachScene(SceneIndex::MENU_SELECT_ELEMENT));
    // The selection screen was loaded again, so its instance must be fetched again; the earlier
    // pointer belongs to the screen that was left.
    select = PanelMenuSelectElement::Instance();
    EXPECT_FALSE(select->LabelSelectStoneText->ActiveSelf());
    EXPECT_TRUE(select->buttonFun->ActiveSelf());
    ClickAndArrive("PanelMenuSelectElement.SelectElement 5", SceneIndex::GAME);
    EXPECT_EQ(Player().SelectedElement, ElementTypes::FUN);
    EXPECT_EQ(Player().SelectedLevel, 1);
}

TEST_F(Menus, SoundSwitchTurnsBothOffSilentlyAndBackOnWithAFadeIn) {
    ToHome();
    headless.Frames(130);  // the launch fade-in has ended (a running fade is not stopped by the switch)
    DefaultDataControl* settings = DefaultDataControl::Instance();
    MusicControl* music = MusicControl::Instance();
    PanelMenuHome* home = PanelMenuHome::Instance();
    ASSERT_TRUE(settings->IsSoundOn);
    EXPECT_EQ(home->imageButtonSoundOnOff->color.a, 1.0f);
    const std::string file = QEN::SaveLoad::PathOf(QEN::FileNames::DEFAULT_DATA_NAME);
    const std::string written = FileText(file);
    // Without this, a missing file would read as empty, and the later comparison would pass as
    // soon as the file was created.
    ASSERT_FALSE(written.empty());

    const size_t before = Played();
    ASSERT_TRUE(headless.Click("PanelMenuHome.SoundOnOff"));
    EXPECT_FALSE(settings->IsSoundOn);
    EXPECT_FALSE(settings->IsMusicOn);
    EXPECT_EQ(home->imageButtonSoundOnOff->color.a, 0.5f);
    EXPECT_EQ(Played(), before) << "switching off makes no click";
    EXPECT_FALSE(music->audioSource_0->IsPlaying());
    EXPECT_FALSE(music->audioSource_1->IsPlaying());
    EXPECT_NE(FileText(file), written) << "the settings file is rewritten at once";
    QEN::SaveLoad* store = QEN::SaveLoad::Instance();
    // Reads the stored file back, so the switch is proved on disk as well as in the settings
    // object.
    auto saved = store->LoadData<QEN::DefaultData>(QEN::FileNames::DEFAULT_DATA_NAME);
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->IS_SOUND_ON);
    EXPECT_FALSE(saved->IS_MUSIC_ON);
    // Asks for the effect directly, without a button, to show that the silence lies in
    // SoundControl and not just in the switch's own click.
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1);
    EXPECT_EQ(Played(), before) << "every later effect is silenced";

    ASSERT_TRUE(headless.Click("PanelMenuHome.SoundOnOff"));
    EXPECT_TRUE(settings->IsSoundOn && settings->IsMusicOn);
    EXPECT_EQ(home->imageButtonSoundOnOff->color.a, 1.0f);
    // Switching on does make a click, unlike switching off.
    EXPECT_EQ(LastClip(), "click");
    EXPECT_TRUE(music->audioSource_0->IsPlaying());
    EXPECT_LT(music->audioSource_0->Volume(), 0.05f) << "the menu clip starts again from silence";
    // The volume climbs evenly to 0.5 over two seconds: 60 frames bring it to 0.25, and the 70
    // that follow pass the end at 120, where it must be exactly 0.5.
    headless.Frames(60);
    EXPECT_NEAR(music->audioSource_0->Volume(), 0.25f, 0.03f);
    headless.Frames(70);
    EXPECT_FLOAT_EQ(music->audioSource_0->Volume(), 0.5f);
}

// The element circle and the camera on the shapes the menus must look right on.
struct ScreenShape {
    int width, height;
    float halfHeight;  // of the widened camera
    float circleScale;
};

class MenuShapes : public Menus, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // GetParam is static, and GoogleTest sets the parameter before it builds the fixture, so the
    // size can be handed to the base constructor.
    MenuShapes() : Menus(GetParam().width, GetParam().height) {}
};

TEST_P(MenuShapes, CameraWidensNarrowScreensAndTheCircleFitsTheWidth) {
    ToSelect();
    const ScreenShape shape = GetParam();
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_NEAR(Camera::Main()->orthographicSize, shape.halfHeight, 0.01f);
    GameObject* circle = rt().FindObject("Element Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->transform.localScale.x, shape.circleScale, 0.01f);
    // Every element button lies wholly on screen.
    for (auto& b : PanelMenuSelectElement::Instance()->buttons) {
        // The rectangle is in window pixels, like the shape's width and height, so they are
        // compared without conversion.
        const Rect r = b->GetComponent<UIRect>()->ScreenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, shape.width);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.h, shape.height);
    }
}

// Half height is 5 at 9:16 and grows for narrower windows: 5 x 1170 / 960 = 6.094. The visible
// width there is 2 x 6.094 x 540 / 1170 = 5.625, the circle's scale. The 3:4 window keeps 5, and
// its circle comes from the height, 10 x 0.5625, again 5.625.
INSTANTIATE_TEST_SUITE_P(Portrait, MenuShapes,
                         ::testing::Values(ScreenShape{540, 960, 5.0f, 5.625f},        // 9:16
                                           ScreenShape{540, 1170, 6.094f, 5.625f},     // 9:19.5
                                           ScreenShape{768, 1024, 5.0f, 10 * 0.5625f}  // 3:4: h x 0.5625
                                           ));

// On a window wider than 9:16 the game stands in a centred portrait column: the corner buttons of the
// home menu and the HUD sit at the column's corners, not at the window's far away.
TEST(WideWindows, CornerButtonsStandAtTheCornersOfTheColumn) {
    struct Corner {
        const char* level;  // "" for the home menu
        const char* button;
        bool left;
    };
    const Corner corners[] = {{"", "PanelMenuHome.SoundOnOff", true},
                              {"", "PanelInfo.ShowInfoScreen 1", false},
                              {"Earth/5", "PanelHUD.BackToLevelElement", true},
                              {"Earth/5", "PanelHUD.ToggleSpeed", false}};
    // Both sizes are wider than 9:16, which is 0.5625: 1280x720 gives 1.78 and 768x1024 gives
    // 0.75. With four corners each, that makes eight separate launches.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{768, 1024}})
        for (const Corner& c : corners) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + c.button);
            HeadlessRuntime headless(w, h);
            std::string error;
            headless.runtime().LoadScene(
                GameSetup::Register(headless.runtime(), GameLaunch{c.level}, &error));
            headless.Frames(5);
            // Only a launch without a level starts at the splash and has to be led to the home
            // menu; with a level, the HUD's buttons are looked up directly.
            if (std::string(c.level).empty()) {
                headless.Key("Return");  // the splash leaves
                ASSERT_TRUE(headless.RunUntil(
                    [&] { return headless.runtime().ActiveSceneIndex() == SceneIndex::MENU_HOME; }, 600));
                headless.Frames(5);
            }
            GameObject* button = headless.runtime().FindObject(c.button);
            ASSERT_NE(button, nullptr);
            const Rect r = button->GetComponent<UIRect>()->ScreenRect();
            const float scale = Canvas::FitScale({static_cast<float>(w), static_cast<float>(h)});
            // The column is as wide as the scaled reference canvas, and what is left of the window
            // is split evenly between its two sides.
            const float columnLeft = (w - Canvas::REFERENCE.x * scale) / 2;
            const float columnRight = w - columnLeft;
            // Measured inwards from the column's nearer edge: to the button's left side for a left
            // corner, to its right side for a right one. A negative gap means the button reaches
            // out of the column.
            const float gap = c.left ? r.x - columnLeft : columnRight - (r.x + r.w);
            EXPECT_GE(gap, 0) << "inside the column";
            // The limit grows with the canvas scale, so it means the same distance in the layout
            // at both window sizes.
            EXPECT_LT(gap, 100 * scale) << "at its edge";
        }
}
}  // namespace
