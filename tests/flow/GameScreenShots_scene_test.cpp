// Pictures of the game screen's states for the eye (kept in test-output): the HUD, every popup, the two
// panels and the tutorial, and the popups' celebrations. Each one also checks the state it shows is the one
// asked for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/LevelLoader.h"
#include "content/GameScene.h"
#include "engine/Dump.h"
#include "engine/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "flow/GameControl.h"
#include "flow/PieceCardControl.h"
#include "flow/TutorialControl.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "screens/PanelGameInfo.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "screens/PanelRateUs.h"
#include "screens/PopupCreate.h"
#include "screens/PopupFail.h"
#include "support/HeadlessRuntime.h"

namespace {
void Enter(HeadlessRuntime& h, ElementTypes e, int level, bool tutorialSeen = true) {
    SetGameSceneOptions({});
    h.runtime().RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
    h.runtime().RegisterScene(100, "Storage",
                              [] { CreateObject("QEN.SaveLoad")->AddComponent<QEN::SaveLoad>(); });
    h.runtime().LoadScene(100);
    PieceCardControl::RecordAllShown();  // the pieces' cards have their own pictures
    DefaultDataControl::Instance()->IsTutorialShowed = tutorialSeen;
    PlayerDataControl::Instance()->SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
    PlayerDataControl::Instance()->SelectedElement = e;
    PlayerDataControl::Instance()->SelectedLevel = level;
    ASSERT_TRUE(LevelLoader::Instance()->LoadLevel(e, level));
    h.runtime().LoadScene(SceneIndex::GAME);
    h.Frames(90);
}
}  // namespace

TEST(GameScreenShots, HudAndPopups) {
    HeadlessRuntime h;
    Enter(h, ElementTypes::WATER, 0);
    EXPECT_TRUE(h.Screenshot(TestOutputPath("game-hud.png")));
    PanelPopup* p = PanelPopup::Instance();
    // Each row pairs the method that opens a popup with the name OpenPopup must then report. The
    // same name goes into the picture's file name, so a new popup needs one new row.
    const std::pair<void (PanelPopup::*)(), const char*> popups[] = {
        {&PanelPopup::CompletePopup, "complete"},
        {&PanelPopup::FailPopup, "fail"},
        {&PanelPopup::CreateElementPopup, "create"},
        {&PanelPopup::HintPopup, "hint"}};
    // The popups are opened one after another with no closing between them, so this also checks
    // that opening one takes over from the one before.
    for (auto& [open, name] : popups) {
        (p->*open)();
        h.Frames(2);
        EXPECT_EQ(p->OpenPopup(), name);
        EXPECT_TRUE(h.Screenshot(TestOutputPath(std::string("game-popup-") + name + ".png")));
    }
}

// A finger needs 44 CSS pixels: on a 360 px wide phone every button of the HUD, the popups and the
// panels is at least that large both ways.
TEST(GameScreenShots, EveryButtonIsAFingerWideOnASmallPhone) {
    const auto smallButtons = [] {
        std::string small;
        const nlohmann::json dump = Dump::Build();
        for (const auto& u : dump["ui"])
            if (u["rect"][2].get<double>() < 44 || u["rect"][3].get<double>() < 44)
                small += u["name"].get<std::string>() + " " + u["rect"].dump() + "; ";
        return small;
    };
    {
        HeadlessRuntime h(360, 640);
        Enter(h, ElementTypes::WATER, 0);
        EXPECT_EQ(smallButtons(), "") << "HUD";
        PanelPopup* p = PanelPopup::Instance();
        for (auto open : {&PanelPopup::CompletePopup, &PanelPopup::FailPopup, &PanelPopup::CreateElementPopup,
                          &PanelPopup::HintPopup}) {
            (p->*open)();
            h.Frames(30);
            EXPECT_EQ(smallButtons(), "") << p->OpenPopup();
        }
    }
    for (const int level : {9, 3}) {  // the rate request, the information panel
        HeadlessRuntime h(360, 640);
        Enter(h, ElementTypes::EARTH, level);
        EXPECT_EQ(smallButtons(), "") << "Earth level " << level;
    }
}

TEST(GameScreenShots, PanelsAndTutorial) {
    {
        HeadlessRuntime h;
        // The level picks what the entry gate shows: index 9 of Earth brings the rate request,
        // index 3 below brings the information panel, and both need the tutorial to count as seen.
        Enter(h, ElementTypes::EARTH, 9);
        EXPECT_TRUE(PanelRateUs::Instance()->IsShown());
        EXPECT_TRUE(h.Screenshot(TestOutputPath("game-panel-rate.png")));
    }
    {
        HeadlessRuntime h;
        Enter(h, ElementTypes::EARTH, 3);
        EXPECT_TRUE(PanelGameInfo::Instance()->IsShown());
        EXPECT_TRUE(h.Screenshot(TestOutputPath("game-panel-info.png")));
    }
    {
        HeadlessRuntime h;
        // With the tutorial not yet seen, Earth level 1 starts a demonstration by itself.
        Enter(h, ElementTypes::EARTH, 1, false);
        auto* tutorial = FindFirst<TutorialControl>();
        ASSERT_TRUE(h.RunUntil([&] { return tutorial->CurrentRun() != nullptr; }, 120));
        // Lets the demonstration get under way, so the picture shows it in motion and not its
        // first frame.
        h.Frames(70);
        EXPECT_TRUE(h.Screenshot(TestOutputPath("game-tutorial.png")));
    }
}

// The element popup celebrates with the effect of its element only (none for Stone and Fun); the complete
// popup throws a burst each time it opens.
TEST(GameScreenShots, PopupCelebrations) {
    HeadlessRuntime h;
    Enter(h, ElementTypes::WATER, 0);
    PanelPopup* p = PanelPopup::Instance();
    auto* create = p->popupCreate->GetComponent<PopupCreate>();
    // The four effects are indexed like the first four element values. For e = 2 only effect 2 may
    // be active; for e = 4 and above k == e never holds, so all four must be inactive.
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
        PlayerDataControl::Instance()->SelectedElement = static_cast<ElementTypes>(e);
        p->CreateElementPopup();
        h.Frames(20);
        for (int k = 0; k < 4; ++k) {
            GameObject* fx = create->elementEffects[static_cast<size_t>(k)].Get();
            ASSERT_NE(fx, nullptr) << k;
            // Checked through the whole hierarchy: an effect that is switched on under a hidden
            // parent would not count as shown.
            EXPECT_EQ(fx->ActiveInHierarchy(), k == e) << "element " << e << ", effect " << k;
            if (k == e) {
                EXPECT_GT(fx->GetComponent<ParticleSystem>()->ParticleCount(), 0) << e;
            }
        }
        // Elements without an effect get no picture; their check is the one above.
        if (e < 4) {
            EXPECT_TRUE(
                h.Screenshot(TestOutputPath("game-popup-create-effect" + std::to_string(e) + ".png")));
        }
    }
    ParticleSystem* burst = nullptr;
    // Two rounds, because a burst that plays only on the first opening would pass a single one.
    for (int round = 0; round < 2; ++round) {
        p->CompletePopup();
        h.Frames(1);
        // The particle system is looked for among the popup's direct children only, so it has to
        // stay directly under popupComplete.
        for (Transform* c : p->popupComplete->transform.Children())
            if (auto* ps = c->Owner().GetComponent<ParticleSystem>()) burst = ps;
        ASSERT_NE(burst, nullptr);
        EXPECT_GT(burst->ParticleCount(), 10) << "round " << round;
        h.Frames(12);
        if (round == 0) {
            EXPECT_TRUE(h.Screenshot(TestOutputPath("game-popup-complete-effect.png")));
        }
        h.Frames(120);
        // By now 1 + 12 + 120 = 133 frames have passed since the popup opened, and each particle
        // must be gone. The second round therefore starts from zero and its count is its own.
        EXPECT_EQ(burst->ParticleCount(), 0) << "a short celebration";
        p->HideHintPopup();  // hides the overlay
        h.Frames(2);
    }
}

// What cannot be pressed says so: a disabled Play's caption dims with its face, and a Skip button that
// cannot be pressed dims its word and marks with it (measured in the drawn pixels).
TEST(GameScreenShots, DisabledButtonsDimWhatTheyCarry) {
    HeadlessRuntime h;
    Enter(h, ElementTypes::WATER, 0);
    // The mean brightness of what is drawn in the text rect of label `name`.
    auto brightness = [&h](const std::string& name) {
        // The tests change a button and measure at once without stepping frames, so the scene is
        // drawn anew here; otherwise the pixels would still show the earlier state.
        h.runtime().Renderer().Render();
        const std::vector<uint8_t> px = h.Pixels();
        const int width = static_cast<int>(h.runtime().ScreenSize().x);
        const nlohmann::json labels = Dump::Build()["labels"];
        for (const nlohmann::json& l : labels) {
            // A label without a text rect is passed over. If no label of that name has one, the
            // search falls through to the failure below.
            if (l["name"] != name || l["textRect"].is_null()) continue;
            const auto r = l["textRect"].get<std::vector<float>>();
            double sum = 0;
            int n = 0;
            // The rect is x, y, width, height in screen pixels. The face behind the letters lies
            // in it too, so the mean reflects both caption and button.
            for (int y = static_cast<int>(r[1]); y < static_cast<int>(r[1] + r[3]); ++y)
                for (int x = static_cast<int>(r[0]); x < static_cast<int>(r[0] + r[2]); ++x, ++n) {
                    // Four bytes per pixel, rows from the top; the fourth byte is ignored. At
                    // width 540, pixel (10, 2) starts at byte (2 * 540 + 10) * 4 = 4360.
                    const uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
                    sum += (p[0] + p[1] + p[2]) / 3.0;
                }
            return n ? sum / n : 0.0;
        }
        ADD_FAILURE() << "no label " << name << " is drawn";
        return 0.0;
    };
    PanelHUD* hud = PanelHUD::Instance();
    hud->SetButtonPlayEnable(true);
    const double playOn = brightness("PanelHUD.Play Label");
    hud->SetButtonPlayEnable(false);
    // The limit is relative to the enabled reading, so it does not depend on the theme's colours:
    // a caption at 100 when enabled must fall below 70.
    EXPECT_LT(brightness("PanelHUD.Play Label"), playOn * 0.7);

    PanelPopup* p = PanelPopup::Instance();
    p->FailPopup();
    h.Frames(2);
    Button* skip = p->popupFail->GetComponent<PopupFail>()->buttonSkip.Get();
    // The first reading must be of a pressable button, or there would be nothing to compare the
    // dimmed one with.
    ASSERT_TRUE(skip->interactable) << "a current Water level with no skip used may be skipped";
    const double skipOn = brightness("PanelPopup.SkipLevel Label");
    // Set directly on the button, leaving the skip rules out, so that only the look of the
    // disabled state is measured.
    skip->interactable = false;
    EXPECT_LT(brightness("PanelPopup.SkipLevel Label"), skipOn * 0.7);
}
